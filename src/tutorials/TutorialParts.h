#pragma once

#include <string_view>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "ui/kit/Words.h"

class Button;
class CanvasGroup;
class GameObject;

/// The pieces that tutorial templates are built from, all in the theme's look.
namespace TutorialParts {

/// The overlay's root: it covers the canvas.
GameObject& Root(GameObject& root);
/// A full-screen area that takes every tap, drawn as nothing.
Button& ClickArea(GameObject& root, std::string_view name, Callback<> onClick);
/// A full-screen shade of ink that dims the game, hidden.
CanvasGroup& Shade(GameObject& root, std::string_view name);
/// The column of messages over the wall, below the header: all the canvas in portrait, the wall's share in landscape.
GameObject& MessageColumn(GameObject& root);
/// A line of text standing on the world, outlined, faded out.
CanvasGroup& Message(GameObject& column, std::string_view name, const kit::Words& words, bool large = false);
/// A picture standing on the world, faded out.
CanvasGroup& Picture(GameObject& column, std::string_view name, std::string_view picture);

}  // namespace TutorialParts

/// Hides the messages while a menu covers the wall, so that they never stand over a menu's header or controls.
class TutorialMessageBand : public Component {
 public:
  Ref<CanvasGroup> group;

 protected:
  void LateUpdate() override;
};

/// Keeps its rectangle on the wall's part of the screen: all of it in portrait, the right of the menus in landscape.
class TutorialWallArea : public Component {
 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  int applied = -1;
};
