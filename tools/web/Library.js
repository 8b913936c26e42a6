// The JavaScript helpers that SDL2's own JavaScript calls; emscripten adds them for its SDL2 port
// alone, and our SDL2 is built from Debian's source instead.
mergeInto(LibraryManager.library, {
    vastrelSdlHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
    vastrelSdlHelpers: function () {}
});
