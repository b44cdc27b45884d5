#pragma once

#include <string>
#include <vector>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Routine.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"
#include "presentation/audio/AudioManager.h"

class BiomeData;
class BlockData;

/// The two effects the particle manager spawns, by template path.
class ParticleSystemManagerData : public ScriptableSingleton<ParticleSystemManagerData> {
 public:
  std::string PickUnlockStars = "Prefabs/PickUnlockStars";
  std::string CreepParticleSystem = "Prefabs/CreepExplosion";
};

/// Spawns the pickaxe-unlock stars and the creep explosion, and keeps the biome's gravity: plain biomes pull with
/// the standard 9.8, and the few that set their own are left alone.
class ParticleSystemManager : public SingletonBehaviour<ParticleSystemManager> {
 public:
  /// Only above low quality.
  void OnCreepExplosion();
  /// At every quality.
  void OnPickaxeUnlock();
  void UpdateGravity();

 protected:
  void Start() override;

 private:
  void OnBiomeChange() { UpdateGravity(); }
};

/// Plays its emitter when it starts, only at the qualities it is marked for.
class ParticleQualityGate : public Component {
 public:
  bool LowQuality = false, MediumQuality = false, HighQuality = true;
  Ref<ParticleEmitter> particleSystemTarget;

 protected:
  void Start() override;
};

/// Switches on one of two versions of an effect when it starts: the light one on a weak graphics device, the full one
/// elsewhere.
class ParticleSystemSpecialDeviceChange : public Component {
 public:
  Ref<GameObject> SpecialDeviceParticleSystemEnable, RegularDeviceParticleSystemEnable;

 protected:
  void Start() override;
};

/// Spins its object about z, in degrees a second.
class SpriteRotator : public Component {
 public:
  float rateOfRotation = 90;

 protected:
  void Update() override;
};

/// The shower of runic dust after a runic award: one burst of up to 500 grains, a falling sound, and a popup sound
/// when grains land, at most one each tenth of a second. There is none at low quality.
class RunicPurchasedParticleSystem : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/RunicPurchased";
  /// How long a shower's object stays before it is removed, in game seconds.
  static constexpr double Lifetime = 10;

  /// Makes a shower of `count` grains that removes itself; false, with nothing made, at low quality.
  static bool Spawn(int count);

  Ref<ParticleEmitter> runicParticleSystem;
  AudioClipPtr runicFallAudio;
  bool isPlaying = false;

  void StartRunicFlow(int count);
  /// A grain landed.
  void OnParticleCollision();

 private:
  void Release() { runicParticleSystem->Play(); }
  void PopupSound();
};

/// The glitter around a rare block on the wall, in the block's sparkle colours, with a chime as it comes up. It hides
/// while the wall shows an ordinary block.
class psSparkle : public Component {
 public:
  static constexpr const char* TEMPLATE = "ParticleSystems/Sparkle";

  Ref<ParticleEmitter> particleSystemSparkle, glowParticleSystemSparkle;
  AudioClipPtr discoverGem;

  /// Follows the block the wall shows now.
  void RefreshParticleSystem();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// The blocks that pour out of a chest: each emitter throws one block's break cubes, painted in its break material.
/// One per scene.
class psChest : public Component {
 public:
  static inline Ref<psChest> Instance;

  std::vector<Ref<ParticleEmitter>> ChestParticleSystems;

  /// Gives emitter i the cubes of block i; a block without a wall look leaves its emitter as it is.
  /// Nothing in the game calls it yet.
  void SetBlockParticleSystems(const std::vector<const BlockData*>& blocks);
  /// Nothing in the game calls it yet.
  void emissionRate(int rate);
  void play();
  void stop();
  void clear();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// A burst in the colour of a biome's kind: thrown out as the veil of a travel lifts on the new biome, or, for a biome
/// with no veil of its own, as the whole of its travel, with a sound of its kind before the wall changes.
class psBiomeChange : public Component {
 public:
  static constexpr const char* TEMPLATE = "ParticleSystems/BiomeChange";

  Ref<ParticleEmitter> biomePS;
  AudioClipPtr plainBiomeAudioEffect, desertBiomeAudioEffect, snowBiomeAudioEffect, caveBiomeAudioEffect,
      netherBiomeAudioEffect, jungleBiomeAudioEffect, winterBiomeAudioEffect;
  /// Cleared while a kind with a show of its own (mesa, ocean, moon) stands in for the burst.
  bool shouldPlayDefaultParticleSystem = true;

  /// The burst's colour for a biome of that kind; the biome's own colour for the kinds without one of old.
  static Color StartColorFor(const BiomeData& biome);
  /// Colours and plays the burst for `biome`, above low quality only.
  void Burst(const BiomeData& biome);
  /// After `delay` game seconds, sounds and shows `biome`'s kind, then half a second later travels there; mesa and
  /// the moon hold the wall a little longer for their own show. At low quality the background flashes the colour.
  void changeBiome(const BiomeData& biome, float delay);

 private:
  Routine ChangeBiome(const BiomeData* biome, float delay);
  /// The sound of a biome's kind.
  AudioClipPtr ClipFor(const BiomeData& biome) const;
};

/// Builds the templates of this file.
void RegisterParticleTemplates();
