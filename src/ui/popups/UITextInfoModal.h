#pragma once

#include <optional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "ui/UIScreenManager.h"

class CanvasGroup;
class Image;
class Label;

/// A toast: a short message that fades in, stays two seconds, fades out and removes itself. It stays out of the
/// active list, so it never holds up the modal queue or the back key. Shown again while up, it takes the new message
/// and starts its timing anew.
class UITextInfoModal : public UIScreen {
 public:
  static inline const std::string DefaultScreen = "UITextInfoModal";
  /// The same toast, centred on the whole screen in landscape as well.
  static inline const std::string LandscapeCenterScreen = "UITextInfoModalLandscapeCenter";

  /// Shows `message` (a text, not a term) on the toast of template `screenToUse`. Without a background it reads as a
  /// message over the wall, outlined on a see-through backdrop as the tutorials' messages are, and with no `yLoc` it
  /// stands high on the wall, lower where the wall's panels are. `yLoc` is the height as a share of the screen's, from
  /// the bottom.
  static UITextInfoModal* CreateModal(const std::string& message, bool withBackground = true,
                                      const std::string& screenToUse = DefaultScreen);
  static UITextInfoModal* CreateModal(const std::string& message, std::optional<float> yLoc, bool withBackground,
                                      const std::string& screenToUse = DefaultScreen);

  void Initalize(const std::string& message, bool background, std::optional<float> yLoc = std::nullopt);
  /// Keeps the toast out of sight while a menu or popup lies under its middle, as for a hint about the wall; it shows
  /// again when they close, if it is still up. A new message clears it.
  void HideUnderScreens() { hideUnderScreens = true; }

  /// Registers both templates.
  static void RegisterTemplates();

  /// Seconds the toast stays fully shown, and those of each fade.
  static constexpr double HOLD_SECONDS = 2;
  static constexpr double FADE_SECONDS = 0.5;
  /// After the fade-out starts, until the toast is removed.
  static constexpr double REMOVE_AFTER_SECONDS = 0.8;

  void Wire(CanvasGroup& fullModal, Image& background, Label& infoText, bool centreInLandscape);

 protected:
  void LateUpdate() override;

 private:
  void FadeTo(float alpha, double seconds);
  /// Moves words over the wall down to the first height where they cover none of its panels (the tracker, the block
  /// sync panel, a card), keeping their height where none is clear.
  void StandClear();

  /// Fades in once no other floating word shows, or after `longestWait` at most, then holds and dismisses.
  Routine ShowWhenClear(double longestWait);
  Routine DelayedDismiss(double delay);

  Ref<CanvasGroup> FullModal;
  Ref<Image> BackgroundImg;
  Ref<Label> InfoText;
  Color defaultBackgroundColor;
  TweenId fadeTween = -1;
  bool centreInLandscape = false;
  bool hideUnderScreens = false;
  /// Words over the wall still to find a height clear of its panels.
  bool standClear = false;
  /// The fade's own alpha, before hiding under screens.
  float fade = 0;
};
