#pragma once

#include <string_view>

#include "engine/gfx/ScreenFilter.h"
#include "engine/gfx/Sprite.h"

/// Ice over the whole view: it grows in from the rim for a second, holds, melts away over five and then takes its
/// object with it. Its template is a camera of its own that draws nothing and passes the picture beneath it, all that
/// the world's cameras drew, through the ice; the interface stays clear above it.
class FrostEffect : public ScreenFilter {
 public:
  static constexpr std::string_view TEMPLATE = "Model/Pickaxes/Effects/CopperShardPickaxe/FrostEffect";
  static constexpr double GROW_SECONDS = 1, MELT_AFTER_SECONDS = 3, MELT_SECONDS = 5;

  FrostEffect();

  /// 0 clear to 1 frozen, between `minFrost` and `maxFrost`.
  float FrostAmount = 0;
  float EdgeSharpness = 1;
  float minFrost = 0, maxFrost = 1;
  /// How much of the picture shows through the thickest ice.
  float seethroughness = 0.2f;
  /// How far the ice bends the picture behind it.
  float distortion = 0.1f;
  /// The ice and its slopes.
  TexturePtr Frost, FrostNormals;

  static void RegisterTemplate();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
};
