#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/scene/Component.h"

class CameraComponent;

/// A screen filter on a camera: while this component is enabled and its object active, every image the camera on the
/// same object draws goes through the filter's passes before it is shown. Disabling it takes the filter off;
/// enabling it again puts it back after the camera's other filters. Without a camera on its object it does nothing.
///
/// Each frame it advances the passes' `time` by the frame's game time, so that noise and ripples move and stand still
/// when the game is paused.
///
///     auto& glass = camera.Object().AddComponent<ScreenFilter>("Filter/BrokenGlass");
///     glass.Pass().SetFloat("bigCrack", 1);
class ScreenFilter : public Component {
 public:
  /// `passes` copies of the shader's material, applied one after the other. Throws `std::invalid_argument` for a
  /// shader that does not exist or is no filter.
  explicit ScreenFilter(std::string_view shader, int passes = 1);

  /// The material of one pass, to set its properties.
  Material& Pass(int index = 0) const;
  int PassCount() const { return static_cast<int>(passes.size()); }
  /// Sets a number on every pass.
  void SetFloat(std::string_view name, float value);

  /// Whether the camera draws through this filter now.
  bool IsShowing() const { return static_cast<bool>(camera); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<MaterialPtr> passes;
  /// The camera whose filter list holds the passes now.
  Ref<CameraComponent> camera;
  double seconds = 0;
};
