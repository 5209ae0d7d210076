// Runs inside the game's module before it starts: the game's folder /data is kept in the
// browser's storage (IndexedDB), loaded before the game starts and written back after every
// completed save (the game saves by renaming a finished file into place).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = "/data";
  var syncing = false;
  var again = false;
  var told = false;
  Module.quorvelStorage = false;
  Module.quorvelSyncs = 0;

  function refuse(why) {
    Module.quorvelStorage = false;
    if (told) return;
    told = true;
    out("storage: " + why + "; progress is not kept");
    if (Module.onStorageRefused) Module.onStorageRefused();
  }

  function persist() {
    if (!Module.quorvelStorage) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        refuse("the browser refused to store the game's files");
        return;
      }
      Module.quorvelSyncs++;
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.quorvelPersist = persist;
  // Whether every completed save has reached the browser's storage.
  Module.quorvelStored = function () {
    return !syncing && !again;
  };

  FS.mkdir(root);
  if (typeof indexedDB === "undefined") {
    refuse("this browser window offers no storage");
    return;
  }
  FS.mount(IDBFS, {}, root);
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (to.indexOf(root + "/") === 0) persist();
  };
  addRunDependency("quorvel-storage");
  FS.syncfs(true, function (error) {
    if (error) refuse("the browser refused its storage");
    else Module.quorvelStorage = true;
    removeRunDependency("quorvel-storage");
  });
});
