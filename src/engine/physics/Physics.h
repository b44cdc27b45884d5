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
  /// The outward direction of the surface at `point`, of length 1; against the ray for one that starts inside.
  Vec3 normal{0, 0, -1};
  float distance = 0;
};

/// A box or a sphere in the world that rays, particles and queries can hit, that can take presses of the pointer, and
/// that can be a trigger. Physics here is only what the game shows: nothing pushes anything else.
///
/// A contact is a pair of colliders that overlap, at least one of them a trigger and at least one on an object with a
/// `Body` (a kinematic one that its owner moves counts). Both colliders of the pair hear of it, each given the other.
/// Boxes lie along the world's axes, whatever their object's turn, except in the point test.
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

  /// A contact began, in the step that found the two overlapping.
  Event<Collider&> OnTriggerEnter;
  /// A contact goes on: every later step while the two still overlap, never in the step it began.
  Event<Collider&> OnTriggerStay;
  /// A contact ended: the two no longer overlap, or one of them was switched off.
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
  /// Moved by its owner instead; its colliders still make contacts with triggers.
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

/// The nearest collider (not trigger) of the layers in `layerMask` that the ray hits; of two at the same distance,
/// the one switched on first.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f, uint32_t layerMask = ~0u);
/// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e6f, uint32_t layerMask = ~0u);

/// Every collider (not trigger) of the layers in `layerMask` that reaches within `radius` of `center`, in the order
/// they were switched on. Each collider counts, so an object with two in range is there twice.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = ~0u);

/// The collider (not trigger) of the layers in `layerMask` whose outline on the screen's plane holds `point`, seen
/// along the view axis (world x and y; depth does not matter): of several, the nearest the camera (lowest z), then
/// the one switched on first. A box is tested in its own space, so a turned one holds what it shows.
Collider* OverlapPoint(Vec2 point, uint32_t layerMask = ~0u);

/// How a pointer position on the screen (pixels, y down) becomes a ray into the world: the main camera sets this.
/// Without it, world colliders get no presses.
void SetPointerRay(std::function<std::optional<Ray>(Vec2 screen)> pointerRay);

}  // namespace Physics
