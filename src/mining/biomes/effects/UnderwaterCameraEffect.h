#pragma once

#include "engine/core/Color.h"
#include "engine/gfx/ScreenFilter.h"

/// Sinks what its camera sees under water: every image is blurred across and then down, rippled and faded towards
/// the deep's blue. Like any screen filter it shows while enabled, on the camera of its own object.
class UnderwaterCameraEffect : public ScreenFilter {
 public:
  UnderwaterCameraEffect();

  /// How far the image fades towards `m_BlendColor`, 0 to 1.
  float m_UnderwaterColorFade = 0.125f;
  Color m_BlendColor{0.086f, 0.216f, 0.714f, 1};

 protected:
  void Update() override;
};
