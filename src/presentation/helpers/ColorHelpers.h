#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

class Image;
class Label;
class RawImage;
class MeshRenderer;
class SpriteRenderer;

// Components that recolour, flash and animate materials and sprites, for templates and animation events. All run in
// game time; those that change a shared material put its value back when destroyed.

/// How long a flash shows its colour, in seconds.
inline constexpr double flashSeconds = 0.05;

/// Paints `flash` with `paint`, then `rest` after a flash's length, unless `owner` is destroyed first. `running`
/// counts the flashes of one owner that have not ended.
void Flash(Component& owner, Callback<Color> paint, Color flash, Color rest, int& running);

/// Flashes a sprite in `NewColor` and back to `DefaultColor`; a flash asked for while one shows is dropped.
class SpriteColorHelper : public Component {
 public:
  Color NewColor = Color::White;
  Color DefaultColor = Color::White;
  Ref<SpriteRenderer> SpriteRendererToChange;

  void ChangeColorForFrame();

 private:
  void Paint(Color color);

  int flashing = 0;
};

/// Recolours a material (`MaterialChange`) or a renderer's own copy of it (`RendererChange`), for good or for a flash.
class MaterialColorHelper : public Component {
 public:
  enum class ColorMode { MaterialChange, RendererChange };

  ColorMode CurrentColorMode = ColorMode::MaterialChange;
  MaterialPtr StandardMaterial;
  Ref<MeshRenderer> MeshRendererInstance;
  Color NewColor = Color::White;
  Color DefaultColor = Color::White;
  std::vector<Color> NewColorArray;

  /// The material it colours: the renderer's own copy, made once, in `RendererChange`.
  MaterialPtr GetMaterialUsed();
  /// A flash of `NewColor`, dropped while another flash shows.
  /// Nothing in the game calls it yet.
  void ChangeColorForFrame();
  /// A flash of that colour of `NewColorArray`, even over another; nothing for an index outside it.
  /// Nothing in the game calls it yet.
  void ChangeColorForFrame(int colorIndex);
  /// Nothing in the game calls it yet.
  void ChangeColorToNew();
  void ChangeColorToDefault();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Paint(Color color);

  int flashing = 0;
  std::optional<Color> startColor;
  bool destroyed = false;
};

/// Scrolls a material's main texture by `OffsetRate` texture widths a second; back to no offset when reset or
/// destroyed.
class MaterialOffsetHelper : public Component {
 public:
  Vec2 OffsetRate{0};
  MaterialPtr MaterialToUse;

  /// Nothing in the game calls it yet.
  void SetMaterial(MaterialPtr materialToSet) { MaterialToUse = std::move(materialToSet); }
  void SetOffset(MaterialPtr materialToUse, Vec2 offsetRate);
  void ResetOffset();

 protected:
  void Update() override;
  void OnDestroy() override { ResetOffset(); }
};

/// Changes a material's main texture, for good or for a moment: the authored material, or the own copy that a
/// `MaterialColorHelper` colours. The texture it started with comes back when it goes.
class MaterialTextureHelper : public Component {
 public:
  enum class Mode { SharedMaterial = 0, InstanceMaterial = 1 };
  Mode CurrentMode = Mode::SharedMaterial;
  Ref<MaterialColorHelper> MaterialColorHelperInstance;
  MaterialPtr MaterialToChangeTexture;
  /// Game seconds of a timed change.
  float DelayInSeconds = 0.5f;
  std::vector<TexturePtr> TexturesToUse;

  /// Stops a timed change first.
  void ChangeTextureOfMaterial(const TexturePtr& textureToUse);
  void ChangeTextureOfMaterialRandom();
  /// Ignored while a timed change runs.
  void ChangeTextureOfMaterialForDefinedSeconds(const TexturePtr& textureToUse);
  void ChangeTextureOfMaterialForFrame(const TexturePtr& textureToUse);
  /// A random one of the list for `DelayInSeconds`, even while another runs; the argument is not used.
  void ChangeTextureOfMaterialForSecondsRandom(float seconds);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ShowFor(TexturePtr texture, double seconds);
  void SetTexture(const TexturePtr& texture);
  const TexturePtr* RandomTexture() const;

  TextureSource startingTexture;
  bool changing = false;
};

/// Scrolls a raw image's picture by `OffsetRate` of its width and height a second.
class RawImageOffsetHelper : public Component {
 public:
  Ref<RawImage> rawImage;
  Vec2 OffsetRate{0};

 protected:
  void Update() override;
};

/// Fades its object's sprite to an alpha of 0.6 over a second and back, for ever, from when it starts.
class FadeSpriteHelper : public Component {
 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Gives a renderer another shared material.
class MaterialChangeHelper : public Component {
 public:
  MaterialPtr materialToUse;
  Ref<MeshRenderer> meshRenderer;

  void SwapMaterial();
};

/// Blends a material's colour property through `ColorsToTweenThrough`, `ColorChangeRate` seconds from one to the next,
/// round and round. Needs at least one colour.
class ColorOverTimeMaterial : public Component {
 public:
  std::vector<Color> ColorsToTweenThrough;
  MaterialPtr MaterialInstance;
  float ColorChangeRate = 2;
  std::string MaterialColorString = "color";

  void ResetColorMaterial();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { ResetColorMaterial(); }

 private:
  size_t current = 0, next = 0;
  float timer = 0;
  std::optional<Color> remembered;
};

/// Runs a material's number property from `MaterialMinMax.x` to `.y` and back, `MaterialPropertyRateOfChange` of the
/// way a second.
class ValueOverTimeMaterial : public Component {
 public:
  MaterialPtr MaterialToModify;
  std::string MaterialPropertyString;
  float MaterialPropertyRateOfChange = 0;
  Vec2 MaterialMinMax{0, 1};

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float t = 0;
  std::optional<float> remembered;
};

/// Breathes a text's colour from `startColor` to `endColor` over `rate` seconds, holds it as long again, and back.
class ColorOverTime : public Component {
 public:
  Color startColor = Color::White, endColor = Color::White;
  float rate = 1;
  Ref<Label> textComponent;

  /// The blend, 0..1, at a moment of game time.
  static float Blend(double now, float rate);

 protected:
  void Update() override;
};

/// Shows a row of sprites one after another, `RateOfCycle` seconds apart, on a sprite and on an interface image by
/// turns when both are set.
class SpriteCycleHelper : public Component {
 public:
  Ref<SpriteRenderer> SpriteRendererToUse;
  Ref<Image> ImageToUse;
  std::vector<SpritePtr> SpriteArray;
  float RateOfCycle = 0.1f;

 protected:
  void Update() override;

 private:
  void ShowNext(const std::function<void(const SpritePtr&)>& show);
  double nextActionTime = 0;
  size_t position = 0;
};

/// Plays sprites as frames of an animation, on its own or a frame at a time when told.
class SpriteRendererCycleHelper : public Component {
 public:
  std::vector<SpritePtr> SpriteArray;
  Ref<SpriteRenderer> SpriteRendererToUse;
  /// `IncrementSprite` starts over after the last frame.
  bool ShouldCycle = true;
  /// Plays by itself from the start.
  bool ShouldContinuouslyCycle = false;
  float FramesPerSecond = 12;

  void IncrementSprite();
  size_t Position() const { return position; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(size_t index);
  bool playing = false;
  double secondsPerFrame = 0, nextFrameTime = 0;
  size_t position = 0;
};
