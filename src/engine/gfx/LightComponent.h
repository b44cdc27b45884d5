#pragma once

#include <string_view>

#include "engine/gfx/Light.h"
#include "engine/scene/Component.h"

/// The light of the scene, placed by its object: a directional light shines along the object's forward (+z), a point
/// light from its position. A draw has one light: each camera takes the first enabled light whose object's layer it
/// draws; without one, the draw list's default light applies.
class LightComponent : public Component {
 public:
  /// The name of the scene's one light, by which the game's lighting effects find it.
  static constexpr std::string_view mainName = "MainLight";

  /// The light's settings; direction and position are taken from the transform at every draw.
  Lighting& Settings() { return lighting; }
  const Lighting& Settings() const { return lighting; }
  /// The settings, placed by the transform.
  Lighting Placed() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Lighting lighting;
};
