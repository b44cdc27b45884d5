#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Tracked.h"

/// Who owns a callback and which function it calls; what makes two callbacks the same.
class CallbackIdentity {
 public:
  CallbackIdentity() = default;
  explicit CallbackIdentity(const Tracked& owner) : lifetime(owner.GetLifetime()), ownerType(&typeid(owner)) {}

  template <class Function>
  CallbackIdentity& Calling(Function function) {
    static_assert(sizeof function <= sizeof address);
    std::memcpy(address.data(), &function, sizeof function);
    return *this;
  }

  bool IsLive() const { return !ownerType || lifetime.IsLive(); }
  const std::type_info& OwnerType() const { return ownerType ? *ownerType : typeid(CallbackIdentity); }
  /// Lambdas have no address, and so are like no other.
  bool IsSame(const CallbackIdentity& other) const {
    return address != Address{} && address == other.address && lifetime == other.lifetime;
  }

 private:
  using Address = std::array<uintptr_t, 2>;

  Lifetime lifetime;
  const std::type_info* ownerType = nullptr;
  Address address{};
};

/// Something to call later, that is skipped once its owner is destroyed. It may ignore all of the arguments.
///
///     {this, &Lantern::Refill}         a method; equal to any other callback of that object and method
///     {this, [=, this] { ... }}        a lambda that lives as long as `this`
///     &Refill, or [] { ... }           a plain function, which needs no owner
///
/// The owner may be given as a pointer, a reference or a `Ref`. A capturing lambda without an owner does not compile.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Function>
    requires(std::is_function_v<std::remove_pointer_t<Function>> || std::is_empty_v<Function>) &&
            (std::is_invocable_v<Function, Args...> || std::is_invocable_v<Function>)
  Callback(Function function) {
    CallbackIdentity identity;
    if constexpr (std::is_pointer_v<Function>) identity.Calling(function);
    Bind(identity, function);
  }

  template <class Owner, class Function>
  Callback(Owner&& owner, Function function) {
    auto* object = AddressOf(owner);
    CallbackIdentity identity(*object);
    if constexpr (std::is_member_function_pointer_v<Function>) {
      Bind(identity.Calling(function), [object, function]([[maybe_unused]] Args... args) {
        if constexpr (std::is_invocable_v<Function, decltype(object), Args...>) {
          (object->*function)(std::forward<Args>(args)...);
        } else {
          (object->*function)();
        }
      });
    } else {
      Bind(identity, std::move(function));
    }
  }

  /// For a lambda that owns all that it captures, so that nothing it uses can be destroyed before it.
  template <class Function>
  static Callback Unowned(Function function) {
    Callback callback;
    callback.Bind({}, std::move(function));
    return callback;
  }

  /// True when calling it would do something.
  explicit operator bool() const { return target && target->identity.IsLive(); }

  /// Does nothing when it is empty or its owner is gone. Exceptions pass through.
  void operator()(Args... args) const {
    // The copy keeps the function alive should it overwrite this very callback.
    if (const auto held = target; held && held->identity.IsLive()) held->function(std::forward<Args>(args)...);
  }

  bool operator==(const Callback& other) const {
    return target == other.target || (target && other.target && target->identity.IsSame(other.target->identity));
  }

  /// For error messages.
  const std::type_info& OwnerType() const { return target ? target->identity.OwnerType() : typeid(Callback); }

 private:
  struct Target {
    CallbackIdentity identity;
    std::function<void(Args...)> function;
  };

  template <class Owner>
  static auto* AddressOf(Owner& owner) {
    if constexpr (std::is_base_of_v<Tracked, Owner>) {
      return &owner;
    } else {
      return &*owner;
    }
  }

  template <class Function>
  void Bind(const CallbackIdentity& identity, Function function) {
    if constexpr (std::is_invocable_v<Function&, Args...>) {
      target = std::make_shared<const Target>(Target{identity, std::move(function)});
    } else {
      Bind(identity, [function = std::move(function)](Args...) mutable { function(); });
    }
  }

  std::shared_ptr<const Target> target;
};
