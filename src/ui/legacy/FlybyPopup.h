#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "ui/legacy/PopupView.h"

class BlockData;

/// A band of text that flies in from the right, drifts a moment and flies out to the left: mostly that a block is
/// lacking, and where to find more. While it flies, canvas screens ignore taps. Several may wait in turn.
class FlybyPopup : public PopupView, public std::enable_shared_from_this<FlybyPopup> {
 public:
  /// The click-block key it holds while it flies.
  static inline const std::string ClickBlockKey = "Flyby";

  /// Where the player is sent once the message has gone.
  enum class Redirect { None, Store, Chests, BiomeQuests };

  /// That `block` is lacking, with a hint that suits the block.
  FlybyPopup(const BlockData& block, float popupDuration);
  FlybyPopup(std::string popupTitle, std::string popupMessage, float popupDuration);

  const std::string& Title() const { return title; }
  const std::string& Message() const { return message; }
  /// Seconds the message stays readable.
  float Duration() const { return duration; }

  void DrawView() override;
  void CustomAnimations() override;

  TweenRect backgroundRect, titleRect, messageRect, eggRect;
  /// During the egg hunt one egg rides along with a message, until it is found.
  bool showEgg = false;
  /// A tap on that egg: it opens its bundle, and the message sends the player nowhere.
  void EggTapped();

 private:
  void SetUp();
  void FinishPopup();

  std::string title, message;
  float duration = 0;
  Redirect redirect = Redirect::None;
  TextStyle titleStyle, messageStyle;
};
