#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class GameObject;

/// Pops the picks of every hit as a number over the wall ("+3"): it rises from where the pickaxe strikes and fades out.
/// A critical hit pops larger and in the warning colour. Lives on a canvas of its own in the main scene.
class TapNumbers : public Component {
 public:
  /// Seconds a number stays on screen, and canvas units it rises meanwhile.
  static constexpr double Seconds = 0.8;
  static constexpr float Rise = 120;
  /// The world point numbers rise from, and how far (in canvas units) each may land from it, so that fast taps do
  /// not pile up on one spot.
  static constexpr Vec3 Origin{0.3f, 1.4f, 0};
  static constexpr float Scatter = 70;

  /// Shows `text` as it stands rising from the world point `where`.
  GameObject& Pop(const std::string& text, bool critical, Vec3 where);
  /// The numbers on screen now.
  int Showing() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHit(double picks, std::string text, bool critical, double damage);
};
