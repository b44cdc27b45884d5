#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "ui/kit/Words.h"

class Button;
class Label;
class CanvasGroup;
class GameObject;
class RectTransform;
class TutorialTapArea;
class UIFTEFinger;
struct TutorialScript;

/// The pieces that tutorial templates are built from, all in the theme's look.
namespace TutorialParts {

/// The overlay's root: it covers the canvas.
GameObject& Root(GameObject& root);
/// A full-screen area that takes every tap, drawn as nothing; a step only from a tap on what its finger points at.
TutorialTapArea& ClickArea(GameObject& root, std::string_view name, Callback<> onClick);
/// A full-screen shade of ink that dims the game, hidden.
CanvasGroup& Shade(GameObject& root, std::string_view name);
/// The column of messages over the wall, below the header: all the canvas in portrait, the wall's share in landscape.
GameObject& MessageColumn(GameObject& root);
/// A line of text standing on the world, outlined, faded out.
CanvasGroup& Message(GameObject& column, std::string_view name, const kit::Words& words, bool large = false);
/// A picture standing on the world, faded out.
CanvasGroup& Picture(GameObject& column, std::string_view name, std::string_view picture);

/// The parts of an overlay that its script describes.
struct Overlay {
  /// The template's name, for errors.
  std::string owner;
  Ref<GameObject> root, column;
  Ref<RectTransform> rect;
  /// The root's canvas group, when asked for.
  Ref<CanvasGroup> group;
  /// The full-screen click area; none when the script gives none.
  Ref<TutorialTapArea> clickArea;
  Ref<UIFTEFinger> finger;
  Ref<CanvasGroup> fingerGroup;
  Ref<RectTransform> fingerRect;
  std::vector<std::pair<std::string, Ref<CanvasGroup>>> messages;

  /// The message of that name. Throws when the script has none.
  Ref<CanvasGroup> Message(std::string_view name) const;
  /// The click area's object. Throws when the script gives none.
  Ref<GameObject> ClickArea() const;
};

/// Builds under `root` what `script` describes, in the order it is drawn: the click area (calling `onClick`), the
/// column of messages, and the finger. The root gets a canvas group of its own when `group`.
Overlay Build(GameObject& root, const TutorialScript& script, std::string owner, bool group, Callback<> onClick);

}  // namespace TutorialParts

/// Hides the messages while a menu covers the wall, so that they never stand over a menu's header or controls.
class TutorialMessageBand : public Component {
 public:
  Ref<CanvasGroup> group;
  /// The overlay's finger: where it points high on the wall, the messages begin below its hand and its words.
  Ref<UIFTEFinger> finger;

 protected:
  void LateUpdate() override;

 private:
  /// A note shown on the wall lies over one of the messages in sight.
  bool UnderANote() const;
  /// How tall the messages shown now stand at their own sizes, laid out `width` wide.
  float ShownHeight(float width);
  /// Sets the messages shown a size smaller while at their own they would not fit `room` tall, `width` wide.
  void Fit(float width, float room);
  /// The style `label` was made with, before any fitting.
  const TextStyle& OwnStyle(Label& label);

  std::vector<std::pair<Ref<Label>, TextStyle>> ownStyles;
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
