#pragma once

#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Log.h"

/// A list of handlers that are called at once, in the order they subscribed.
///
/// A raise works on the list as it was when the raise began, so handlers may subscribe, unsubscribe, raise the event
/// again or destroy it. A handler that throws is logged and the rest still run. Handlers of destroyed owners are
/// dropped, so nobody has to unsubscribe.
template <class... Args>
class Event {
 public:
  using Handler = Callback<Args...>;

  /// A handler that is already subscribed moves to the end; it never runs twice.
  void operator+=(Handler handler) {
    *this -= handler;
    if (handler) Editable().push_back(std::move(handler));
  }

  void operator-=(const Handler& handler) {
    if (handlers) std::erase_if(Editable(), [&](const Handler& other) { return !other || other == handler; });
  }

  void Clear() { handlers.reset(); }

  bool HasHandlers() const {
    if (!handlers) return false;
    for (const Handler& handler : *handlers) {
      if (handler) return true;
    }
    return false;
  }

  void operator()(Args... args) const {
    const auto snapshot = handlers;
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) {
      try {
        handler(args...);
      } catch (...) {
        Log::CurrentException(handler.OwnerType(), "event handler");
      }
    }
  }

 private:
  using List = std::vector<Handler>;

  /// The list, copied first if a raise is walking it.
  List& Editable() {
    if (handlers.use_count() != 1) handlers = std::make_shared<List>(handlers ? *handlers : List());
    return *handlers;
  }

  std::shared_ptr<List> handlers;
};
