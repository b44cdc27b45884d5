#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

/// Two colliders in contact. Held weakly: either may be destroyed while they overlap. The order does not matter.
struct Contact {
  Ref<Collider> a;
  Ref<Collider> b;

  bool operator==(const Contact& other) const {
    return (a == other.a && b == other.b) || (a == other.b && b == other.a);
  }
  bool Live() const { return a && b; }
};

/// The turn that a step of some Euler angles makes, kept for the next step: a body spins by the same angles frame
/// after frame, and working the turn out again was near half of its step.
struct Turn {
  Vec3 degrees{0};
  Quat turn{1, 0, 0, 0};
  bool known = false;

  const Quat& Of(Vec3 step) {
    // Compared bit for bit: a turn of -0 degrees is not quite the turn of 0.
    if (!known || std::memcmp(&step, &degrees, sizeof(Vec3)) != 0) {
      degrees = step;
      turn = FromEuler(step);
      known = true;
    }
    return turn;
  }
};

struct Simulation {
  Vec3 gravity{0, -9.81f, 0};
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Body>> bodies;
  /// Bodies switched off since the last step, still in `bodies` until it takes them out: a burst's cubes go off by
  /// the hundred, and taking each out of the list at once went through the whole list each time.
  std::unordered_set<const Body*> leaving;
  /// One a place in `bodies`, whichever body stands there.
  std::vector<Turn> turns;
  /// The bodies a step moves, as they stood when it began (none where one is gone); kept from step to step so that
  /// its room is not sought again every frame. Moving a body runs nothing that could destroy one.
  std::vector<Body*> stepping;
  std::vector<Contact> contacts;
  /// The objects that hold a switched-on collider, in address order, worked out again after a collider is switched
  /// on or off: most bodies (a burst's cubes) hold none, and looking through their components every step was a
  /// good part of the step.
  std::vector<const GameObject*> colliding;
  bool collidingKnown = false;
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

/// Where along a ray it first meets a shape (in multiples of the ray's direction), and the surface's normal there.
struct Meeting {
  float t;
  Vec3 normal;
};

/// A ray that starts inside a shape meets it at once, facing back along the ray.
Meeting Inside(const Ray& ray) { return {0, -glm::normalize(ray.direction)}; }

std::optional<Meeting> RayBox(const Ray& ray, const WorldShape& box) {
  float near = -1e30f, far = 1e30f;
  int nearAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = box.center[axis] - box.halfSize[axis], high = box.center[axis] + box.halfSize[axis];
    if (std::abs(ray.direction[axis]) < 1e-12f) {
      if (ray.origin[axis] < low || ray.origin[axis] > high) return std::nullopt;
      continue;
    }
    float a = (low - ray.origin[axis]) / ray.direction[axis], b = (high - ray.origin[axis]) / ray.direction[axis];
    if (a > b) std::swap(a, b);
    if (a > near) {
      near = a;
      nearAxis = axis;
    }
    far = std::min(far, b);
    if (near > far) return std::nullopt;
  }
  if (far < 0) return std::nullopt;
  if (near <= 0 || nearAxis < 0) return Inside(ray);
  Vec3 normal(0);
  normal[nearAxis] = ray.direction[nearAxis] > 0 ? -1.0f : 1.0f;
  return Meeting{near, normal};
}

std::optional<Meeting> RaySphere(const Ray& ray, const WorldShape& sphere) {
  const Vec3 offset = ray.origin - sphere.center;
  const float a = glm::dot(ray.direction, ray.direction);
  const float b = glm::dot(offset, ray.direction);
  const float c = glm::dot(offset, offset) - sphere.radius * sphere.radius;
  const float discriminant = b * b - a * c;
  if (discriminant < 0 || a == 0) return std::nullopt;
  const float root = std::sqrt(discriminant);
  if ((-b + root) / a < 0) return std::nullopt;
  const float t = (-b - root) / a;
  if (t <= 0) return Inside(ray);
  return Meeting{t, glm::normalize(ray.origin + ray.direction * t - sphere.center)};
}

/// Whether `collider` takes part in queries of `layerMask`: switched on, no trigger, on one of the layers.
bool Queried(const Collider& collider, uint32_t layerMask) {
  return !collider.isTrigger && collider.IsActiveAndEnabled() && (layerMask & (1u << collider.Object().Layer()));
}

/// Both ends hear, each of the other. A handler may destroy or switch off either, so each end is checked again.
void Tell(const Contact& contact, Event<Collider&> Collider::* event) {
  if (contact.Live()) (contact.a.Get()->*event)(*contact.b);
  if (contact.Live()) (contact.b.Get()->*event)(*contact.a);
}

void TrackContacts(Simulation& simulation) {
  std::vector<Contact> now;
  // Only a trigger makes a contact, and every live collider, a body's own among them, is in the list.
  const bool anyTrigger = std::ranges::any_of(simulation.colliders, [](const Ref<Collider>& collider) {
    return collider && collider->isTrigger && collider->IsActiveAndEnabled();
  });
  if (anyTrigger && !simulation.collidingKnown) {
    simulation.colliding.clear();
    for (const Ref<Collider>& collider : simulation.colliders) {
      if (collider) simulation.colliding.push_back(&collider->Object());
    }
    std::ranges::sort(simulation.colliding);
    simulation.collidingKnown = true;
  }
  if (anyTrigger) {
    for (const Ref<Body>& body : simulation.bodies) {
      if (!body || !body->IsActiveAndEnabled()) continue;
      if (!std::ranges::binary_search(simulation.colliding, &body->Object())) continue;
      // The body's own colliders, read in place.
      for (const auto& component : body->Object().Components()) {
        Collider* mover = ComponentCast<Collider>(component.get());
        if (!mover || !mover->IsActiveAndEnabled()) continue;
        for (const Ref<Collider>& other : simulation.colliders) {
          if (!other || !(mover->isTrigger || other->isTrigger)) continue;
          if (&other->Object() == &body->Object() || !other->IsActiveAndEnabled()) continue;
          if (!mover->Overlaps(*other)) continue;
          const Contact contact{other, mover};
          // Two bodies find their contact twice.
          if (std::ranges::find(now, contact) == now.end()) now.push_back(contact);
        }
      }
    }
  }
  std::vector<Contact> entered, stayed, left;
  for (const Contact& contact : now) {
    const bool known = std::ranges::find(simulation.contacts, contact) != simulation.contacts.end();
    (known ? stayed : entered).push_back(contact);
  }
  // A pair whose collider is gone has nobody left to tell.
  for (const Contact& contact : simulation.contacts) {
    if (contact.Live() && std::ranges::find(now, contact) == now.end()) left.push_back(contact);
  }
  simulation.contacts = std::move(now);
  for (const Contact& contact : entered) Tell(contact, &Collider::OnTriggerEnter);
  for (const Contact& contact : stayed) Tell(contact, &Collider::OnTriggerStay);
  for (const Contact& contact : left) Tell(contact, &Collider::OnTriggerExit);
}

/// `IsActiveAndEnabled`, read in place: the step asks it of every body on every frame.
bool Moves(const Body& body) { return body.Enabled() && !body.IsDoomed() && body.Object().ActiveInHierarchy(); }

void Step() {
  Simulation& simulation = TheSimulation();
  if (!simulation.leaving.empty()) {
    std::erase_if(simulation.bodies,
                  [&](const Ref<Body>& held) { return !held || simulation.leaving.contains(held.Get()); });
    simulation.leaving.clear();
  }
  const auto dt = static_cast<float>(Time::DeltaTime());
  std::vector<Body*>& bodies = simulation.stepping;
  bodies.clear();
  for (const Ref<Body>& held : simulation.bodies) bodies.push_back(held.Get());
  if (simulation.turns.size() < bodies.size()) simulation.turns.resize(bodies.size());
  // The bodies (a burst's cubes by the hundred) lie apart in memory, and the step reads each, its object and its
  // transform: the next ones are asked for ahead, so that each comes in while the one before is being moved.
  constexpr size_t AHEAD = 4;
  for (size_t place = 0; place < bodies.size(); ++place) {
    if (place + AHEAD < bodies.size()) __builtin_prefetch(bodies[place + AHEAD]);
    if (place + AHEAD / 2 < bodies.size()) {
      if (const Body* soon = bodies[place + AHEAD / 2]) {
        __builtin_prefetch(&soon->Object());
        __builtin_prefetch(&soon->GetTransform());
      }
    }
    Body* body = bodies[place];
    if (!body || body->kinematic || !Moves(*body)) continue;
    body->velocity += simulation.gravity * body->gravityScale * dt;
    body->velocity *= std::max(0.0f, 1 - body->drag * dt);
    Transform& transform = body->GetTransform();
    transform.MoveBy(body->velocity * dt);
    if (body->angularVelocity != Vec3(0)) {
      // As `Transform::Rotate` turns it.
      transform.SetLocalRotation(transform.LocalRotation() * simulation.turns[place].Of(body->angularVelocity * dt));
    }
  }
  TrackContacts(simulation);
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
  const auto meeting = world.sphere ? RaySphere(ray, world) : RayBox(ray, world);
  if (!meeting) return std::nullopt;
  const float distance = meeting->t * glm::length(ray.direction);
  if (distance > maxDistance) return std::nullopt;
  return RaycastHit{const_cast<Collider*>(this), ray.origin + ray.direction * meeting->t, meeting->normal, distance};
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

void Collider::OnEnable() {
  Simulation& simulation = TheSimulation();
  simulation.colliders.emplace_back(this);
  simulation.collidingKnown = false;
}
void Collider::OnDisable() {
  Simulation& simulation = TheSimulation();
  Forget(simulation.colliders, *this);
  simulation.collidingKnown = false;
}

void Body::OnEnable() {
  Simulation& simulation = TheSimulation();
  // Back on before the step took it out: it moves to the end, as one taken out at once and put back would.
  if (simulation.leaving.erase(this) > 0) Forget(simulation.bodies, *this);
  simulation.bodies.emplace_back(this);
}
void Body::OnDisable() { TheSimulation().leaving.insert(this); }

Vec3 Physics::Gravity() { return TheSimulation().gravity; }
void Physics::SetGravity(Vec3 gravity) { TheSimulation().gravity = gravity; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::vector<std::pair<RaycastHit, size_t>> found;
  for (const Ref<Collider>& collider : TheSimulation().colliders) {
    if (!collider || !Queried(*collider, layerMask)) continue;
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
  // Particles ask this of every moving particle, so it keeps only the nearest and allocates nothing.
  std::optional<RaycastHit> nearest;
  for (const Ref<Collider>& collider : TheSimulation().colliders) {
    if (!collider || !Queried(*collider, layerMask)) continue;
    const auto hit = collider->Raycast(ray, nearest ? nearest->distance : maxDistance);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
  std::vector<Collider*> found;
  for (const Ref<Collider>& collider : TheSimulation().colliders) {
    if (!collider || !Queried(*collider, layerMask)) continue;
    const WorldShape shape = ShapeOf(*collider);
    const Vec3 nearest =
        shape.sphere ? center : glm::clamp(center, shape.center - shape.halfSize, shape.center + shape.halfSize);
    const float reach = glm::distance(nearest, shape.sphere ? shape.center : center);
    if (reach <= radius + (shape.sphere ? shape.radius : 0)) found.push_back(collider.Get());
  }
  return found;
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask) {
  Collider* found = nullptr;
  float foundDepth = 0;
  for (const Ref<Collider>& collider : TheSimulation().colliders) {
    if (!collider || !Queried(*collider, layerMask)) continue;
    const Transform& transform = collider->GetTransform();
    const Vec3 center = transform.TransformPoint(collider->center);
    bool holds = false;
    if (collider->shape == Collider::Shape::Sphere) {
      const Vec3 scale = glm::abs(transform.LossyScale());
      holds = glm::distance(point, Vec2(center)) <= collider->radius * std::max(scale.x, scale.y);
    } else {
      // At the box's own depth, so that a box turned only about the view axis is tested exactly.
      const Vec3 local = transform.InverseTransformPoint(Vec3(point, center.z));
      holds = glm::all(glm::lessThanEqual(glm::abs(Vec2(local - collider->center)), Vec2(collider->size) / 2.0f));
    }
    if (holds && (!found || center.z < foundDepth)) {
      found = collider.Get();
      foundDepth = center.z;
    }
  }
  return found;
}

void Physics::SetPointerRay(std::function<std::optional<Ray>(Vec2)> pointerRay) {
  TheSimulation().pointerRay = std::move(pointerRay);
}
