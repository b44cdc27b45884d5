#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class GameObject;
class Image;
class Label;
namespace kit {
class Bar;
struct Words;
}  // namespace kit

/// The power meter on the wall: the equipped power's icon, which fills as the cooldown runs; a charge bar that shows
/// the meter as it fills and the time left while the power burns; the cooldown as text; and a flash of the power's
/// colour when the meter gains and when the cooldown ends. It only watches the meter and changes nothing in it.
class PickaxePowerGUI : public Component {
 public:
  /// The step of the colour flash, in seconds.
  static constexpr double lerpSmoothness = 0.02;

  static PickaxePowerGUI* Instance() { return instance ? &*instance : nullptr; }

  /// The icon's fill for `elapsed`, the share of the cooldown gone (0..1): quick over the first and last 5 %, so the
  /// player sees it start and sees it about to end.
  static float CooldownFill(float elapsed);

  /// While the power burns: redraws the bar from the time left and drains it from there. For effects that change it.
  void RefreshDurationAnimation();
  /// Shows the cooldown bubble during the cooldown; nothing otherwise.
  void ToggleCooldownBox();
  void UpdatePowerIcon();

  float ChargeValue() const;
  float IconFill() const;
  Color Tint() const { return lerpingPowColor; }

  /// What a tap on the meter says: what fills it, and what the equipped pickaxe's power does once it is full, with
  /// the figures the meter runs on now.
  static kit::Words WhatItIs();
  /// The cooldown caption's term for a clock of `seconds`: under a minute the clock is the seconds alone, and the
  /// caption names their unit.
  static const char* CooldownTerm(int32_t seconds);

  /// Puts the meter on the HUD canvas `parent`, at the top of the wall.
  static void Build(GameObject& parent);

  Ref<Image> outlineImage, fillImage;
  Ref<kit::Bar> powerChargeFill;
  Ref<Label> cooldownText;
  /// The text of the bubble that a tap on the icon shows during the cooldown, and what shows that bubble.
  Ref<Label> cooldownBubbleText;
  Event<> onCooldownInfoBubbleShow;
  /// What shows; hidden while something covers the wall.
  Ref<GameObject> content;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Place();
  void OnPowerProgressUpdate();
  void OnPowerEvent(PowerState state);
  void OnPickaxeChange();
  void StartBar(double seconds, float from);
  void StopBar();
  void Pop(double in, double hold, double out);
  void StopPop();
  /// The icon swells and drops back with a bounce when the power is ready again.
  void BounceIcon();
  void ShowTint();
  Routine Drain(double seconds, float from);
  Routine ColourPop(double in, double hold, double out);

  static inline Ref<PickaxePowerGUI> instance;
  Color lerpingPowColor = Color::White;
  /// The whole second the line last showed; below 0 what it shows outside a cooldown.
  int32_t prevCooldown = -100;
  RoutineHandle barRoutine{};
  RoutineHandle colourRoutine{};
};
