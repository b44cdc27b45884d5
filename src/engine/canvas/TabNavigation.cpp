/*
 * Moves the keyboard selection through the controls below its object and presses the selected one.
 * Update reads the keys and hands them to Step or Submit, and both build the list anew with
 * Reachable, so no order is stored that could go stale when the canvas changes. A pointer press
 * hides the selection, and Submit acts only while it is shown.
 */
#include "engine/canvas/TabNavigation.h"

#include <algorithm>

#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/InputField.h"
#include "engine/input/Input.h"

namespace {

// The scope counts as below itself.
bool IsBelow(const GameObject& object, const GameObject& scope) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (at == &scope) return true;
  }
  return false;
}

}  // namespace

std::vector<Selectable*> TabNavigation::Reachable() const {
  struct Entry {
    Rect area;
    GameObject* object;
    /// Drawing order, which settles ties.
    size_t drawn;
  };
  std::vector<Entry> entries;
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (!item.isControl || !item.interactable || !IsBelow(*item.object, Object())) continue;
    if (Pointers::PressTarget(item.area.Center()) != item.object) continue;
    entries.push_back({item.area, item.object, entries.size()});
  }
  const auto by = [](auto key) {
    // Falling back on the drawing order matters because std::sort may reorder entries with equal
    // keys.
    return [key](const Entry& a, const Entry& b) { return key(a) != key(b) ? key(a) < key(b) : a.drawn < b.drawn; };
  };
  std::sort(entries.begin(), entries.end(), by([](const Entry& e) { return e.area.y; }));
  // Rows from the top: a control whose middle lies within the height of a row's first control joins that row.
  std::vector<Selectable*> order;
  for (size_t start = 0; start < entries.size();) {
    // This refers to a slot and not to a control, so the row's end must be found before the sort
    // below moves entries. With y 100 and height 40, a centre at 139 joins the row and one at 140
    // starts the next.
    const Rect& first = entries[start].area;
    size_t end = start + 1;
    while (end < entries.size() && entries[end].area.Center().y < first.y + first.height) ++end;
    const auto row = entries.begin() + static_cast<std::ptrdiff_t>(start);
    std::sort(row, entries.begin() + static_cast<std::ptrdiff_t>(end), by([](const Entry& e) { return e.area.x; }));
    for (size_t index = start; index < end; ++index) order.push_back(FindHandler<Selectable>(entries[index].object));
    start = end;
  }
  return order;
}

void TabNavigation::Update() {
  if (Input::WasPointerPressed()) Selectable::HideSelection();
  if (Input::WasKeyPressed("tab")) {
    Step(Input::IsKeyHeld("left shift") || Input::IsKeyHeld("right shift"));
  } else if (Input::WasKeyPressed("return") || Input::WasKeyPressed("keypad enter")) {
    Submit();
  }
}

void TabNavigation::Step(bool backwards) {
  const std::vector<Selectable*> controls = Reachable();
  if (controls.empty()) return;
  const auto at = std::find(controls.begin(), controls.end(), Selectable::Selected());
  Selectable* next = nullptr;
  if (at == controls.end()) {
    next = backwards ? controls.back() : controls.front();
  } else {
    const auto index = static_cast<size_t>(at - controls.begin());
    // Adding size - 1 steps back without going below zero: from index 0 of 5, (0 + 4) % 5 is 4.
    next = controls[(index + (backwards ? controls.size() - 1 : 1)) % controls.size()];
  }
  next->Select(true);
}

void TabNavigation::Submit() {
  Selectable* chosen = Selectable::Selected();
  if (!Selectable::SelectionShown() || !chosen || dynamic_cast<InputField*>(chosen)) return;
  // The selected control may have been covered or disabled since it was chosen.
  const std::vector<Selectable*> controls = Reachable();
  if (std::find(controls.begin(), controls.end(), chosen) == controls.end()) return;
  PointerEvent tap;
  tap.pressed = &chosen->Object();
  chosen->OnPointerClick(tap);
}
