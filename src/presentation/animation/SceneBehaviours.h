#pragma once

#include "engine/core/Tracked.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

/// Sets the biome's or the pickaxe's gravity as it starts.
/// Nothing in the game uses it yet.
class GravityModifier : public Component {
 public:
  bool IsBiomeGravity = true;
  float GravityModifierValue = 9.8f;

 protected:
  void Start() override;
};

/// Opens the dark-void intro on the interface camera, for animations and controls.
/// Nothing in the game uses it yet.
class DarkMatterEffectHelper : public Component {
 public:
  void StartEffect();
};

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

/// Nothing in the game uses it yet.
class RainController : public WeatherController {
 protected:
  void MakeStormy(ParticleSettings& settings) const override;
};

/// Nothing in the game uses it yet.
class SnowController : public WeatherController {
 protected:
  void MakeStormy(ParticleSettings& settings) const override;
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
