/*
 * Runs the controls that take presses: a base that tracks the press, the squash and the selection,
 * and the button, toggle and slider built on it, with a group that links toggles. Pointer events
 * change state at once, while `LateUpdate` eases the squash towards it frame by frame. A toggle or
 * slider stores its new value and updates its own graphics before raising its event. The selection
 * is a single record shared by all controls.
 */
#include "engine/canvas/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/InputField.h"
#include "engine/scene/Time.h"

namespace {

/// Seconds a squash takes to go all the way in or out.
constexpr float SquashSeconds = 0.06f;

struct SelectionState {
  Ref<Selectable> selected;
  bool shown = false;
};

SelectionState& Selection() {
  static SelectionState state;
  return state;
}

}  // namespace

Vec2 ScreenToLocal(const RectTransform& rect, Vec2 screen) {
  // The screen point serves directly as a world point at depth 0, which works because root
  // canvases make world space screen space.
  return Vec2(rect.GetTransform().InverseTransformPoint(Vec3(screen, 0)));
}

// Selectable

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::LetPressesThrough(Object()); }

Selectable* Selectable::Selected() { return Selection().selected.Get(); }

bool Selectable::SelectionShown() { return Selection().shown && Selection().selected; }

void Selectable::Select(bool shown) {
  Selection().selected = this;
  Selection().shown = shown;
  auto* field = dynamic_cast<InputField*>(this);
  if (field) {
    field->Focus();
  } else if (InputField* focused = InputField::Focused()) {
    focused->Blur();
  }
}

void Selectable::HideSelection() { Selection().shown = false; }

void Selectable::OnPointerDown(PointerEvent&) {
  // Decided once, at the press: a control that stops being interactable while held stays squashed
  // until it is let go or disabled.
  pressed = IsInteractable();
  // A press chooses the control quietly, so that the Tab key goes on from it.
  Selection().selected = this;
  Selection().shown = false;
}

void Selectable::OnPointerUp(PointerEvent&) { pressed = false; }

void Selectable::OnDisable() {
  pressed = false;
  const Vec3 scale = GetTransform().LocalScale();
  // Takes the squash out in one go: a scale of 1.88 at squash 0.94 returns to 2. Resetting
  // `squash` to 1 afterwards keeps `LateUpdate` from dividing it out again.
  GetTransform().SetLocalScale(Vec3(scale.x / squash, scale.y / squash, scale.z));
  squash = 1;
}

void Selectable::LateUpdate() {
  const float target = pressed ? SquashScale : 1.0f;
  if (squash == target) return;
  // The speed is 0.06 / 0.06 = 1 per second, so a frame of 0.016 s takes the squash from 1 to
  // 0.984. The min and max below land exactly on the target, which the equality test above relies
  // on.
  const float step = (1 - SquashScale) / SquashSeconds * static_cast<float>(Time::UnscaledDeltaTime());
  const float next = squash < target ? std::min(target, squash + step) : std::max(target, squash - step);
  // Relative, so that a scale set by anyone else survives the squash.
  const Vec3 scale = GetTransform().LocalScale();
  GetTransform().SetLocalScale(Vec3(scale.x / squash * next, scale.y / squash * next, scale.z));
  squash = next;
}

// Button

void Button::Press() {
  // Checked again here, since the control may have been switched off after the press began.
  if (IsActiveAndEnabled() && IsInteractable()) OnClick();
}

void Button::OnPointerClick(PointerEvent&) { Press(); }

// Toggle

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  OnValueChanged(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  // The others go off through `SetIsOn`, so they raise their own events, before this toggle raises
  // its own.
  if (on && group) group->TurnedOn(*this);
  ShowState();
}

void Toggle::SetCheckmark(Graphic* graphic) {
  checkmark = graphic;
  ShowState();
}

void Toggle::ShowState() {
  if (checkmark) checkmark->SetEnabled(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (group) std::erase(group->toggles, this);
  group = newGroup;
  if (!newGroup) return;
  newGroup->toggles.emplace_back(this);
  // A toggle that joins while on takes over from the one that was on.
  if (isOn) newGroup->TurnedOn(*this);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::OnPointerClick(PointerEvent&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Only a tap is held back here; code can still leave the group with none on through
  // `SetIsOn(false)`.
  if (isOn && group && !group->AllowSwitchOff()) return;
  SetIsOn(!isOn);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& toggle : toggles) {
    if (toggle && toggle->IsOn()) return toggle.Get();
  }
  return nullptr;
}

void ToggleGroup::TurnedOn(Toggle& chosen) {
  // Walks a copy, because a listener to a toggle going off may change the group's list.
  for (const auto& toggle : std::vector(toggles)) {
    if (toggle && toggle.Get() != &chosen) toggle->SetIsOn(false);
  }
}

// Slider

float Slider::Settle(float raw) const {
  // The limits are put in order first, as `std::clamp` needs, so a range from 10 down to 0 works
  // too.
  float settled = std::clamp(raw, std::min(min, max), std::max(min, max));
  if (wholeNumbers) settled = static_cast<float>(RoundAway(settled));
  return settled;
}

void Slider::Apply(float raw, bool notify) {
  const float settled = Settle(raw);
  const bool changed = settled != value;
  value = settled;
  // Needed even when the value stays: 5 sits at 0.5 in 0..10 but at 0.25 once the range is 0..20.
  ShowValue();
  if (changed && notify) OnValueChanged(value);
}

void Slider::SetValue(float raw) { Apply(raw, true); }

void Slider::SetValueWithoutNotify(float raw) { Apply(raw, false); }

void Slider::SetRange(float newMin, float newMax) {
  min = newMin;
  max = newMax;
  // Settles the value again under the new limits: 8 in a new range of 0..5 becomes 5 and raises
  // the event.
  SetValue(value);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers = on;
  SetValue(value);
}

// Holds for a reversed range as well: 8 between 10 and 0 gives -2 / -10 = 0.2. Equal limits give 0
// instead of dividing by zero.
float Slider::NormalizedValue() const { return min == max ? 0 : (value - min) / (max - min); }

void Slider::SetNormalizedValue(float normalized) { SetValue(min + (max - min) * Clamp01(normalized)); }

void Slider::SetFill(RectTransform* rect) {
  fill = rect;
  ShowValue();
}

void Slider::SetHandle(RectTransform* rect) {
  handle = rect;
  ShowValue();
}

void Slider::SetVertical(bool on) {
  vertical = on;
  ShowValue();
}

void Slider::ShowValue() {
  const float at = NormalizedValue();
  if (fill) {
    fill->SetAnchors(Vec2(0, 0), vertical ? Vec2(1, at) : Vec2(at, 1));
    fill->SetOffsetMin(Vec2(0));
    fill->SetOffsetMax(Vec2(0));
  }
  if (handle) {
    if (vertical) {
      handle->SetAnchors(Vec2(0, at), Vec2(1, at));
      // Only the offset along the track is cleared; the one across it is kept.
      handle->SetAnchoredPosition(Vec2(handle->AnchoredPosition().x, 0));
    } else {
      handle->SetAnchors(Vec2(at, 0), Vec2(at, 1));
      handle->SetAnchoredPosition(Vec2(0, handle->AnchoredPosition().y));
    }
  }
}

void Slider::FollowPointer(const PointerEvent& event) {
  // Asked on every event, so a slider switched off in the middle of a drag stops following.
  if (!IsInteractable()) return;
  const RectTransform& rect = RectOf(Object());
  const ::Rect area = rect.LocalRect();
  const Vec2 local = ScreenToLocal(rect, event.ScreenPosition());
  if (vertical) {
    if (area.height > 0) SetNormalizedValue((local.y - area.y) / area.height);
    return;
  }
  if (area.width <= 0) return;
  SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  FollowPointer(event);
}

void Slider::OnInitializePotentialDrag(PointerEvent&) {}

void Slider::OnDrag(PointerEvent& event) { FollowPointer(event); }
