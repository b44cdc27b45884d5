#pragma once

/// The rewarded-ads service's offer wall, as the rest of the game reaches it. The wall is switched off in this game:
/// it is never offered, and asking for it anyway shows the advert error.
class PluginController {
 public:
  /// Always false: no offer wall is ever shown.
  static bool IsOfferwallEnabled();
  /// Shows the advert error popup, with its sound, since there is no wall to open.
  static void ShowOfferwall();
  /// Keeps the backend's word on whether the player may be offered the wall, in the save.
  static void SetOfferwallEligibility(bool eligible);
};
