#pragma once
// The browser's side of the player's folder (browser_storage.js): what the game wrote goes to
// IndexedDB, and the page's visibility becomes the lifecycle of a phone app.

namespace engine::web {

/// Starts writing the files changed since the last flush to IndexedDB (it runs on after the
/// call returns); nothing when nothing changed.
void flushStores();

/// From now on a hidden page sends the game to the background (the stores commit at once and
/// are flushed), and a page shown again brings it back, as a phone's system events do.
void followPageVisibility();

}  // namespace engine::web
