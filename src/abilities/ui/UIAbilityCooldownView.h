#pragma once

#include "abilities/Ability.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class Image;
class Label;

/// The two circles over an ability button: one that empties while the ability runs, with the seconds left, and one
/// that fills while it cools down, with the time left (in big digits from a minute up). The ability counts in whole
/// seconds; each circle glides over a second toward the fill that the next tick will reach, so it never jumps.
class UIAbilityCooldownView : public Component {
 public:
  Ref<GameObject> inUseRoot, cooldownRoot;
  /// Radial images filled by amount.
  Ref<Image> durationCircleIndicator, cooldownCircleIndicator;
  Ref<Label> durationText, cooldownText, cooldownTextBigDigit;
  /// What a clock takes the place of, if anything (the count of cards on a card): faded out while a clock shows.
  Ref<CanvasGroup> underClock;

  /// Watches `ability` (none clears the view) and shows its state.
  void SetTargetAbility(Ability* ability);
  /// Shows the roots for `showState` and starts the circle that goes with it; `p_forceSet` starts the circles from the
  /// exact current values rather than from what they show.
  void UpdateView(AbilityState showState, bool p_forceSet);
  void CheckChangedState(AbilityState oldState, AbilityState newState);

  /// Adds a view to an ability button, with its circles and texts over the whole button.
  static UIAbilityCooldownView& Build(GameObject& button);

  /// The cooldown circle's fill `p_offset` seconds on; 0 without a target.
  float GetCooldownCirclePercent(int p_offset) const;
  /// The duration circle's fill `p_offset` seconds on; 0 without a target.
  float GetInUseCirclePercent(int p_offset) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine DoCooldown();
  Routine DoInUse(bool p_startFromCurrentValue);
  void Listen(bool on);
  void ShowCooldownTexts(bool big);

  Ref<Ability> targetAbility;
  float m_targetTickValueCD = 0, m_lastTickValueCD = 0, m_lastTickTimeCD = 0;
  float m_targetTickValueDur = 0, m_lastTickValueDur = 0, m_lastTickTimeDur = 0;
  RoutineHandle InUseCoroutine, CooldownCoroutine;
};
