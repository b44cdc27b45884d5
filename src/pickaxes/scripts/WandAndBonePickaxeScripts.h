#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class GameObject;
class RandomEventHelper;
class RotateOverTime;

/// The bone pickaxe's power: the light goes out, the wolf howls, every hit slashes, and a hit may find a bone that
/// raises the wolf companion a level.
class BonePickaxePower : public Component {
 public:
  std::vector<std::string> slashEffects{"bone_slash_1", "bone_slash_2", "bone_slash_3"};
  std::string wolfHowl = "bone_wolf_howl";
  /// The slash's look, spawned at each hit.
  std::string slashTemplate = "Prefabs/PickaxePowers/BoneSlash";

  void CheckPickaxePower(PowerState state);
  void CheckPickEvent(double picks, std::string label, bool critical, double damage);
  void SlashEffect(double picks, std::string label, bool critical, double damage);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ListenToHits(bool listen);
  bool powerRunning = false, listening = false;
};

/// The magic wand's power spins its gem and rolls one of its powers by weight: the enchant pays three times a break
/// for a quarter of the time, the shattering breaks every block at one hit with luck at its height; others only look.
class MagicWandScript : public Component {
 public:
  struct MagicWandPowerWeights {
    /// Under the wand, hidden until rolled; its name says what it does.
    Ref<GameObject> power;
    int32_t Weight = 0;
  };
  std::vector<MagicWandPowerWeights> PowerWeights;
  /// Draws the power: it is handed the weights as they stand at each roll. Its template wires it.
  Ref<RandomEventHelper> powerDraw;
  Ref<RotateOverTime> GemRotationScript;
  std::string EnchantLoopClip = "wand_enchant_loop", SpinUp = "wand_spin_up", SpinDown = "wand_spin_down";

  /// Borrowed for the spin and for the enchant's hum; one wand plays at a time.
  static inline AudioSource* spinSource = nullptr;
  static inline AudioSource* enchantLoopSource = nullptr;

  void CheckPickaxePowerState(PowerState state);
  /// The power drawn by weight, shown; none when no power weighs anything.
  GameObject* RollRandomPower();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Power();
  void EndPower();
  void SpinGem(float from, float to, double seconds);

  RoutineHandle powerRoutine;
  bool powerRunning = false;
};
