#pragma once

#include <string>
#include <vector>

/// Registers the templates of the framework's own screens: the message popup, the six menus of the bottom bar and the
/// bar itself, which the main scene shows when it starts.
void RegisterScreenTemplates();

/// The names of the six menus, in the order of the bar's buttons.
const std::vector<std::string>& MainMenuScreens();
