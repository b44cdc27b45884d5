#pragma once

#include <type_traits>
#include <vector>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "ui/kit/Words.h"

class Animator;
class LayoutElement;

namespace kit {

/// A framed window: a title, a close button, a body to fill, and the standard animator whose "Intro" eases it in,
/// whose "Outro" eases it out and whose "IdleOutro" is where it rests once gone. Popups and the screen manager's
/// screens derive from it or hold one. A popup's body that is taller than the screen leaves room for scrolls, and the
/// buttons that end it move below it, so that they stay in sight.
class Framed : public Component {
 public:
  /// How far in from the window's right edge its close button reaches.
  static constexpr float CloseReach = 48 + 10;

  enum class Kind {
    /// Centred over a dimmed screen, as wide as the theme allows, as tall as its body needs.
    Popup,
    /// Filling the part of the screen it is built in.
    Page,
  };

  /// Raised once the outro has played, after which the object is inactive.
  Event<> OnClosed;

  /// Where the builder puts the window's parts.
  GameObject& Body() const;
  Label& Title() const;
  /// The line the title stands in, beside the close button; hiding it gives its height to the body.
  GameObject& TitleBar() const;
  Button& CloseButton() const;
  /// Puts a button that explains the window in its top left corner, across from the close button.
  Button& AddInfoButton(Callback<> onClick);
  Animator& GetAnimator() const;

  /// For a popup that comes up while the player may still be tapping the wall, as a fight's win does: it stands clear
  /// of the wall's play, sideways over the menus' column and narrowed to it, upright at the foot of the screen, so
  /// that taps meant for the fight land on no button of it.
  void KeepClearOfPlay() { clearOfPlay = true; }

  /// Plays the intro; a window plays it by itself when it first appears.
  void Open();
  /// Plays the outro, then hides the window. A second call while closing does nothing.
  void Close();

  /// Fills in a newly added frame: builds its parts under its object. Used by `Popup` and `Page`.
  static void Build(Framed& frame, Kind kind, const Words& title);

 protected:
  void LateUpdate() override;

 private:
  void Closed();
  void FitWidth();
  /// Moves the buttons that end the body below its view, once; false when it ends in none or they have moved.
  bool KeepButtonsInSight();
  /// Lets the body's large pictures give up height, in whole steps down to an icon's size, while the body is taller
  /// than `room`, and gives it back as room returns. Hands back the body's height once they are fitted.
  float FitPictures(float room);

  /// A large picture of the body, with the size its builder gave it.
  struct Picture {
    Ref<LayoutElement> element;
    float full = 0;
  };
  std::vector<Picture> pictures;

  Kind kind = Kind::Popup;
  bool closing = false;
  bool clearOfPlay = false;
  /// A popup has been through a frame in which it was laid out.
  bool laidOut = false;
  Ref<GameObject> window;
  Ref<GameObject> body;
  Ref<GameObject> foot;
  /// Down the body view's edge, shown while the body is taller than the view.
  Ref<GameObject> bodySlider;
  Ref<Label> title;
  Ref<GameObject> titleBar;
  Ref<Button> closeButton;
  Ref<Animator> animator;
};

/// A window's own component that stands beside its `Framed` on the same object, as the screen manager's screens do:
/// the builder reaches the frame and its parts through it.
class FramedComponent : public Component {
 public:
  /// The frame beside it. Throws when its object has none.
  Framed& Frame() const;
  GameObject& Body() const { return Frame().Body(); }
  Label& Title() const { return Frame().Title(); }
};

namespace internal {
template <class T>
T& Framing(GameObject& root, Framed::Kind kind, const Words& title) {
  static_assert(std::is_base_of_v<Framed, T> || std::is_base_of_v<FramedComponent, T>,
                "a window's component is its frame, or a FramedComponent beside it");
  const World::BuildScope scope;
  if constexpr (std::is_base_of_v<Framed, T>) {
    T& framed = root.AddComponent<T>();
    Framed::Build(framed, kind, title);
    return framed;
  } else {
    Framed::Build(root.AddComponent<Framed>(), kind, title);
    return root.AddComponent<T>();
  }
}
}  // namespace internal

/// Makes `root` a popup titled by `title`, with its component `T`, and hands that back. When T derives from `Framed`
/// it is the frame; otherwise it is a `FramedComponent` and a `Framed` beside it holds the frame. Either way the
/// builder fills `Body()` of what it gets:
///
///     auto& popup = kit::Popup<UIRedeemCodePopup>(root, "REDEEM/Title");
///     auto body = kit::Column(popup.Body());
template <class T>
T& Popup(GameObject& root, const Words& title) {
  return internal::Framing<T>(root, Framed::Kind::Popup, title);
}

/// The same for a page that fills the part of the screen it is built in, such as a menu.
template <class T>
T& Page(GameObject& root, const Words& title) {
  return internal::Framing<T>(root, Framed::Kind::Page, title);
}

}  // namespace kit
