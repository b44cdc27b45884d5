#pragma once

/// The immediate-mode layer of the main scene and the canvas parts that stand with it: the labels of picks gained,
/// the legacy popups, the pictures that fly into the menu bar, the kill feed, the screen fades and the chat box.
namespace LegacyGUI {

/// The templates and data of the layer; once, at start-up.
void RegisterTemplates();
/// Puts the layer into the main scene: "GUI", "GUI_popup" and the main canvas with its fades.
void Build();

}  // namespace LegacyGUI
