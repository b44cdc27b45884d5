#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class AudioSource;
class CameraComponent;
class GameObject;
class Material;
class MeshRenderer;
class ParticleEmitter;
class SpriteRenderer;

/// One beam of the laser pickaxe: a strip between two markers that grows in, holds and shrinks out, with a texture
/// that runs along it, sparks and a glow where it meets something, and a hum whose pitch rises and falls with its
/// width. Its owner only switches it on and off and changes its texture and pitch; the beam does the rest each frame.
/// Only primary beams spark and hum.
class baseLaserScript : public Component {
 public:
  enum class State { Start = 0, Loop = 1, End = 2 };
  enum class LaserType { Primary = 0, Secondary = 1, Tertiary = 2 };

  /// Full width, and the width now, in world units.
  float Width = 1.5f;
  float CurrentWidth = 0;
  /// How far the beam looks for something to hit, and how long it is now.
  float MaxLength = std::numeric_limits<float>::infinity();
  float NowLength = 0;
  /// How fast the texture runs along the beam.
  float Offset = 1;
  Color StartColor = Color::White, EndColor = Color::White;
  /// The sparks where a primary beam hits: each frame at the hit point instead, with `MakeParticle`.
  Ref<GameObject> LaserHitEffect;
  bool MakeParticle = false;
  bool isHit = false;
  float CurrentPitch = 0, MaxPitch = 1;
  /// Grows while the beam hits; the glow at the hit shows it clamped to 0..1.
  float LightIntensity = 1;
  Ref<GameObject> startPos, endPos;
  LaserType currentLaserType = LaserType::Primary;
  State LaserState = State::End;
  /// The texture of the beam, run along its length.
  TexturePtr texture;

  void SetState(State state) { LaserState = state; }
  /// Puts `texture` on the beam.
  void SetLaserType(TexturePtr laserTexture);
  /// Primary beams only: the hum's pitch, within 0 and `MaxPitch`.
  void SetSoundPitch(float pitch);
  /// Primary beams only.
  void SetMaxSoundPitch(float pitch);
  /// Primary beams only.
  void LaserAudioMute(bool mute);
  /// Whether the beam is drawn now.
  bool Shown() const;
  /// The hum's pitch now: 0 without a hum.
  float SoundPitch() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsPrimary() const { return currentLaserType == LaserType::Primary; }
  void UpdateHitParticles();
  void SetShown(bool shown);
  void ApplyWidth();
  void Place();

  Ref<MeshRenderer> line;
  Ref<GameObject> madeEffect;
  Ref<ParticleEmitter> sparks;
  Ref<SpriteRenderer> glow;
  AudioSource* hum = nullptr;
  bool muted = true;
};

/// The laser pickaxe mines by a held finger: after half a second of warm-up a beam from the pickaxe's head follows the
/// finger and taps the block, every 0.3 s normally and every 0.15 s with an extra laser pick while the power runs, when
/// side beams join it. The beams change colour as the power meter fills.
///
/// Its template gives the markers on the pickaxe that the beams start from (`center`, `left` and `right` lists, each
/// end marker sliding out from its start marker to where it was placed) and the beams' template, which it spawns apart
/// from the pickaxe and destroys with it.
class MainLaserPickaxeScript : public Component {
 public:
  /// The beams' template, found at this path.
  static constexpr std::string_view BEAMS_TEMPLATE = "Prefabs/PickaxePowers/LaserBeams";
  static constexpr double WARM_UP_SECONDS = 0.5, FIRST_HIT_DELAY = 0.25, HIT_SPACING = 0.3, POWER_HIT_SPACING = 0.15;

  std::vector<Ref<GameObject>> centerLaserEndPosObject, centerLaserStartPosObject, leftLaserEndPosObject,
      leftLaserStartPosObject, rightLaserEndPosObject, rightLaserStartPosObject;
  TexturePtr defaultTexture, levelOneTexture, levelTwoTexture;
  std::string ppActiveAudioClip = "laser_power_on", ppEndAudioClip = "laser_power_off",
              initLasersAudioClip = "laser_extend";

  bool centerLaserOn = false, signalLaserStart = false, isFirstLaserHit = true, isLaserBeingPrepped = false,
       initAudioPlayed = false, pauseBeforePickaxePower = false;
  double lastTouchTime = 0, lastLaserBlockHit = 0;

  void onPowerStateChange(PowerState state);
  /// The beams' object and its beams; none before the script starts.
  GameObject* Beams() const { return laserParent.Get(); }
  const std::vector<Ref<baseLaserScript>>& Lasers() const { return lasers; }

  /// The textures the beams show by the meter: made once and shared.
  static TexturePtr BeamTexture(int level);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ExtendLasers(double frameSeconds);
  void SetLasers(baseLaserScript::LaserType type, bool on);
  void SetAllTextures(const TexturePtr& texture);
  void HitStep();
  Routine WarmUp();
  Routine PowerStart();
  Routine PowerEnd();

  Ref<GameObject> laserParent, endPosMainLaser;
  std::vector<Ref<baseLaserScript>> lasers;
  Vec3 centerExtended{0}, leftExtended{0}, rightExtended{0};
  Ref<CameraComponent> mainCamera;
  /// When the first quarter second of a beam is over.
  double firstHitAt = -1;
  bool subscribed = false;
};

/// A plain beam between two markers with its texture running along it, for decoration.
class LaserPickaxeScript : public Component {
 public:
  Ref<GameObject> lineRendObject, startPos, endPos;
  float textureOffset = 0;

 protected:
  void Start() override;
  void Update() override;
};
