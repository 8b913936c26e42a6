// A program with sound: its page's side, run before the program (emscripten's --pre-js, after
// Page.js). The sound's context is made as soon as the program's script has started its
// compilation: making it takes the browser a while (it opens the sound device), which the program
// would otherwise wait for at its start, and the compilation goes on meanwhile. SDL plays through a
// context it finds.
setTimeout(function () {
    var sdl = Module['SDL2'] = Module['SDL2'] || {};
    if (sdl.audioContext || typeof AudioContext === 'undefined')
        return;
    try {
        sdl.audioContext = new AudioContext();
    } catch (error) {
        return;
    }
    autoResumeAudioContext(sdl.audioContext);
}, 0);
