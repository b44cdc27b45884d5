#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/scene/Component.h"

class Collider;

/// A press of the pointer as a collider hears it.
struct PointerPress {
  /// In window pixels, y down: where the finger went down, or where it went up.
  Vec2 position;
  /// The touch's id, new for every press (`Touch::id`).
  int finger = 0;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

/// A box or a sphere in the world that rays can hit, that can take presses of the pointer, and that can be a trigger,
/// noticing bodies that enter and leave it. Physics here is only what the game shows: nothing pushes anything else.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere };

  Shape shape = Shape::Box;
  /// In the object's local space.
  Vec3 center{0};
  Vec3 size{1};
  float radius = 0.5f;
  /// Notices overlaps instead of being hit by presses.
  bool isTrigger = false;

  /// A body's collider came inside this trigger, or left it.
  Event<Collider&> OnTriggerEnter;
  Event<Collider&> OnTriggerExit;
  /// The pointer went down on it, and up again (anywhere); a click is a press and release both on it. Each hears the
  /// press it is about, so that a handler never asks the global input which finger that was.
  Event<const PointerPress&> OnPointerDown;
  Event<const PointerPress&> OnPointerUp;
  Event<const PointerPress&> OnPointerClick;

  /// Where `ray` first meets it, if within `maxDistance`.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
  /// Whether the two overlap, each as its world-space box or sphere.
  bool Overlaps(const Collider& other) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Moves its object ballistically: velocity, spin, gravity and drag. For falling debris and flying rewards.
class Body : public Component {
 public:
  Vec3 velocity{0};
  /// Degrees a second about each local axis.
  Vec3 angularVelocity{0};
  float gravityScale = 1;
  /// The share of its speed lost each second.
  float drag = 0;
  bool kinematic = false;

  void AddImpulse(Vec3 change) { velocity += change; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

namespace Physics {

/// Metres a second squared, downwards by default.
Vec3 Gravity();
void SetGravity(Vec3 gravity);

/// The nearest collider (not trigger) of the layers in `layerMask` that the ray hits.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f, uint32_t layerMask = ~0u);
/// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e6f, uint32_t layerMask = ~0u);

/// How a pointer position on the screen (pixels, y down) becomes a ray into the world: the main camera sets this.
/// Without it, world colliders get no presses.
void SetPointerRay(std::function<std::optional<Ray>(Vec2 screen)> pointerRay);

}  // namespace Physics
