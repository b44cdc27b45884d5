#pragma once

#include <string>
#include <vector>

#include "engine/scene/Resources.h"

/// Registers the templates of the framework's own screens: the message popup, the six menus of the bottom bar, the
/// special-offers store, and the bar itself, which the main scene shows when it starts.
void RegisterScreenTemplates();

/// The names of the six menus, in the order of the bar's buttons.
const std::vector<std::string>& MainMenuScreens();

/// Has a feature fill one tab of a menu: `build` gets the tab's panel, in place of the note that says what the tab
/// will hold. Register before the menu is first shown.
void SetTabBuilder(const std::string& menu, int tab, TemplateBuilder build);
