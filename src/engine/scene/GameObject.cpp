#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <memory_resource>
#include <utility>
#include <vector>

#include "engine/scene/World.h"

// Transform

Mat4 Transform::LocalMatrix() const {
  // Translation times rotation times scale, written out: the rotation's columns scaled, and the position beside
  // them. The products with the zeros and ones of the full form add nothing, and the walks ask this of every object
  // of every frame.
  Mat4 matrix = glm::mat4_cast(localRotation);
  matrix[0] *= localScale.x;
  matrix[1] *= localScale.y;
  matrix[2] *= localScale.z;
  matrix[3] = Vec4(localPosition, 1);
  return matrix;
}

const Mat4& Transform::WorkOutWorld() const {
  const GameObject* parent = object.Parent();
  world = parent ? parent->GetTransform().World() * LocalMatrix() : LocalMatrix();
  worldKnown = true;
  return world;
}

const Mat4& Transform::WorkOutInverse() const {
  inverse = glm::inverse(World());
  inverseKnown = true;
  return inverse;
}

Mat4 Transform::LocalToWorld() const { return World(); }

Mat4 Transform::WorldToLocal() const { return Inverse(); }

void Transform::Moved() {
  if (!worldKnown) return;
  worldKnown = false;
  inverseKnown = false;
  for (GameObject* child : object.Children()) child->GetTransform().Moved();
}

Vec3 Transform::Position() const {
  const GameObject* parent = object.Parent();
  return parent ? parent->GetTransform().TransformPoint(localPosition) : localPosition;
}

namespace {

/// Four floats worked on side by side.
using Lanes = float __attribute__((vector_size(16)));

/// `Vec3(matrix * Vec4(point, 1))`, the very same products and sums in the very same order, so to the last bit the
/// same, with each column's four products and sums taken at once. A body moves by this twice a frame.
Vec3 PlacePoint(const Mat4& matrix, Vec3 point) {
  Lanes columns[4];
  std::memcpy(columns, &matrix[0][0], sizeof(columns));
  const Lanes first = columns[0] * point.x;
  const Lanes second = columns[1] * point.y;
  const Lanes firstTwo = first + second;
  const Lanes third = columns[2] * point.z;
  const Lanes fourth = columns[3] * 1.0f;
  const Lanes lastTwo = third + fourth;
  const Lanes sum = firstTwo + lastTwo;
  return {sum[0], sum[1], sum[2]};
}

}  // namespace

void Transform::MoveBy(Vec3 offset) {
  const GameObject* parent = object.Parent();
  if (!parent) {
    Change(localPosition, localPosition + offset);
    return;
  }
  // The inverse first: working it out knows the world matrix too.
  const Transform& above = parent->GetTransform();
  const Mat4& inverse = above.inverseKnown && above.worldKnown ? above.inverse : above.WorkOutInverse();
  const Vec3 position = PlacePoint(above.World(), localPosition) + offset;
  Change(localPosition, PlacePoint(inverse, position));
}

void Transform::SetPosition(Vec3 position) {
  const GameObject* parent = object.Parent();
  Change(localPosition, parent ? parent->GetTransform().InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  const GameObject* parent = object.Parent();
  return parent ? parent->GetTransform().Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat rotation) {
  const GameObject* parent = object.Parent();
  Change(localRotation, parent ? glm::inverse(parent->GetTransform().Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
  const GameObject* parent = object.Parent();
  return parent ? parent->GetTransform().LossyScale() * localScale : localScale;
}

// GameObject

GameObject::GameObject(std::string name, Scene& scene) : scene(&scene), name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) { World::Get().Adopt(component, *this); }

Scene& GameObject::GetScene() const {
  const GameObject* root = this;
  while (root->parent) root = root->parent;
  return *root->scene;
}

void GameObject::KeepAcrossScenes() {
  if (parent) return;
  Scene& kept = World::Get().KeptScene();
  if (scene == &kept) return;
  std::erase(scene->roots, this);
  scene = &kept;
  kept.roots.push_back(this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  RefreshActive(!parent || parent->activeInHierarchy);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf;
  if (now == activeInHierarchy) return;
  activeInHierarchy = now;
  World& world = World::Get();
  // Copies, since a hook may add components or children. Kept on the stack while they are short, as nearly all are:
  // a menu that opens switches on thousands of objects.
  alignas(std::max_align_t) std::array<std::byte, 512> room;
  std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
  std::pmr::vector<Ref<Component>> own(&arena);
  own.reserve(components.size());
  for (const auto& component : components) own.emplace_back(component.get());
  for (const Ref<Component>& component : own) {
    if (Component* live = component.Get(); live && !live->doomed && activeInHierarchy == now) {
      if (now) {
        if (!live->awoken) {
          // Inside a build the component wakes with the others when the build ends; left off that list, a component
          // made while its object was hidden would never wake at all.
          if (world.buildDepth > 0) {
            world.pendingAwakes.emplace_back(*live);
            continue;
          }
          world.Awaken(*live);
        }
        world.Enable(*live);
      } else {
        world.Disable(*live);
        live->StopAllRoutines();
      }
    }
  }
  const std::pmr::vector<GameObject*> kids(children.begin(), children.end(), &arena);
  const GameObject* outer = std::exchange(activatingChildrenOf, now ? this : nullptr);
  for (GameObject* child : kids) child->RefreshActive(activeInHierarchy);
  activatingChildrenOf = outer;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent || newParent == this || (newParent && newParent->IsDescendantOf(*this))) return;
  const Vec3 position = transform.Position();
  const Quat rotation = transform.Rotation();
  const Vec3 scale = transform.LossyScale();
  Scene& home = GetScene();
  if (parent) {
    std::erase(parent->children, this);
  } else {
    std::erase(scene->roots, this);
  }
  parent = newParent;
  transform.Moved();
  ShapeChanged();
  if (parent) {
    parent->children.push_back(this);
  } else {
    scene = &home;
    home.roots.push_back(this);
  }
  if (keepWorldPosition) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    const Vec3 parentScale = parent ? parent->transform.LossyScale() : Vec3(1);
    transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-12f)) * glm::sign(parentScale));
  }
  // Copies, since a hook may add components.
  std::vector<Ref<Component>> own;
  for (const auto& component : components) own.emplace_back(component.get());
  for (const Ref<Component>& component : own) {
    if (Component* live = component.Get(); live && !live->doomed && live->awoken) {
      Guarded(typeid(*live), "OnParentChanged", [&] { live->OnParentChanged(keepWorldPosition); });
    }
  }
  RefreshActive(!parent || parent->activeInHierarchy);
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent ? parent->children : scene->roots;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int target) {
  auto& siblings = parent ? parent->children : scene->roots;
  // Where it would stand after the move; a move to where it stands already changes nothing, and a list redrawn in the
  // order it has asks this of every line.
  const auto last = static_cast<int>(siblings.size()) - 1;
  const int place = target < 0 || target >= last ? last : target;
  if (place >= 0 && siblings[static_cast<size_t>(place)] == this) return;
  // A new order of children is a new shape to whatever lays them out.
  ShapeChanged();
  std::erase(siblings, this);
  const auto at =
      target < 0 || target >= static_cast<int>(siblings.size()) ? siblings.end() : siblings.begin() + target;
  siblings.insert(at, this);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (const GameObject* child : at->children) {
      if (child->name == step && !child->doomed) {
        next = child;
        break;
      }
    }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

namespace {

/// The first live, active object at or below `object`, in hierarchy order, for which `test` gives one.
template <class Test>
GameObject* FirstActive(GameObject& object, const Test& test) {
  if (object.IsDoomed() || !object.ActiveInHierarchy()) return nullptr;
  if (GameObject* found = test(object)) return found;
  for (GameObject* child : object.Children()) {
    if (GameObject* found = FirstActive(*child, test)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::FindAnywhere(std::string_view path) {
  const bool fromRoot = path.starts_with('/');
  if (fromRoot) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // The first in hierarchy order, the kept scene last; the walk ends there.
  const auto matching = [&](GameObject& object) -> GameObject* {
    if (object.name != first || (fromRoot && object.parent)) return nullptr;
    GameObject* match = rest.empty() ? &object : object.Find(rest);
    return match && match->activeInHierarchy ? match : nullptr;
  };
  World& world = World::Get();
  for (Scene* scene : {&world.ActiveScene(), &world.KeptScene()}) {
    for (GameObject* root : scene->roots) {
      if (GameObject* found = FirstActive(*root, matching)) return found;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  World::Get().ForEachObject([&](GameObject& object) {
    if (!found && object.tag == tag) found = &object;
  });
  return found;
}

GameObject& GameObject::Root() {
  GameObject* root = this;
  while (root->parent) root = root->parent;
  return *root;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* at = parent; at; at = at->parent) {
    if (at == &ancestor) return true;
  }
  return false;
}
