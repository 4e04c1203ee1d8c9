// engine::FolderLock in the browser, where flock() is a stub: the page takes a Web Lock named
// after the folder before the game starts (browser_storage.js), and this reads whether it got it.
#include <emscripten.h>

#include "engine/store/FolderLock.h"
#include "engine/store/StoreAccess.h"

namespace {

EM_JS(int, folder_lock_state, (), {
    var storage = Module['restaurantStorage'];
    if (!storage || storage.locksMissing) return -1;
    return storage.lockHeld ? 1 : 0;
});

}  // namespace

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const int state = folder_lock_state();
    if (state == 0)
        throw FolderInUse("the data folder " + folder.string() +
                          " is in use by the game in another tab; close it first");
    // Without Web Locks two tabs could write one store unguarded: the game does not run unlocked.
    if (state < 0)
        throw StoreAccessError("the data folder " + folder.string() +
                               " cannot be locked: this browser has no Web Locks");
    _folderFd = 0;  // held by the page for as long as it is open
}

FolderLock::~FolderLock() = default;

}  // namespace engine
