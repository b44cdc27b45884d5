#pragma once

#include <string>

#include "ui/UIScreenManager.h"

class Label;

/// Pays a sum of picks with a word of thanks: for a watched advert or, in its share variant, for the day's shared
/// post. The picks are the player's once it is shown: closing it in any way pays them, once.
class AdRewardPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "AdRewardPopup";

  /// Shows the popup for `award` picks; none when there is no screen to show it on.
  static AdRewardPopup* ShowReward(double award, bool isShare);

  Ref<Label> titleLoc, bodyLoc, picksText;

  void Collect();
  void Remove() override { Collect(); }
  double Award() const { return award; }

 protected:
  void OnDestroy() override;

 private:
  double award = 0;
  bool paid = false;
};

void BuildAdRewardPopup(GameObject& root);
