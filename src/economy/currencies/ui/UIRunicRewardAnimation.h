#pragma once

#include <cstdint>

#include "ui/UIScreenManager.h"

class Label;

/// The screen that celebrates runic dust given outright (a quest's reward, a grant from the backend): the dust, the
/// amount counting up, and a button to go on.
class UIRunicRewardAnimation : public UIScreen {
 public:
  /// Shows the screen with `count`; nothing for a count of 0 or less.
  static void Present(int32_t count);
  /// Counts the amount up to `count` when it is above 0.
  void SetRunicCount(int32_t count);

  void Wire(Label& amount);

 private:
  Ref<Label> amount;
};

/// Builds "UIRunicRewardAnimation".
void BuildRunicRewardAnimation(GameObject& root);
