#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/gfx/Sprite.h"

/// Drops of rain on the lens of the camera it sits on, running slowly down and drying, in up to four layers that each
/// start a new drop every second or so. It lies on the main camera switched off, for the pickaxes that bring rain.
class RainEffect : public ScreenFilter {
 public:
  /// How many of the four layers are drawn: one to four.
  enum class RainType { Single, Double, Triple, Quadruple };

  /// One layer's drop now.
  struct Drop {
    /// Seconds since it landed, and until the next one lands.
    float t = 0, timeLeft = 0;
    /// Where it lies on the normal map: across, and how far it has run down from where it landed (`start`).
    float x = 0, y = 0, start = 0;
    float intensity = 0, acceleration = 0.1f, fadeSpeed = 0;
  };

  RainEffect();

  RainType rainType = RainType::Triple;
  /// Tints the drops.
  Color rainColor = Color::Hex(0x808080);
  /// How wet a drop is when it lands.
  float Intensity = 0.7f;
  float Distortion = 0.6f;
  float reliefEffect = 0.2f;
  /// 0 to 1: the larger, the larger the drops.
  float Size = 0.75f;
  float AccelerationMin = 0.06f, AccelerationMax = 0.2f;
  /// Seconds between the drops of a layer.
  float IntervalMin = 0.6f, IntervalMax = 1.4f;
  float FadeSpeedMin = 0.09f, FadeSpeedMax = 0.09f;
  float InitialVelocity = 0;
  /// Drops sized by a fixed 2.5 rather than by the screen against the normal map.
  bool FitToScreen = false;
  /// The drops' normals; the shared rain map when none is set.
  TexturePtr NormalMap;

  const std::array<Drop, 4>& Layers() const { return layers; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Land(Drop& drop);
  void ShowLayers();

  std::array<Drop, 4> layers;
  TexturePtr overlay;
  Color overlayColor;
};
