#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Pointer.h"
#include "engine/core/Event.h"

/// The base of controls that take presses. While held it squashes: its object shrinks a little and springs back when
/// let go, so every press shows. It takes presses only while `Interactable` and its canvas groups allow it.
class Selectable : public Component, public PressHandler {
 public:
  /// The scale of the object while pressed.
  static constexpr float SquashScale = 0.94f;
  /// The smallest side, in canvas units, that a thumb hits reliably; templates size targets to at least this.
  static constexpr float MinimumTarget = 48;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on) { interactable = on; }
  /// Its own switch and its canvas groups agree.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  /// The control the keyboard acts on, if any: the last one pressed, or the one the Tab key moved to.
  static Selectable* Selected();
  /// Whether the selection was made by the keyboard and so shows as chosen; a press on the screen hides it again.
  static bool SelectionShown();
  /// Makes this the selected control; a field takes the typing from then on, and one that had it lets go.
  void Select(bool shown);
  static void HideSelection();

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool interactable = true;
  bool pressed = false;
  float squash = 1;
};

/// Raises `OnClick` when tapped.
class Button : public Selectable {
 public:
  Event<> OnClick;
  /// What a tap does, for the scripted player as much as for a finger.
  void Press();

  void OnPointerClick(PointerEvent& event) override;
};

class ToggleGroup;

/// A switch that a tap flips. Its `Checkmark` shows while it is on. In a `ToggleGroup` only one is on at a time.
class Toggle : public Selectable {
 public:
  /// Raised with the new state after every change.
  Event<bool> OnValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on);
  /// Changes the state without raising `OnValueChanged`.
  void SetIsOnWithoutNotify(bool on);
  void SetCheckmark(Graphic* graphic);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group.Get(); }

  void OnPointerClick(PointerEvent& event) override;

 protected:
  void OnDestroy() override;

 private:
  void ShowState();

  bool isOn = false;
  Ref<Graphic> checkmark;
  Ref<ToggleGroup> group;
};

/// Keeps at most one of its toggles on; with `AllowSwitchOff` off, tapping the one that is on leaves it on.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff = on; }
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;
  void TurnedOn(Toggle& toggle);

  bool allowSwitchOff = false;
  std::vector<Ref<Toggle>> toggles;
};

/// A value between `Min` and `Max` picked by pressing or dragging along its rectangle, left to right, or bottom to top
/// when vertical. The fill rectangle stretches from the start to the value; the handle sits at it.
class Slider : public Selectable, public DragHandler {
 public:
  Event<float> OnValueChanged;

  float Value() const { return value; }
  /// Clamped and, with `WholeNumbers`, rounded; raises `OnValueChanged` when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Min() const { return min; }
  float Max() const { return max; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool on);
  /// 0..1 between `Min` and `Max`.
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  void SetFill(RectTransform* rect);
  void SetHandle(RectTransform* rect);
  bool Vertical() const { return vertical; }
  void SetVertical(bool on);

  void OnPointerDown(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;

 private:
  float Settle(float raw) const;
  void Apply(float raw, bool notify);
  void ShowValue();
  void FollowPointer(const PointerEvent& event);

  float value = 0;
  float min = 0;
  float max = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  Ref<RectTransform> fill;
  Ref<RectTransform> handle;
};

/// The point of a screen position (y up) in `rect`'s own space.
Vec2 ScreenToLocal(const RectTransform& rect, Vec2 screen);
