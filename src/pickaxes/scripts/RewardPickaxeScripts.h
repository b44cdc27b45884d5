#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "pickaxes/power/PickaxePowerController.h"

/// Pickaxes that change what a break pays. Each sets its stat under its own pickaxe's id and takes it away by that id.

/// One hit in a hundred marks the block being dug: it pays double when it breaks.
class ChestPickaxeScript : public Component {
 public:
  /// The chance per tap or swing, as a single-precision constant.
  static constexpr float DoubleChance = 0.01f;

  void RollForSingleBlockDouble(double picks, std::string label, bool critical, double damage);
  /// The wall moved on: the mark goes with the block it was on.
  void CheckBlockBreakEvent();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed = false;
};

/// While its power runs, every break pays three times.
class FirePickaxeScript : public Component {
 public:
  void CheckPickaxePower(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  /// Set by the power's start; an end without one (a pickaxe equipped in the middle of a power) changes nothing.
  bool powerRunning = false;
};
