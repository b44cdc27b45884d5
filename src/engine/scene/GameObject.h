#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

class GameObject;
class Scene;

/// Where an object is: a position, rotation and scale relative to its parent. Every object has one.
class Transform {
 public:
  explicit Transform(GameObject& object) : object(object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Object() const { return object; }

  Vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vec3 position) { Change(localPosition, position); }
  Quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quat rotation) { Change(localRotation, rotation); }
  /// Euler angles in degrees, each read back in 0..360.
  Vec3 LocalEulerAngles() const { return ToEuler(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { Change(localRotation, FromEuler(degrees)); }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 scale) { Change(localScale, scale); }

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  /// The product of the scales up the hierarchy, ignoring rotation.
  Vec3 LossyScale() const;

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  void Translate(Vec3 offset) { Change(localPosition, localPosition + offset); }
  /// Moves by `offset` in world space: `SetPosition(Position() + offset)`, worked out the same way but reading the
  /// parent's matrices where they are kept, for a body that moves every frame.
  void MoveBy(Vec3 offset);
  /// Turns about the local axes by Euler angles in degrees.
  void Rotate(Vec3 degrees) { Change(localRotation, localRotation * FromEuler(degrees)); }

  /// Forgets the world matrix of this transform and of every one below it: their place in the world moved.
  void Moved();

 private:
  /// Sets a part of the local transform. Every walk and every world position asks for the world matrix, far more
  /// often than anything moves; so it is kept until this or a transform above it changes. Setting a part to the very
  /// value it holds (the layout does so for every rectangle it places) keeps it.
  template <class T>
  void Change(T& part, const T& value) {
    if (std::memcmp(&part, &value, sizeof(T)) == 0) return;
    part = value;
    Moved();
  }

  /// The kept world matrix and its inverse, worked out first when they are not known.
  const Mat4& World() const { return worldKnown ? world : WorkOutWorld(); }
  const Mat4& Inverse() const { return inverseKnown && worldKnown ? inverse : WorkOutInverse(); }
  const Mat4& WorkOutWorld() const;
  const Mat4& WorkOutInverse() const;

  // What a moving body and a walk of the tree read and write lies at the front, right after the owning object's links
  // and flags and on the same cache line as the last of them; the matrices follow.
  GameObject& object;
  mutable bool worldKnown = false;
  mutable bool inverseKnown = false;
  Vec3 localPosition{0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1};
  /// The world matrix, while `worldKnown`. A transform whose matrix is not known has none known below it.
  mutable Mat4 world{1};
  /// Its inverse, while `inverseKnown`, which only a known world matrix can be: each moving child of a still parent
  /// asks for it on every frame.
  mutable Mat4 inverse{1};
};

/// A named node of a scene: it has a transform, components and children. The scene owns it; keep a `Ref` to it, or a
/// reference for the length of a call.
class GameObject : public Tracked {
 public:
  /// Creates an object at the root of the active scene, or under `parent`.
  static GameObject& Create(std::string name, GameObject* parent = nullptr);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string name) { this->name = std::move(name); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string tag) { this->tag = std::move(tag); }
  /// 0..31; cameras draw the layers in their mask.
  int Layer() const { return layer; }
  void SetLayer(int layer) { this->layer = layer; }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  /// Its own switch; it is active in the hierarchy only when its parents are too.
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);
  /// Destroy has been called on it or a parent.
  bool IsDoomed() const { return doomed; }

  /// The scene it lies in; kept objects lie in the world's kept scene.
  Scene& GetScene() const;
  /// Survives scene loads from now on; only for objects at the root.
  void KeepAcrossScenes();

  GameObject* Parent() const { return parent; }
  /// Moves it under `parent` (none for the root), at the end of its children. By default it keeps its place in the
  /// world; with `keepWorldPosition` false it keeps its local position.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  const std::vector<GameObject*>& Children() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  GameObject& Child(int index) const { return *children.at(index); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  /// A descendant by a path of names such as "Body/Title"; none when there is none.
  GameObject* Find(std::string_view path) const;
  /// The first active object of that name or path anywhere; none when there is none.
  static GameObject* FindAnywhere(std::string_view path);
  static GameObject* FindWithTag(std::string_view tag);
  GameObject& Root();
  bool IsDescendantOf(const GameObject& ancestor) const;

  /// Adds a component. Its `Awake` and `OnEnable` run before this returns when the object is active (and not inside a
  /// template that is still being built).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  /// The first component of type `T` on this object, or none.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components) {
      if (auto* found = ComponentCast<T>(component.get()); found && !component->doomed) return found;
    }
    return nullptr;
  }
  template <class T>
  bool HasComponent() const {
    return GetComponent<T>() != nullptr;
  }
  /// The component, added when missing.
  template <class T>
  T& GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    Collect<T>(found, false, true);
    return found;
  }
  /// Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (GameObject* child : children) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    Collect<T>(found, includeInactive, false);
    return found;
  }
  /// This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent) {
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  /// Changes whenever any object gains, dooms or loses a component, or moves to another parent. What was found by
  /// looking along the tree and at components (such as the nearest parent with some component) holds while it stays.
  static uint64_t ShapeVersion() { return shapeVersion; }
  /// While an object that has just become active in the hierarchy goes on to activate its children: that object. Its
  /// components' `OnEnable` have run by then. None otherwise.
  static const GameObject* ActivatingChildrenOf() { return activatingChildrenOf; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;

  GameObject(std::string name, Scene& scene);

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void Collect(std::vector<T*>& found, bool includeInactive, bool selfOnly) const {
    if (!includeInactive && !activeInHierarchy && !selfOnly) return;
    for (const auto& component : components) {
      if (auto* match = ComponentCast<T>(component.get()); match && !component->doomed) found.push_back(match);
    }
    if (selfOnly) return;
    for (GameObject* child : children) child->Collect<T>(found, includeInactive, false);
  }
  void RefreshActive(bool parentActive);
  static void ShapeChanged() { ++shapeVersion; }

  inline static uint64_t shapeVersion = 0;
  inline static const GameObject* activatingChildrenOf = nullptr;

  // Every walk of the tree, and every frame of a burst's hundreds of moving cubes, reads the links, the flags and the
  // transform's local parts of object after object that lie apart in memory: those come first, with the header in the
  // object's first two cache lines, and the names, which only a search by name reads, last.
  GameObject* parent = nullptr;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool doomed = false;
  int layer = 0;
  std::vector<GameObject*> children;
  std::vector<std::unique_ptr<Component>> components;
  Transform transform{*this};
  Scene* scene;
  size_t index = 0;  // in the world's list of objects
  std::string name;
  std::string tag;
};

inline Transform& Component::GetTransform() const { return object->GetTransform(); }

/// Destroys an object with its children, or a component, at the end of the frame. Calling it twice is harmless.
void Destroy(GameObject& object);
void Destroy(Component& component);
/// Runs the destruction hooks now; the memory goes at the end of the frame, so the caller may go on using `this`.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
