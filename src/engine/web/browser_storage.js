// The player's folder in the browser: IndexedDB (IDBFS) mounted before the game starts and
// flushed after the game's writes, and a Web Lock so that one tab at a time plays on it.
// Runs before the game's main() (emscripten --pre-js); the C++ side is BrowserStorage.cpp.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var args = Module['arguments'] || [];
  var given = args.indexOf('--data-dir');
  // SDL's per-user folder lives under /libsdl in the browser.
  var folder = given >= 0 && args[given + 1] ? args[given + 1] : '/libsdl';
  var storage = {folder: folder, lockHeld: false, locksMissing: !(navigator.locks), dirty: false, syncing: false};
  Module['restaurantStorage'] = storage;

  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  // SQLite's shared-memory index (-shm) is rebuilt from its log by the first opener; a copy
  // kept from the last session would point into a log that has grown since.
  var dropIndexes = function (path) {
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      if (FS.isDir(FS.stat(child).mode)) dropIndexes(child);
      else if (/-shm$/.test(name)) FS.unlink(child);
    });
  };
  var load = function () {
    addRunDependency('restaurant-storage');
    FS.syncfs(true, function (error) {
      if (error) err('restaurant: cannot read the stored game from the browser: ' + error);
      else if (storage.lockHeld) dropIndexes(folder);
      removeRunDependency('restaurant-storage');
    });
  };

  // Any change of a file may be a store's commit: the next flush writes it to IndexedDB.
  ['write', 'rename', 'unlink', 'truncate', 'ftruncate', 'mkdir', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function () {
      storage.dirty = true;
      return original.apply(this, arguments);
    };
  });
  storage.flush = function () {
    if (!storage.dirty) return;
    if (storage.syncing) return;  // the running flush ends with another one
    storage.dirty = false;
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) err('restaurant: cannot store the game in the browser: ' + error);
      storage.flush();
    });
  };

  // The folder's lock first, then its files: a refused tab reads them but never writes them.
  if (storage.locksMissing) {
    storage.lockHeld = true;  // nothing to ask: the game warns that a second tab would go unnoticed
    load();
    return;
  }
  addRunDependency('restaurant-lock');
  navigator.locks.request('restaurant data folder ' + folder, {ifAvailable: true}, function (lock) {
    storage.lockHeld = !!lock;
    load();
    removeRunDependency('restaurant-lock');
    return lock ? new Promise(function () {}) : null;  // held until the page closes
  });
});
