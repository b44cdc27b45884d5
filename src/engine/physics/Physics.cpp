#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

/// A body's collider inside a trigger. Held weakly: either may be destroyed while they overlap.
struct Overlap {
  Ref<Collider> trigger;
  Ref<Collider> mover;

  bool operator==(const Overlap& other) const { return trigger == other.trigger && mover == other.mover; }
};

struct Simulation {
  Vec3 gravity{0, -9.81f, 0};
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Body>> bodies;
  std::vector<Overlap> overlapping;
  std::function<std::optional<Ray>(Vec2)> pointerRay;
  Ref<Collider> pressed;
};

void Step();
void HandlePointer();

Simulation& TheSimulation() {
  static Simulation& simulation = []() -> Simulation& {
    World::Get().AddSystem(World::Phase::Input, HandlePointer);
    World::Get().AddSystem(World::Phase::Animate, Step);
    return *new Simulation;
  }();
  return simulation;
}

template <class T>
void Forget(std::vector<Ref<T>>& list, const T& item) {
  std::erase_if(list, [&](const Ref<T>& held) { return !held || held.Get() == &item; });
}

/// The world-space box of a collider, ignoring rotation; spheres take their scaled radius.
struct WorldShape {
  Vec3 center;
  Vec3 halfSize;
  float radius;
  bool sphere;
};

WorldShape ShapeOf(const Collider& collider) {
  const Transform& transform = collider.GetTransform();
  const Vec3 scale = glm::abs(transform.LossyScale());
  const Vec3 center = transform.TransformPoint(collider.center);
  if (collider.shape == Collider::Shape::Sphere) {
    const float radius = collider.radius * std::max({scale.x, scale.y, scale.z});
    return {center, Vec3(radius), radius, true};
  }
  return {center, collider.size * scale / 2.0f, 0, false};
}

std::optional<float> RayBox(const Ray& ray, const WorldShape& box) {
  float near = -1e30f, far = 1e30f;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = box.center[axis] - box.halfSize[axis], high = box.center[axis] + box.halfSize[axis];
    if (std::abs(ray.direction[axis]) < 1e-12f) {
      if (ray.origin[axis] < low || ray.origin[axis] > high) return std::nullopt;
      continue;
    }
    float a = (low - ray.origin[axis]) / ray.direction[axis], b = (high - ray.origin[axis]) / ray.direction[axis];
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return std::nullopt;
  }
  if (far < 0) return std::nullopt;
  return std::max(near, 0.0f);
}

std::optional<float> RaySphere(const Ray& ray, const WorldShape& sphere) {
  const Vec3 offset = ray.origin - sphere.center;
  const float a = glm::dot(ray.direction, ray.direction);
  const float b = glm::dot(offset, ray.direction);
  const float c = glm::dot(offset, offset) - sphere.radius * sphere.radius;
  const float discriminant = b * b - a * c;
  if (discriminant < 0 || a == 0) return std::nullopt;
  const float root = std::sqrt(discriminant);
  const float t = (-b - root) / a >= 0 ? (-b - root) / a : (-b + root) / a;
  if (t < 0) return std::nullopt;
  return t;
}

void TrackOverlaps(Simulation& simulation) {
  std::vector<Overlap> now, entered;
  for (const Ref<Body>& body : simulation.bodies) {
    if (!body) continue;
    for (Collider* mover : body->Object().GetComponents<Collider>()) {
      if (!mover->IsActiveAndEnabled()) continue;
      for (const Ref<Collider>& trigger : simulation.colliders) {
        if (!trigger || !trigger->isTrigger || trigger.Get() == mover || !trigger->IsActiveAndEnabled()) continue;
        if (!trigger->Overlaps(*mover)) continue;
        const Overlap overlap{trigger, mover};
        now.push_back(overlap);
        if (std::ranges::find(simulation.overlapping, overlap) == simulation.overlapping.end()) {
          entered.push_back(overlap);
        }
      }
    }
  }
  // A pair whose trigger or mover is gone has nobody left to tell.
  std::vector<Overlap> left;
  for (const Overlap& overlap : simulation.overlapping) {
    if (overlap.trigger && overlap.mover && std::ranges::find(now, overlap) == now.end()) left.push_back(overlap);
  }
  simulation.overlapping = std::move(now);
  for (const Overlap& overlap : entered) {
    if (overlap.trigger && overlap.mover) overlap.trigger->OnTriggerEnter(*overlap.mover);
  }
  for (const Overlap& overlap : left) {
    if (overlap.trigger && overlap.mover) overlap.trigger->OnTriggerExit(*overlap.mover);
  }
}

void Step() {
  Simulation& simulation = TheSimulation();
  const auto dt = static_cast<float>(Time::DeltaTime());
  const std::vector<Ref<Body>> bodies = simulation.bodies;
  for (const Ref<Body>& ref : bodies) {
    Body* body = ref.Get();
    if (!body || body->kinematic || !body->IsActiveAndEnabled()) continue;
    body->velocity += simulation.gravity * body->gravityScale * dt;
    body->velocity *= std::max(0.0f, 1 - body->drag * dt);
    Transform& transform = body->GetTransform();
    transform.SetPosition(transform.Position() + body->velocity * dt);
    if (body->angularVelocity != Vec3(0)) transform.Rotate(body->angularVelocity * dt);
  }
  TrackOverlaps(simulation);
}

/// The pointer of this frame, as the colliders hear it.
PointerPress CurrentPress() {
  const Touch* pointer = Input::Pointer();
  return {.position = Input::PointerPosition(), .finger = pointer ? pointer->id : 0};
}

void HandlePointer() {
  Simulation& simulation = TheSimulation();
  if (!simulation.pointerRay) return;
  if (Input::WasPointerPressed()) {
    simulation.pressed = nullptr;
    const PointerPress press = CurrentPress();
    if (const auto ray = simulation.pointerRay(press.position)) {
      if (const auto hit = Physics::Raycast(*ray)) {
        simulation.pressed = hit->collider;
        hit->collider->OnPointerDown(press);
      }
    }
  }
  if (Input::WasPointerReleased() && simulation.pressed) {
    const Ref<Collider> pressed = std::exchange(simulation.pressed, nullptr);
    const PointerPress release = CurrentPress();
    pressed->OnPointerUp(release);
    if (const auto ray = simulation.pointerRay(release.position); ray && pressed) {
      if (const auto hit = Physics::Raycast(*ray); hit && hit->collider == pressed.Get()) {
        pressed->OnPointerClick(release);
      }
    }
  }
}

}  // namespace

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
  const WorldShape world = ShapeOf(*this);
  const auto t = world.sphere ? RaySphere(ray, world) : RayBox(ray, world);
  if (!t) return std::nullopt;
  const float length = glm::length(ray.direction);
  const float distance = *t * length;
  if (distance > maxDistance) return std::nullopt;
  return RaycastHit{const_cast<Collider*>(this), ray.origin + ray.direction * *t, distance};
}

bool Collider::Overlaps(const Collider& other) const {
  const WorldShape a = ShapeOf(*this), b = ShapeOf(other);
  if (a.sphere && b.sphere) return glm::distance(a.center, b.center) <= a.radius + b.radius;
  if (a.sphere != b.sphere) {
    const WorldShape& sphere = a.sphere ? a : b;
    const WorldShape& box = a.sphere ? b : a;
    const Vec3 nearest = glm::clamp(sphere.center, box.center - box.halfSize, box.center + box.halfSize);
    return glm::distance(nearest, sphere.center) <= sphere.radius;
  }
  return glm::all(glm::lessThanEqual(glm::abs(a.center - b.center), a.halfSize + b.halfSize));
}

void Collider::OnEnable() { TheSimulation().colliders.emplace_back(this); }
void Collider::OnDisable() { Forget(TheSimulation().colliders, *this); }

void Body::OnEnable() { TheSimulation().bodies.emplace_back(this); }
void Body::OnDisable() { Forget(TheSimulation().bodies, *this); }

Vec3 Physics::Gravity() { return TheSimulation().gravity; }
void Physics::SetGravity(Vec3 gravity) { TheSimulation().gravity = gravity; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::vector<std::pair<RaycastHit, size_t>> found;
  for (const Ref<Collider>& collider : TheSimulation().colliders) {
    if (!collider || collider->isTrigger || !collider->IsActiveAndEnabled()) continue;
    if (!(layerMask & (1u << collider->Object().Layer()))) continue;
    if (auto hit = collider->Raycast(ray, maxDistance)) found.emplace_back(*hit, found.size());
  }
  // Nearest first; at equal distances the collider enabled first comes first.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.distance != b.first.distance ? a.first.distance < b.first.distance : a.second < b.second;
  });
  std::vector<RaycastHit> hits;
  for (const auto& [hit, order] : found) hits.push_back(hit);
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

void Physics::SetPointerRay(std::function<std::optional<Ray>(Vec2)> pointerRay) {
  TheSimulation().pointerRay = std::move(pointerRay);
}
