#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class GameObject;

/// Registers the templates of the framework's own screens: the message popup, the six menus of the bottom bar and the
/// bar itself, which the main scene shows when it starts.
void RegisterScreenTemplates();

/// The names of the six menus, in the order of the bar's buttons.
const std::vector<std::string>& MainMenuScreens();

/// Has tab `tab` of the menu `screenName` built by `build`, in place of its note, in every menu made from now on. The
/// features that own a tab call it when they register their templates. A menu without tabs takes its tab 0 as its page.
void RegisterTabContent(const std::string& screenName, size_t tab, std::function<void(GameObject& panel)> build);
