#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class MessageTextHelper;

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

/// Its power rolls, now and then, for an ender pearl or an ender chest, up to ten pearls and three chests in all;
/// when both are used up a roll finds nothing. When it comes out it tells how many of each are left.
class EnderChestPickaxeScript : public Component {
 public:
  static constexpr float ChanceOfGettingEnderPearl = 0.6f, ChanceOfGettingEnderChest = 0.1f;

  /// Shows what a roll found nothing.
  Ref<MessageTextHelper> messageTextHelperInstance;
  Event<> OnRollNothing;

  void RollForEnderOrChest();
  /// One shake of the view.
  void StartRumble();
  void ShowEnderPearlStatus();
  void ShowEnderChestStatus();

 protected:
  void Start() override;

 private:
  Routine Status();
};

/// One hit in twenty breaks the block outright, and the picture turns black and white for a while.
class BWPickaxeEffect : public Component {
 public:
  static constexpr float InstantBreakChance = 0.05f;
  float BWDuration = 10, TimeOfGrayScaleFading = 2, TimeOfGrayScaleFadingOut = 1;
  std::string PianoDun = "bw_piano";
  float instantBreakChanceRoll = 1;

  void CheckPickEvent(double picks, std::string label, bool critical, double damage);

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
