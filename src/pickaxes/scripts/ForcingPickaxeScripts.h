#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class GameObject;
class ParticleEmitter;
class RandomChanceEventHelper;
class SpriteRenderer;

/// Pickaxes that change when the power meter runs rather than what the power does.

/// A burning torch: any tap or swing may set its power off at once. Under water and on the moon it goes out.
class TorchPickaxeScript : public Component {
 public:
  float TorchChanceOnFireTouchPick = 0.015f;
  /// Rolls that chance on each tap or swing and, when it comes, sets the power off; its template wires it.
  Ref<RandomChanceEventHelper> catchFire;
  Ref<ParticleEmitter> TorchFire, TorchFireSmoke, onFireRegular, onFireBubbles;
  /// The flame's colours below and above level 6.
  Color regularFire = Color::Hex(0xff9a2e), blueFire = Color::Hex(0x4fb8ff);
  /// The torch's glow, on while it burns.
  Ref<SpriteRenderer> torchGlow;
  std::string FireOut = "torch_out", onFireClip = "torch_roar", onBubblesClip = "torch_bubbles";
  float flameEmitRate = 0, smokeEmitRate = 0, fireEmitRate = 0, bubbleEmitRate = 0;

  void OnPowerState(PowerState state);
  void OnPick(double picks, std::string label, bool critical, double damage);
  /// Sets the power off at once.
  void CatchFire();
  void SetFlameMaterial();
  /// Where fire cannot burn: the flame goes out with its sound.
  void PutOutFlame();
  /// Anywhere else: the flame comes back a second later.
  void RelightFlame();
  bool Burning() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Light();
  void PutOut();
  static bool WaterOrMoon();
  bool subscribed = false;
  /// The flame on its way back, so that water reached meanwhile keeps it out.
  RoutineHandle lighting;
};

/// Lights one lantern a power; the power that finds three lit turns its fire green and skips its cooldown.
class SpookyLanternPickaxeScript : public Component {
 public:
  /// Powers counted toward the green fire, for the run of the application.
  static inline int32_t SpookyLanternCount = 0;

  std::vector<Ref<GameObject>> LanternFires;
  Ref<GameObject> greenFire;
  Ref<ParticleEmitter> FireParticleSystem;
  Color GreenFireMaterial = Color::Hex(0x5dff6a), NormalFireMaterial = Color::Hex(0xffa53a);
  std::vector<std::string> SideLanternLeft, SideLanternRight;
  Ref<SpriteRenderer> LeftLanternRenderer, RightLanternRenderer;
  std::string LanternSpookAudioClip = "lantern_spook", LightTorchAudioClip = "lantern_light",
              CooldownRefresh = "lantern_refresh";
  bool shouldResetPickaxePower = false;

  void OnPowerState(PowerState state);
  void ShowLanterns();
  void SetSideSprites();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ResetCooldown();
  bool powerRunning = false;
};
