#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "pickaxes/power/PickaxePowerController.h"

class PickaxeData;
class TimeScaleHelper;

/// The Chronos lair's rule, on its effect object: while a pickaxe's power runs, the game's time slows to a tenth, and
/// the sound's pitch with it. The power's own countdown runs on real time, so it is not stretched. Leaving the lair
/// puts the time back at once.
class ChronosLairEffect : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/Effects/ChronosLairEffect";

  /// One of these lines plays as time slows.
  std::vector<std::string> chatboxIds;
  float minimumTimeScale = 0.1f;
  /// Pickaxes whose powers leave time alone.
  std::vector<const PickaxeData*> pickaxeDataPowerBlackList;
  /// What slows and restores the time; it slows to `minimumTimeScale`. One is added when the template has none.
  Ref<TimeScaleHelper> timeScale;

  void CheckForPickaxePower(PowerState state);

  static void Build(GameObject& root);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool ActiveIsBlackListed() const;
};
