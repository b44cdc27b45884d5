#pragma once

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/AudioManager.h"

/// Sets the biome's or the pickaxe's gravity as it starts: the moon's, the sea's and mars's effects carry one.
class GravityModifier : public Component {
 public:
  bool IsBiomeGravity = true;
  float GravityModifierValue = 9.8f;

 protected:
  void Start() override;
};

/// Opens the dark-void intro on the interface camera, for animations and controls.
class DarkMatterEffectHelper : public Component {
 public:
  /// The intro's clip, on the interface camera's animator.
  static constexpr const char* INTRO_CLIP = "DarkVoidIntro";

  void StartEffect();
  /// Gives the interface camera the intro: a dark veil over the world, under the menus, that rises and lifts again.
  static void AddIntroTo(GameObject& uiCamera);
};

/// A scripted glimpse of the lair's master, drawn over everything: the light goes down, a sound rises out of the dark,
/// and a while later a tall figure slides up from below the screen, flickers between shadow and light, and slides
/// away again when tapped. The light comes back when it goes.
class VexmoorTeaser : public Component {
 public:
  static constexpr const char* TEMPLATE = "Biomes/VexmoorLair/Teaser";

  AudioClipPtr SFX_ParticleSystemEntrance, SFX_VexmoorDramatic;
  /// How fast the light goes down: the share of what is left that goes in a second.
  float fadeSpeed = 1;
  /// The figure as a shadow, and lit.
  SpritePtr VexmoorBlackTexture, VexmoorRegularTexture;
  /// Raised once the figure has been tapped away.
  Event<> OnFigureGone;

  /// Takes the teaser away, light and all.
  void RestoreAndThenDestroyThis();

  /// Where the figure is drawn, in window pixels from the top left; what it shows.
  const Rect& FigureRect() const { return rectPos; }
  const SpritePtr& ActiveTexture() const { return activeTexture; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;

 private:
  using Step = void (VexmoorTeaser::*)();

  void DimLight();
  void IntroParticleSystem();
  void IntroVexmoor();
  void AnimateVexmoorIn();
  void FlashVexmoor();
  void ButtonVexmoor();
  void AnimateVexmoorOut();
  void FadeInText();
  Routine WaitThenExecute(double seconds, Step step);
  void Slide(Vec2 to, double seconds);
  void RestoreLight() const;

  /// The brightness it dims towards.
  float lowIntensity = 0;
  /// The brightness it found, which comes back when it goes.
  float restIntensity = 1;
  Step State = nullptr;
  Step GUIState = nullptr;
  float cWidth = 0, cHeight = 0;
  Rect rectPos;
  Vec2 restDes{0};
  SpritePtr activeTexture;
};

/// Builds the lair's teaser: the figure, its sounds and the way it goes once tapped away.
void BuildVexmoorTeaser(GameObject& root);

/// How hard it rains or snows: particles a second, from a drizzle to a storm; `Custom` keeps the emitter as set.
enum class WeatherIntensity {
  VeryLight = 0,
  Light = 1,
  Moderate = 2,
  Heavy = 3,
  VeryHeavy = 4,
  Stormy = 5,
  Custom = 6
};

/// Rain or snow over the wall, already falling when it starts. A storm also drives it sideways and lets it live long
/// enough to cross the view.
class WeatherController : public Component {
 public:
  Ref<ParticleEmitter> particles;
  WeatherIntensity RainIntensity = WeatherIntensity::Moderate;

  /// Particles a second for an intensity; none for `Custom`.
  static float EmissionRate(WeatherIntensity intensity);

 protected:
  void Start() override;
  /// Sideways drift and life of a storm's particles.
  virtual void MakeStormy(ParticleSettings& settings) const = 0;
};

class RainController : public WeatherController {
 protected:
  void MakeStormy(ParticleSettings& settings) const override;
};

class SnowController : public WeatherController {
 protected:
  void MakeStormy(ParticleSettings& settings) const override;
};

/// Splashes where the drops of the emitter on its object land: a drop that meets a collider on the ground layer
/// throws the ground splash there, one that meets the water layer the water splash; drops that meet anything else
/// splash not. Drops that landed before it started are not heard of.
class ParticleCollisionProcess : public Component {
 public:
  /// The layers named "ground" and "water" (the one the sea's surface lies on).
  static constexpr int GroundLayer = 9;
  static constexpr int WaterLayer = 4;

 protected:
  void Start() override;
  void OnDestroy() override;
  virtual const Ref<ParticleEmitter>& WaterSplash() const = 0;
  virtual const Ref<ParticleEmitter>& GroundSplash() const = 0;

 private:
  void Landed(const ParticleContact& contact);

  Ref<ParticleEmitter> particle1;
};

/// Rain that splashes where it lands.
class RainParticleCollisionProcess : public ParticleCollisionProcess {
 public:
  Ref<ParticleEmitter> RainWaterSplash, RainGroundSplash;

 protected:
  const Ref<ParticleEmitter>& WaterSplash() const override { return RainWaterSplash; }
  const Ref<ParticleEmitter>& GroundSplash() const override { return RainGroundSplash; }
};

/// Snow that puffs where it lands.
class SnowParticleCollisionProcess : public ParticleCollisionProcess {
 public:
  Ref<ParticleEmitter> SnowWaterSplash, SnowGroundSplash;

 protected:
  const Ref<ParticleEmitter>& WaterSplash() const override { return SnowWaterSplash; }
  const Ref<ParticleEmitter>& GroundSplash() const override { return SnowGroundSplash; }
};

/// A picture on a grid mesh that sways like a liquid: the water of the bucket as it pours. The wave is the
/// "Custom/WavySprite" shader's; this keeps the mesh, its own material and the shader's settings in step with the
/// fields whenever one of them changes. Needs a `MeshRenderer` on its object.
class WavySprite : public Component {
 public:
  enum class waveDirections { Vertical = 0, Horizontal = 1 };
  enum class objSides { Top = 0, Right = 1, Bottom = 2, Left = 3, None = 4 };

  /// The latest made; the bucket stretches it as the liquid goes down.
  static inline Ref<WavySprite> Instance;

  TexturePtr texture;
  /// Inner grid columns and rows.
  int divisionsX = 10, divisionsY = 10;
  waveDirections waveDirection = waveDirections::Vertical;
  /// The side that does not move.
  objSides staticSide = objSides::Bottom;
  float waveFrequency = 10, waveForce = 0.03f, waveSpeed = 1;
  /// Switched on at the end of the frame the sprite is enabled in.
  Ref<RendererComponent> meshToShow;

  const MeshPtr& GetMesh() const { return mesh; }
  const MaterialPtr& GetMaterial() const { return mat; }
  /// The mesh's size: 1 along the picture's longer side, in proportion along the other.
  Vec2 MeshSize() const { return {meshWidth, meshHeight}; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// What the mesh and the material were last made from.
  struct Applied {
    TexturePtr texture;
    int divisionsX = -1, divisionsY = -1;
    std::optional<waveDirections> waveDirection;
    std::optional<objSides> staticSide;
    float waveFrequency = -1, waveForce = -1, waveSpeed = -1;
    int orderInLayer = 0;
  };

  void SetMeshAndMaterial();
  void GenerateMesh();
  void ApplyChanges();
  Routine ShowMeshAtEndOfFrame();

  Ref<MeshRenderer> mr;
  MaterialPtr mat;
  MeshPtr mesh;
  float meshWidth = 1, meshHeight = 1;
  int orderInLayer = 0;
  Applied applied;
  float seconds = 0;
};
