#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

class ChestDrops;
class ChestEntity;
class GameObject;

/// The opening scene of one chest: it falls in, a tap opens it, each further tap pulls out one reward, and the tap
/// after the last ends the scene and opens the next pending chest. Everything shown was already paid; the scene only
/// empties the shared drop result as it shows it.
class ChestAnimationNew : public Component {
 public:
  /// Called once the last chest of a chain has been shown.
  std::vector<Callback<>> Callback;

  bool IntroComplete = false;
  bool DropStarted = false;
  bool DropFinished = false;

  void SetupWithChestData(ChestDrops& drops);
  /// The end of the fall-in.
  void ChestIntroComplete();
  /// The player's tap: opens the chest, shows the next reward, or ends the scene after the last.
  void OpenChest();
  /// Hands the chain on to the next pending chest, or ends it; then removes the scene.
  void EndChestAnimation();
  /// Rewards shown so far.
  int32_t Shown() const { return shown; }

 private:
  void DropStep();

  ChestDrops* m_drops = nullptr;
  int32_t shown = 0;
  bool ended = false;
};

/// Creates the opening scene of `chest` above every other screen.
GameObject& BuildChestOpenScene(const ChestEntity& chest);
