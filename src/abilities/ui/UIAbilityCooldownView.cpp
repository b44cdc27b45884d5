/*
 * Shows how long an ability still cools down or runs, as a clock and a disc that moves smoothly
 * between counts. A change of the ability's state reaches `UpdateView`, which stops the current
 * routine, starts the one for the new state and switches the two roots. `DoCooldown` and `DoInUse`
 * then redraw every frame, aiming the disc one count ahead and gliding there. `SetTargetAbility`
 * and `OnEnable` enter the same path with the ability's present state.
 */
#include "abilities/ui/UIAbilityCooldownView.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace {

void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// A disc over the whole button, filled round from the top by the cooldown view.
Image& MakeCircle(GameObject& parent, std::string name, Color color) {
  GameObject& object = kit::MakePart(parent, std::move(name));
  RectOf(object).Fill(4);
  auto& circle = object.AddComponent<Image>();
  circle.SetSprite(Theme::Disc());
  // The filled type and radial method are what let the fill amount show as a slice of the disc.
  circle.SetType(Image::Type::Filled);
  circle.SetFillMethod(Image::Fill::Radial);
  circle.SetColor(color);
  circle.SetRaycastTarget(false);
  return circle;
}

Label& MakeCentredText(GameObject& parent, std::string name, TextRole role, Tone tone = Tone::Text) {
  Label& text = kit::MakeLabel(parent, std::move(name), kit::Literal(""), Theme::OnWorld(role, tone));
  RectOf(text.Object()).Fill();
  return text;
}

bool Showing(const Ref<Label>& text) { return text && text->IsActiveAndEnabled(); }

/// Where a glide from `from` to `to` that began at `moment` stands now: it takes one second of game time.
float Glide(float from, float to, float moment) {
  // The clamp holds the value at `to` once the second is over. From 0.5 to 0.6, begun at 10, the
  // disc stands at 0.525 at 10.25.
  const float progress = std::clamp(static_cast<float>(Time::Now()) - moment, 0.0f, 1.0f);
  return from + (to - from) * progress;
}

}  // namespace

void UIAbilityCooldownView::SetTargetAbility(Ability* ability) {
  // Has to run while `targetAbility` is still the former one, or the handler would stay on that
  // ability.
  Listen(false);
  targetAbility = ability ? Ref<Ability>(*ability) : Ref<Ability>();
  Listen(true);
  if (ability) UpdateView(ability->CurrentAbilityState(), false);
}

void UIAbilityCooldownView::Listen(bool on) {
  if (!targetAbility) return;
  const Callback<AbilityState, AbilityState> handler(this, &UIAbilityCooldownView::CheckChangedState);
  // Both `SetTargetAbility` and `OnEnable` subscribe; removing first keeps the handler from being
  // called twice per change.
  targetAbility->OnAbilityStateChange -= handler;
  if (on) targetAbility->OnAbilityStateChange += handler;
}

void UIAbilityCooldownView::CheckChangedState(AbilityState /*oldState*/, AbilityState newState) {
  UpdateView(newState, false);
}

void UIAbilityCooldownView::UpdateView(AbilityState showState, bool p_forceSet) {
  // At most one routine may drive the view, so the former one ends before another starts. An
  // inactive object starts none, and `OnEnable` catches up later.
  StopAllRoutines();
  const bool active = Object().ActiveInHierarchy();
  if (showState == AbilityState::OnCoolDown) {
    // The routine first draws at the end of the frame, so a forced update sets the disc right away
    // instead of showing an old value until then.
    if (p_forceSet && cooldownCircleIndicator) cooldownCircleIndicator->SetFillAmount(GetCooldownCirclePercent(0));
    if (active) CooldownCoroutine = StartRoutine(DoCooldown());
  } else if (showState == AbilityState::InUse && active) {
    InUseCoroutine = StartRoutine(DoInUse(p_forceSet));
  }
  ShowIf(inUseRoot, showState == AbilityState::InUse);
  ShowIf(cooldownRoot, showState == AbilityState::OnCoolDown);
  if (underClock)
    underClock->SetAlpha(showState == AbilityState::InUse || showState == AbilityState::OnCoolDown ? 0.0f : 1.0f);
}

float UIAbilityCooldownView::GetCooldownCirclePercent(int p_offset) const {
  if (!targetAbility) return 0;
  const float base = static_cast<float>(targetAbility->Entity().BaseCoolDown);
  // Content keeps every cooldown above 0; a definition without one reads as full rather than as infinity.
  if (base <= 0) return 1;
  // Fills up as the cooldown runs out. With a base of 60 and 45 left, an offset of 0 gives 0.25
  // and an offset of 1 gives about 0.267, the value one count later.
  return 1 - static_cast<float>(targetAbility->CoolDown() - p_offset) / base;
}

float UIAbilityCooldownView::GetInUseCirclePercent(int p_offset) const {
  if (!targetAbility) return 0;
  const float total = targetAbility->TotalDuration();
  if (total <= 0) return 0;
  // Drains where the cooldown fills: with 15 left of 20, an offset of 0 gives 0.75 and an offset
  // of 1 gives 0.7.
  return (targetAbility->Duration - static_cast<float>(p_offset)) / total;
}

void UIAbilityCooldownView::ShowCooldownTexts(bool big) {
  if (cooldownText) cooldownText->Object().SetActive(!big);
  if (cooldownTextBigDigit) cooldownTextBigDigit->Object().SetActive(big);
}

Routine UIAbilityCooldownView::DoCooldown() {
  co_await Wait::EndOfFrame();
  const Ref<Ability> watched = targetAbility;
  if (!watched) co_return;
  bool big = watched->CoolDownTextBig;
  ShowCooldownTexts(big);
  m_targetTickValueCD = GetCooldownCirclePercent(0);
  while (watched) {
    // Changes when the ability's count does, which starts a new glide from the former target. With
    // a base of 60, the step from 45 to 44 moves the target from about 0.267 to 0.283, so the disc
    // carries on where it had arrived.
    const float next = GetCooldownCirclePercent(1);
    if (next != m_targetTickValueCD) {
      m_lastTickTimeCD = static_cast<float>(Time::Now());
      m_lastTickValueCD = m_targetTickValueCD;
      m_targetTickValueCD = next;
    }
    if (cooldownCircleIndicator) {
      cooldownCircleIndicator->SetFillAmount(Glide(m_lastTickValueCD, m_targetTickValueCD, m_lastTickTimeCD));
    }
    // Switched before the texts are written, so the clock that has just appeared gets its text in
    // the same pass.
    if (watched->CoolDownTextBig != big) {
      big = watched->CoolDownTextBig;
      ShowCooldownTexts(big);
    }
    for (const Ref<Label>* text : {&cooldownText, &cooldownTextBigDigit}) {
      if (Showing(*text)) (*text)->SetText(watched->CoolDownText);
    }
    co_await Wait::EndOfFrame();
  }
}

Routine UIAbilityCooldownView::DoInUse(bool p_startFromCurrentValue) {
  co_await Wait::EndOfFrame();
  const Ref<Ability> watched = targetAbility;
  if (!watched) co_return;
  m_targetTickValueDur = GetInUseCirclePercent(0);
  bool first = p_startFromCurrentValue;
  while (watched) {
    const float next = GetInUseCirclePercent(1);
    if (next != m_targetTickValueDur || first) {
      m_lastTickTimeDur = static_cast<float>(Time::Now());
      // Normally starts from what the disc shows, so an early change causes no jump. On a forced
      // start the disc may be out of date, so the ability's own value is used.
      m_lastTickValueDur =
          first || !durationCircleIndicator ? GetInUseCirclePercent(0) : durationCircleIndicator->FillAmount();
      m_targetTickValueDur = next;
      first = false;
    }
    if (durationCircleIndicator) {
      durationCircleIndicator->SetFillAmount(Glide(m_lastTickValueDur, m_targetTickValueDur, m_lastTickTimeDur));
    }
    if (Showing(durationText)) durationText->SetText(watched->DurationText);
    co_await Wait::EndOfFrame();
  }
}

// State changes are missed while the view is disabled, so the present state is read again and
// forced onto the disc. A newly built view has no ability yet and returns.
void UIAbilityCooldownView::OnEnable() {
  if (!targetAbility) return;
  Listen(true);
  UpdateView(targetAbility->CurrentAbilityState(), true);
}

void UIAbilityCooldownView::OnDisable() { Listen(false); }

// Needed besides `OnDisable` because `SetTargetAbility` also subscribes a view that is not
// enabled.
void UIAbilityCooldownView::OnDestroy() { Listen(false); }

UIAbilityCooldownView& UIAbilityCooldownView::Build(GameObject& button) {
  auto& view = button.AddComponent<UIAbilityCooldownView>();
  GameObject& cooling = kit::MakePart(button, "Cooldown");
  RectOf(cooling).Fill();
  // Stays full as a constant dark backing; the circle made next is the one that moves.
  MakeCircle(cooling, "Shade", Theme::Of(Tone::Ink).WithAlpha(0.55f)).SetFillAmount(1);
  view.cooldownCircleIndicator = MakeCircle(cooling, "Circle", Theme::Of(Tone::Energy).WithAlpha(0.35f));
  // The clock alone would be a bare number: a caption over it says what it counts down to.
  Label& caption =
      kit::MakeLabel(cooling, "ReadyIn", kit::Words("ABILITY/ReadyIn"), Theme::OnWorld(TextRole::Caption, Tone::Text));
  RectOf(caption.Object()).SetAnchors(Vec2(0, 0.55f), Vec2(1, 0.9f));
  RectOf(caption.Object()).SetSizeDelta(Vec2(0));
  view.cooldownText = MakeCentredText(cooling, "Time", TextRole::Heading);
  view.cooldownTextBigDigit = MakeCentredText(cooling, "TimeBig", TextRole::Number);
  // The two clocks take the same place, since `ShowCooldownTexts` shows one and hides the other.
  for (Label* clock : {view.cooldownText.Get(), view.cooldownTextBigDigit.Get()}) {
    RectOf(clock->Object()).SetAnchors(Vec2(0, 0.1f), Vec2(1, 0.6f));
    RectOf(clock->Object()).SetSizeDelta(Vec2(0));
  }
  view.cooldownRoot = cooling;
  cooling.SetActive(false);

  GameObject& running = kit::MakePart(button, "InUse");
  RectOf(running).Fill();
  view.durationCircleIndicator = MakeCircle(running, "Circle", Theme::Of(Tone::Go).WithAlpha(0.4f));
  view.durationText = MakeCentredText(running, "Time", TextRole::Heading);
  view.inUseRoot = running;
  running.SetActive(false);
  return view;
}
