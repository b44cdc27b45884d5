#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

class RenderTarget;

/// A texture that a material samples: pixels in memory, or what a camera drew into a render target.
using TextureSource = std::variant<std::monostate, TexturePtr, std::shared_ptr<RenderTarget>>;

/// The value of one material property.
using MaterialValue = std::variant<float, Color, Vec4, TextureSource>;

/// How a shader's output meets what is already drawn.
enum class Blend { Opaque, Alpha, Additive };

/// One of the built-in shaders, which are known by name:
///
///     "Unlit"                 mainTexture x color x vertex colour, opaque; "Unlit/Transparent" blends
///     "Lit"                   the same, lit by the draw's one light and its ambient
///     "Lit/Glow"              "Lit" giving off light of its own: its colour x `_MKGlowTexColor` x
///                             `_MKGlowTexStrength` is added, unlit; a strength of 0 draws as "Lit"
///     "Shaded/Glow"           "Lit/Glow" untouched by the draw's light: faces turned to the camera show their own
///                             colours and faces turned aside darken, for a picture that must look as it does flat
///     "Glow"                  light round something that glows: adds `_MKGlowTexColor` where `mainTexture` has alpha,
///                             as much as the alpha x `_MKGlowTexStrength`; nothing at a strength of 0
///     "Sprite"                mainTexture x the sprite's tint, blended
///     "Particles/Alpha"       blended; "Particles/Additive" adds light
///     "Line"                  vertex colour, blended
///     "Custom/WavySprite"     `_MainTex` x color on a mesh swayed by a sine wave (`_WaveDirection` 0 sideways, 1 up
///                             and down; `_WaveFrequency`, `_WaveForce` in world units, `_WaveSpeed` in waves a
///                             second of `time`), held still along `_StaticSide` (0 none, 1 top, 2 right, 3 bottom,
///                             4 left); blended
///     "Filter/ColorGrade"     full-view passes over `source`: brightness, contrast, saturation, tint
///     "Filter/Vignette"       darkens the edges towards `color`
///     "Filter/Grayscale"      `amount` of grey, faded from the top by `rampOffset`
///     "Filter/Glitch"         bands jump sideways and colours slip apart, by `intensity`
///     "Filter/Paper"          a pencil drawing in `inkColor` on `paperColor`, mixed in by `strength`
///     "Filter/TVStatic"       snow, scan lines and a rolling bar, `amount` of snow
///     "Filter/FilmNoise"      sepia, grain, flicker and scratches of old film, by `amount`
///     "Filter/AuraVision"     a dim grey world whose outlines glow in `auraColor`, by `amount`
///     "Filter/BrokenGlass"    shards and seams round the point `impact` (uv in x, y), as strong as `bigCrack`
///     "Filter/Suction"        pulls and twists the picture into `center` (uv), by `strength`
///     "Filter/BlackHole"      a black disc of radius `size` (of the view's height) at `center`, bending light round it
///     "Filter/Wipe"           a slanted edge in `edgeColor` sweeps across from the left as `progress` goes from 0
///                             to 1, leaving the picture of `other` (another camera's target) behind it
///     "Filter/Underwater"     one blur pass along `offsets`, rippled and faded by `_UnderwaterColorFade` to
///                             `_DepthColor`; run it across and then down
///     "Filter/Frost"          ice creeping in from the edges as `_BlendAmount` goes from 0 to 1: `_BlendTex` is the
///                             ice (its alpha how thick it lies), `_BumpMap` its normals, which bend the picture
///                             behind it by `_Distortion`; `_EdgeSharpness` hardens the ice's front and
///                             `_SeeThroughness` lets that much of the picture through the thickest ice
///     "Filter/Rain"           drops on the lens from the normal map `_NormalTex` (alpha: how wet), in layers n = 1
///                             to 4 each at `_NormalOffsetScale`n (uv offset x, y; scale z, w) and `_Intensity`n;
///                             `_Pass` 0 to 3 draws the first one to four layers. The drops bend the picture by
///                             `_Distortion` (negative turns it over inside a drop, as a real drop does), shade it by
///                             `_Relief` and tint it with `_OverlayTex`
///     "Filter/Pixelate"       the picture at `cells` (x across, y down) big square pixels; below 1 cell it passes
///                             unchanged
///     "Filter/Psycho"         colours that cycle through every hue over a wavering picture, by `amount`
///     "Filter/Drost"          the picture nested in itself ever smaller towards `center`, turning and falling inward,
///                             by `amount`
///     "Filter/Artefact"       a picture broken into blocks, some stuck and some astray, in few colours, by `amount`
///
/// The filters after the grayscale one move with `time` in seconds, which `ScreenFilter` advances. The three
/// distortions show at their defaults; a `bigCrack`, `strength` or `size` of 0 leaves the picture as it is, and so do
/// frost at a `_BlendAmount` of 0, rain at intensities of 0 and the three of the beast at an `amount` of 0.
///
/// `textureTransform` is (offset x, offset y, scale x, scale y) for the uvs of `mainTexture`.
struct ShaderInfo {
  std::string_view name;
  Blend blend = Blend::Opaque;
  /// Filters read the image drawn so far from the texture `source` and cover the whole view.
  bool isFilter = false;
  /// Every property the shader reads, with the value it has when a material does not set it.
  std::vector<std::pair<std::string_view, MaterialValue>> properties;
};

/// Null for an unknown name.
const ShaderInfo* FindShader(std::string_view name);
std::span<const ShaderInfo> BuiltInShaders();

/// A shader and the values of its named properties. Many renderers may share one material: a change to it shows on all
/// of them. To change one alone, give it its own copy (see `MaterialSlot`).
class Material {
 public:
  /// Throws `std::invalid_argument` for a shader that does not exist.
  explicit Material(std::string_view shader);

  const ShaderInfo& Shader() const { return *shader; }
  std::string_view ShaderName() const { return shader->name; }

  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetColor(std::string_view name, Color value) { Set(name, value); }
  void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
  void SetTexture(std::string_view name, TextureSource value) { Set(name, std::move(value)); }
  void Set(std::string_view name, MaterialValue value);

  /// The material's value, else the shader's default, else zero, white or none. A value of another type counts as
  /// not set.
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  TextureSource GetTexture(std::string_view name) const;
  /// True when the material itself sets the property.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  /// What the material sets, in the order first set.
  const std::vector<std::pair<std::string, MaterialValue>>& Properties() const { return properties; }

  /// Goes up with every change.
  int Revision() const { return revision; }

  /// True when drawing with it leaves the picture as it was, as a glow of strength 0 does, so that the renderer can
  /// leave it out. The software renderer pays for every pixel a layer covers, seen or not.
  bool ShowsNothing() const;

 private:
  const MaterialValue* Find(std::string_view name) const;
  template <class T>
  T Lookup(std::string_view name, T fallback) const;

  const ShaderInfo* shader;
  std::vector<std::pair<std::string, MaterialValue>> properties;
  int revision = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

/// A renderer's hold on its material: the shared one until somebody asks for `Instance`, which gives this holder a
/// copy of its own on first use, so that later changes touch nobody else.
class MaterialSlot {
 public:
  MaterialSlot() = default;
  MaterialSlot(MaterialPtr shared) : current(std::move(shared)) {}

  /// What is drawn: the own copy once there is one.
  const MaterialPtr& Current() const { return current; }
  /// Puts a shared material back in place of any own copy.
  void SetShared(MaterialPtr shared) {
    current = std::move(shared);
    owned = false;
  }
  /// Throws `std::logic_error` when there is no material to copy.
  Material& Instance();
  bool HasInstance() const { return owned; }

 private:
  MaterialPtr current;
  bool owned = false;
};
