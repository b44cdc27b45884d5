#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

/// Says whether one particular `Tracked` object still lives. The default one never does.
class Lifetime {
 public:
  bool IsLive() const { return generation != 0 && generations[slot] == generation; }
  bool operator==(const Lifetime&) const = default;

 private:
  friend class Tracked;

  static inline const uint32_t* generations = nullptr;

  uint32_t slot = 0;
  uint32_t generation = 0;
};

/// Base of everything that can be referred to weakly, by a `Ref` or as a callback's owner. Main thread only.
class Tracked {
 public:
  Tracked();
  /// A copy is a new object: what referred to the original does not refer to it.
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { Retire(); }

  Lifetime GetLifetime() const { return lifetime; }

 protected:
  /// Makes the object read as gone ahead of its destructor.
  void Retire();

 private:
  Lifetime lifetime;
};

[[noreturn]] void ThrowDeadReference(const char* where);

/// A weak reference: reads as none once its object is destroyed, and throws when dereferenced then.
/// `T` may be only forward-declared where a `Ref<T>` is held or read.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& object) : object(&object), lifetime(object.GetLifetime()) {}
  Ref(T* object) : object(object), lifetime(object ? object->GetLifetime() : Lifetime()) {}
  template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
  Ref(const Ref<Derived>& other) : Ref(static_cast<T*>(other.Get())) {}

  /// Null when there is none.
  T* Get() const { return lifetime.IsLive() ? object : nullptr; }
  explicit operator bool() const { return lifetime.IsLive(); }
  T& operator*() const {
    if (!lifetime.IsLive()) ThrowDeadReference(__PRETTY_FUNCTION__);
    return *object;
  }
  T* operator->() const { return &**this; }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object = nullptr;
  Lifetime lifetime;
};
