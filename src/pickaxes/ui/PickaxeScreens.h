#pragma once

/// Registers the pickaxe screens: the inventory's and the store's pickaxe tabs and the two pickaxe popups.
void RegisterPickaxeScreens();
