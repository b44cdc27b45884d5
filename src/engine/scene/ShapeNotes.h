#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"

/// What was read of each object since the tree of objects last changed shape (a component came, was doomed or went,
/// an object moved), in an open table keyed by the object that forgets everything at once when the shape changes.
/// What an object is made of changes only with the shape, so a walk that reads the same objects many times a frame
/// reads each once. Values are copied out: reading one object may move the table.
template <class Value>
class ShapeNotes {
 public:
  /// Starts afresh when the shape changed since the last look; true then, and whatever the values point into is to
  /// be cleared by the caller.
  bool Renew() {
    const uint64_t shape = GameObject::ShapeVersion();
    if (shape == noted) return false;
    noted = shape;
    held = 0;
    return true;
  }

  /// The value noted for `object`, or `read(object)`, noted, the first time it is asked for at this shape.
  template <class Read>
  Value Of(const GameObject& object, Read&& read) {
    if (!slots.empty()) {
      for (size_t at = Home(&object);; at = (at + 1) & (slots.size() - 1)) {
        const Slot& slot = slots[at];
        if (slot.shape != noted) break;
        if (slot.object == &object) return slot.value;
      }
    }
    const Value value = read(object);
    if (2 * (held + 1) > slots.size()) Grow();
    size_t at = Home(&object);
    while (slots[at].shape == noted) at = (at + 1) & (slots.size() - 1);
    slots[at] = {&object, noted, value};
    ++held;
    return value;
  }

 private:
  struct Slot {
    const GameObject* object = nullptr;
    /// The shape it was read at; a slot of another shape is free.
    uint64_t shape = UINT64_MAX;
    Value value{};
  };

  size_t Home(const GameObject* object) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
           (slots.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots);
    slots.assign(std::max<size_t>(1024, 2 * old.size()), Slot{});
    for (const Slot& slot : old) {
      if (slot.shape != noted) continue;
      size_t at = Home(slot.object);
      while (slots[at].shape == noted) at = (at + 1) & (slots.size() - 1);
      slots[at] = slot;
    }
  }

  std::vector<Slot> slots;
  size_t held = 0;
  uint64_t noted = UINT64_MAX;
};
