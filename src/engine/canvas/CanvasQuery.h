#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class GameObject;

/// What is on screen, as a player sees it: for the scripted player, and for tests that tap through the real hit test.
namespace CanvasQuery {

/// A text or a control on screen.
struct Item {
  GameObject* object = nullptr;
  std::string name;
  /// The text a label shows, without markup, or for a control the texts of the labels on it, joined by a line feed.
  std::string text;
  /// In window pixels, y down.
  Rect area;
  bool isControl = false;
  /// A control that its canvas groups and its own switch let take presses.
  bool interactable = false;
};

/// Every label and control on a shown canvas, in drawing order, each once.
std::vector<Item> Visible();

/// Where to tap the control with that object name or showing that text, and what went wrong if there is none.
struct TapPoint {
  GameObject* control = nullptr;
  /// Window pixels, y down.
  Vec2 point;
  /// Empty on success; otherwise why there is nothing to tap.
  std::string problem;
};

/// Finds the visible control named `nameOrText` (or showing that text) that a tap at its centre would reach. Fails
/// when there is none, or when something else would take the tap.
TapPoint Locate(std::string_view nameOrText);

}  // namespace CanvasQuery
