// The page's side of a game, run before the program (emscripten's --pre-js). The page sets, on
// Module before this script: canvas, persistentFolders (the folders kept in the browser's storage),
// workingFolder (the program's, or empty) and onStorageFailed (told once when the storage refuses
// to read or keep the folders).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var folders = Module.persistentFolders || [];
    if (Module.workingFolder) {
        FS.mkdirTree(Module.workingFolder);
        FS.chdir(Module.workingFolder);
    }
    if (!folders.length)
        return;
    var told = false;
    function failed(what, error) {
        console.warn('The saved files could not be ' + what + ': ' + error);
        if (!told && Module.onStorageFailed) {
            told = true;
            Module.onStorageFailed();
        }
    }
    // The folders live in IndexedDB: read them before the program starts. A storage that refuses
    // (private browsing, a quota) leaves them empty, and the game starts all the same.
    folders.forEach(function (folder) {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    });
    addRunDependency('persistent-folders');
    FS.syncfs(true, function (error) {
        if (error)
            failed('read', error);
        removeRunDependency('persistent-folders');
    });
    // A save replaces its file by renaming a finished temporary file onto it: the folders are
    // written back to IndexedDB after every such rename, one write at a time. Module.writtenBack
    // counts the writes done.
    // A page that handed the game over to another tab (Module.retired) writes nothing more, and
    // Module.finishWriting calls back once its last write is done: the other tab then reads the
    // folders whole, and no older copy of a file ever replaces a newer one.
    var writing = false, again = false, finished = [];
    Module.finishWriting = function (callback) {
        if (writing)
            finished.push(callback);
        else
            callback();
    };
    function writeBack() {
        if (Module.retired)
            return;
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        FS.syncfs(false, function (error) {
            writing = false;
            Module.writtenBack = (Module.writtenBack || 0) + 1;
            if (error)
                failed('written', error);
            if (again && !Module.retired) {
                again = false;
                writeBack();
                return;
            }
            again = false;
            finished.splice(0).forEach(function (callback) { callback(); });
        });
    }
    var rename = FS.rename;
    FS.rename = function (from, to) {
        rename(from, to);
        var path = String(to);
        if (folders.some(function (folder) { return path.indexOf(folder + '/') === 0; }))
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
