#pragma once

#include <cstdint>

#include "ui/UIScreenManager.h"

class Image;
class Label;

/// The screen that celebrates runic dust given outright (a quest's reward, a grant from the backend): the dust, the
/// amount counting up, and a button that collects it, sending the dust to the runic counter.
class UIRunicRewardAnimation : public UIScreen {
 public:
  /// Shows the screen with `count`; nothing for a count of 0 or less.
  static void Present(int32_t count);
  /// Counts the amount up to `count` when it is above 0.
  void SetRunicCount(int32_t count);

  /// Sends the dust to the runic counter and closes.
  void Collect();

  void Wire(Label& amount, Image& picture);

 private:
  Ref<Label> amount;
  Ref<Image> picture;
  int32_t shownCount = 0;
};

/// Builds "UIRunicRewardAnimation".
void BuildRunicRewardAnimation(GameObject& root);
