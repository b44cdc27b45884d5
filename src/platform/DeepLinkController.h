#pragma once

#include <string>

#include "foundation/SingletonBehaviour.h"

/// Takes the links of the game's own scheme, the one it was opened with and those that reach it while it runs, and
/// acts on the one it knows: the cross-promotion link of the maker's other game, which unlocks the Fusewright
/// pickaxe when it carries the key of this device for today. Any other link does nothing.
class DeepLinkController : public SingletonBehaviour<DeepLinkController> {
 public:
  static inline const std::string Scheme = "tunnelmancerapp://";

  /// The last link received.
  const std::string& DeepLinkURL() const { return deepLinkURL; }

  /// Handles one link: the scheme, a path, then optionally "?" and the key.
  void OnDeepLinkURL(const std::string& url);

  /// 32 upper-case hex digits for this device and today's UTC date.
  static std::string GetDeeplinkKey();
  /// The key for this device on the UTC day of `unixSeconds`.
  static std::string DeeplinkKeyFor(double unixSeconds);
  static bool VerifyDeeplinkKey(const std::string& key);
  /// Unlocks the Fusewright pickaxe at the level of the player's best pickaxe and spins it in.
  static void UnlockFusewrightReward();

 private:
  void Start() override;
  void OnDestroy() override;
  void TakeHandedLinks();

  std::string deepLinkURL;
};
