#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Routine.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/SingletonBehaviour.h"
#include "presentation/audio/AudioManager.h"

class BiomeData;
class BlockData;
class CameraComponent;
class RenderImage;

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

/// The blocks that pour out of a chest as it opens: each emitter throws little cubes of one block, painted in the
/// block's break material. The cubes fly on a small stage of their own, far from the wall, which its own camera films
/// into a picture on the chest's scene (`ShowIn`). Each emitter draws its own cubes. One per scene.
class psChest : public Component {
 public:
  static constexpr const char* TEMPLATE = "ParticleSystems/ChestBlocks";
  /// The layer of the stage, which only its camera sees.
  static constexpr int LAYER = 28;
  /// Canvas units of the scene to a unit of the stage.
  static constexpr float UNITS = 100;
  /// The camera's field of view at which the stage's picture matches the scene unit for unit.
  static constexpr float REST_FIELD_OF_VIEW = 60;
  /// The closer view the stage eases in to as the chest's lid flies open.
  static constexpr float OPEN_FIELD_OF_VIEW = 50;

  static inline Ref<psChest> Instance;

  std::vector<Ref<ParticleEmitter>> ChestParticleSystems;
  /// Films the stage.
  Ref<CameraComponent> chestCamera;
  /// Where the blocks leave from; the emitters stand on it.
  Ref<GameObject> mouth;

  /// Gives emitter i the cubes of block i: the block's break mesh, or the stage's own cube when it has none, and the
  /// first of its break materials. A block without a wall look leaves its emitter as it is.
  void SetBlockParticleSystems(const std::vector<const BlockData*>& blocks);
  /// Cubes a second each emitter lets out over its cycle, besides the burst it starts with.
  void emissionRate(int rate);
  /// Starts every emitter's cycle again, from its burst.
  void play();
  /// Lets no more out; those out fly on.
  void stop();
  /// Takes away every cube that is out.
  void clear();

  /// Shows the stage in `image`, which stands for `area` canvas units of the scene, with the blocks leaving from
  /// `from`, in canvas units from the area's centre. The picture is made anew whenever the image's size on the
  /// screen changes.
  void ShowIn(RenderImage& image, Vec2 area, Vec2 from);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// The show of a travel by the kind of the biome it goes to: a sound and a burst of motes in the kind's colour (a
/// flash of the background at low quality), or the kind's own show for mesa, ocean and the moon, and then the change of
/// biome itself. A transition's veil carries one and hands it the travel; a biome with no veil travels by one alone.
class psBiomeChange : public Component {
 public:
  static constexpr const char* TEMPLATE = "ParticleSystems/BiomeChange";
  static constexpr const char* MESA_EFFECT = "Prefabs/Biomes/MesaBiomeEffect";
  static constexpr const char* OCEAN_EFFECT = "Prefabs/Biomes/OceanBiomeEffect";

  Ref<ParticleEmitter> biomePS;
  /// The sounds of arrival by the kind of biome, by name: only the one that plays is made.
  std::string plainBiomeAudioEffect, desertBiomeAudioEffect, snowBiomeAudioEffect, caveBiomeAudioEffect,
      netherBiomeAudioEffect, jungleBiomeAudioEffect, winterBiomeAudioEffect;
  /// Cleared while a kind with a show of its own (mesa, ocean, moon) stands in for the burst.
  bool shouldPlayDefaultParticleSystem = true;

  /// The burst's colour for a biome of that kind; a dark green for every other kind, and for a biome of none.
  static Color StartColorFor(const BiomeData& biome);
  /// Seconds from the end of the delay to the change of biome: half a second, and longer for the shows of mesa and
  /// the moon.
  static float SecondsBeforeChange(const BiomeData& biome);
  /// After `delay` game seconds, sounds and shows `biome`'s kind, then half a second later resets the wall's crack
  /// and travels there. `travel` is the journey to make then, with whatever it was asked to carry (a locked biome
  /// forced open, the options of a visit); without one it is the plain trip to an open biome.
  void changeBiome(const BiomeData& biome, float delay, Callback<> travel = {});
  /// A change is under way and has not travelled yet.
  bool Changing() const { return changing; }

 private:
  Routine ChangeBiome(const BiomeData* biome, float delay, Callback<> travel);
  /// The name of the sound of a biome's kind.
  const std::string& ClipFor(const BiomeData& biome) const;
  /// Lets the motes fly on their own once the object that carried the burst goes.
  void SetMotesFree();

  bool changing = false;
};

/// Builds the templates of this file.
void RegisterParticleTemplates();
