#include "engine/core/Tracked.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

struct Slots {
  std::vector<uint32_t> generations;
  std::vector<uint32_t> free;
};

Slots& TheSlots() {
  static auto& slots = *new Slots;  // Never freed: tracked statics retire at exit, in any order.
  return slots;
}

}  // namespace

Tracked::Tracked() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) {
    slots.free.push_back(static_cast<uint32_t>(slots.generations.size()));
    slots.generations.push_back(1);
    Lifetime::generations = slots.generations.data();
  }
  lifetime.slot = slots.free.back();
  lifetime.generation = slots.generations[lifetime.slot];
  slots.free.pop_back();
}

void Tracked::Retire() {
  if (!lifetime.IsLive()) return;
  Slots& slots = TheSlots();
  // A slot whose generations have run out is not used again.
  if (++slots.generations[lifetime.slot] != 0) slots.free.push_back(lifetime.slot);
}

void ThrowDeadReference(const char* where) {
  const std::string_view signature = where;
  throw std::logic_error(fmt::format("used an empty or destroyed Ref {}", signature.substr(signature.rfind('['))));
}
