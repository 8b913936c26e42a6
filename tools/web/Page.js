// The page's side of a game, run before the program (emscripten's --pre-js). The page sets, on
// Module before this script: canvas, and persistentFolder (the folder kept in the browser's
// storage, or empty).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var folder = Module.persistentFolder;
    if (!folder)
        return;
    // The folder lives in IndexedDB: read it before the program starts.
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('persistent-folder');
    FS.syncfs(true, function (error) {
        if (error)
            console.warn('The saved files could not be read: ' + error);
        removeRunDependency('persistent-folder');
    });
    // A save replaces its file by renaming a finished temporary file onto it: the folder is
    // written back to IndexedDB after every such rename, one write at a time. Module.writtenBack
    // counts the writes done.
    var writing = false, again = false;
    function writeBack() {
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        FS.syncfs(false, function (error) {
            writing = false;
            Module.writtenBack = (Module.writtenBack || 0) + 1;
            if (error)
                console.warn('The saved files could not be written: ' + error);
            if (again) {
                again = false;
                writeBack();
            }
        });
    }
    var rename = FS.rename;
    FS.rename = function (from, to) {
        rename(from, to);
        if (String(to).indexOf(folder + '/') === 0)
            writeBack();
    };
});

// Browsers start sound only after the player's first click, tap or key, and some only within the
// gesture's own handler: every such gesture resumes a context still suspended.
(function () {
    function resume() {
        var sdl = Module['SDL2'];
        if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended')
            sdl.audioContext.resume();
    }
    ['mousedown', 'keydown', 'touchstart', 'touchend', 'pointerup', 'click'].forEach(function (name) {
        window.addEventListener(name, resume, true);
    });
})();
