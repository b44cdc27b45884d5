#pragma once

#include <string_view>
#include <vector>

/// Registers the definitions' templates: every tutorial overlay, the finger and the tutorials' popups.
void RegisterTutorialTemplates();

/// The names of the steps of the overlay made from that template, for the check of the tutorials' content; none when
/// no overlay is made from it.
const std::vector<std::string_view>* TutorialOverlaySteps(std::string_view templateName);
