#pragma once

/// The runic dust counter's way to the store, for every place that finds the player short of dust.
namespace UIRunicCount {

/// Takes the interface back to its main view and opens the store, where runic dust is sold and given.
void StaticShowRunicStore();

/// Says "Need more Runic!" in a flying message and opens the store under it.
void ShowNeedMoreRunic();

}  // namespace UIRunicCount
