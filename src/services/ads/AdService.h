#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"

/// Rewarded adverts: the player watches one to earn a reward.
///
/// Every advert that is shown ends exactly once, in a later frame and never inside the call: watched to the end
/// (the reward is earned, and the advert has closed), closed early (no reward) or failed (nothing was shown, or it
/// broke off). So whoever blocks taps while an advert runs can always lift the block. Main thread only.
class AdService {
 public:
  enum class Outcome { Watched, Closed, Failed };

  virtual ~AdService() = default;

  /// The one the game talks to. Throws when none has been installed.
  static AdService& Get();
  static bool IsInstalled();
  static void Install(std::unique_ptr<AdService> service);

  /// An advert could be shown now for the placement.
  virtual bool IsReady(const std::string& placement) const = 0;
  /// An advert is up and has not ended yet.
  virtual bool IsShowing() const = 0;
  /// Shows an advert for the placement. `onOpened` runs once it is up (not for a failure); `onEnded` runs once.
  /// Refused, with neither called, while another advert is showing.
  virtual bool Show(const std::string& placement, Callback<> onOpened, Callback<Outcome> onEnded) = 0;
  /// The player's close button: ends the showing advert early, without the reward.
  virtual void Close() = 0;
  /// How long the showing advert still runs before its reward is earned; 0 when none is showing.
  virtual double SecondsLeft() const = 0;
};
