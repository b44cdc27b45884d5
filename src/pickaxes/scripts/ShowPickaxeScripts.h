#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class GameObject;
class MeshRenderer;
class PaintSplatterManager;
class SplatterHelper;
class ParticleEmitter;

/// Pickaxes whose powers are a show of light, fire and paint. Each undoes at its destruction what its end undoes, since
/// a pickaxe can be swapped in the middle of its power; an end without a start changes nothing.

/// The flame hammer is raised high through its power while fire rains on the wall.
class FlameHammerScript : public Component {
 public:
  /// Sound names: the rain of fire, now and again while the power has more than 2 s left.
  std::string FireRainEffect = "flamehammer_fire";
  /// Found under the power object when not set.
  Ref<ParticleEmitter> fireRain;

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Rain();
  /// The hammer up, or back down.
  void Raise(bool up);
  RoutineHandle rain;
  bool powerRunning = false;
};

/// The glowstone pickaxe puts the scene's light out for its power and glows in the dark itself.
class GlowstonePickaxeScript : public Component {
 public:
  std::string flashCharge = "glowstone_charge";
  /// How brightly the stone glows at full, and its colour.
  static constexpr float FullGlow = 3;
  Color glowColor = Color::Hex(0xffd66b);

  void CheckPowerState(PowerState state);
  float Glow() const { return glow; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine FadeGlow(double delay, float from, float to);
  void ShowGlow();
  Ref<MeshRenderer> glowStoneLight;
  RoutineHandle fading;
  float glow = 0;
  bool powerRunning = false;
};

/// The lightning pickaxe's power opens with a storm: the light drops, a flash and a thunderclap shake the view.
class LightningPickaxeScript : public Component {
 public:
  std::string startOfLightningStormAudio = "lightning_storm", flashLightAudio = "lightning_flash";

  void CheckPowerState(PowerState state);
  bool Storming() const { return storming; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Storm();
  RoutineHandle storm;
  bool storming = false;
};

/// The flower pickaxe sheds petals, more as the meter fills; in its power they whirl and burn.
class FlowerPickaxeParticleScript : public Component {
 public:
  /// Its own petals unless set.
  Ref<ParticleEmitter> flowerParticle;
  Color burntColor = Color::Hex(0x3a2218);

  void CheckPowerState(PowerState state);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Settle(float rate, int most);
  Routine Burn();
  Routine Reset();
  Color startColor, startColorMax;
  RoutineHandle pending;
  bool powerRunning = false;
};

/// A firework rocket standing ready on the wall: it rises into place when the meter climbs and goes up at the power.
class FireworkObjectScript : public Component {
 public:
  float initPositionY = -3, launchYHeight = 5;
  std::string LaunchClip = "firework_launch", FuseClip = "firework_fuse", ExplosionClip = "firework_bang";

  void CheckPowerState(PowerState state);
  void OnPickaxeSwitched();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine RiseIntoPlace();
  Routine Launch();
  bool launched = false;
};

/// The firework pickaxe: rockets rise into place as its meter climbs, and in its power the view darkens and every hit
/// sets off a firework.
class FireworkEffectScript : public Component {
 public:
  static constexpr const char* BurstTemplate = "Prefabs/FireworkBurst";
  static constexpr const char* RocketTemplate = "Prefabs/FireworkRocket";
  /// The night the fireworks burst in: a dark sky closing in from the edges of the view.
  static constexpr const char* CameraTemplate = "Prefabs/FireworkCamera";
  /// Seconds the night stays after the end, while the last fireworks fade.
  static constexpr double CameraLingerSeconds = 5;
  /// Milliseconds of the device clock between two fireworks.
  static constexpr double HitSpacingMs = 101;
  std::vector<float> FireworkModelXPositions{-2.2f, -0.8f, 0.8f, 2.2f};
  std::vector<std::string> FireworkExplosionClips{"firework_bang", "firework_crackle"},
      FireworkShootUpClips{"firework_launch", "firework_whistle"};
  bool hasChildrenFireworkSpawned = false;

  void CheckPowerState(PowerState state);
  void CheckTransition(PowerStateTransition transition);
  void OnHit(double picks, std::string label, bool critical, double damage);
  /// Fireworks set off so far.
  int Fireworks() const { return fireworks; }
  GameObject* Camera() const { return camera.Get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  Ref<GameObject> camera;
  double lastHitTime = -1e9;
  int fireworks = 0;
  bool powerRunning = false, hitsSubscribed = false;
};

/// The paintbrush splashes paint in its level's colour on each swing; in its power every hit throws paint where the
/// finger is.
class PaintbrushScript : public Component {
 public:
  std::vector<std::string> splatEffects{"paint_splat"}, magicPaintHits{"paint_magic"};
  std::string introSplatClip = "paint_intro";
  /// By glow level, 1 to 9.
  std::vector<Color> colorLevels{Color::Hex(0xe8443a), Color::Hex(0xf28b30), Color::Hex(0xf5d63d),
                                 Color::Hex(0x6ccf4a), Color::Hex(0x3fb8e6), Color::Hex(0x4a5ee8),
                                 Color::Hex(0xa352e0), Color::Hex(0xf05aa8), Color::Hex(0xffffff)};
  Vec3 swingEndPositionLocationSplat{-1.01f, -1.82f, -0.01f};
  Vec3 aimPoint{0};

  /// The colour of the paintbrush's level; at the top level a colour drawn anew each time.
  Color LevelColor() const;
  void ColorParticles();
  void OnSwing(double picks, std::string label, bool critical, double damage);
  void OnPowerHit(double picks, std::string label, bool critical, double damage);
  void CheckPowerState(PowerState state);
  PaintSplatterManager* Splatter() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Intro();
  void PowerHits(bool on);
  Ref<SplatterHelper> splatter;
  bool powerHits = false;
};

/// The alien pickaxe brings an eerie green rain to the lens, above the lowest graphics quality.
class AlienPickaxeEffectScript : public Component {
 public:
  void CheckQuality();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowRain(bool on);
  bool raining = false;
};
