/*
 * Saves up stacks while the anvil sits in a slot and spends the whole pile on one drop. Setup and
 * CheckIfEquipped keep the ability listening to OnAbilityActivated, whose handler adds the stacks.
 * Activation makes the falling anvil and hands it a callback; the anvil's routine drops it, shakes
 * the view, rests, and then calls back into BreakBlocks, which turns the stacks into broken blocks
 * and sets them to zero. A large pile takes a detour through a popup, whose confirm button
 * activates the ability again with force.
 */
#include "abilities/kinds/MagicAnvil.h"

#include "abilities/AbilityController.h"
#include "abilities/AbilitySaveData.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Stack.h"

namespace {

/// Where the anvil falls from and where it lands, just before the wall; sideways, where the camera comes closer and the
/// quest tracker covers the top of the wall, down and to the right of it.
const Vec3 DROP_FROM(0, 7, -1.2f), LAND_AT(0, 0.3f, -1.2f), LAND_AT_SIDEWAYS(2.4f, -0.8f, -1.2f);
// With the default delay, the blocks break 0.15 + 0.45 + 0.35 = 0.95 seconds after the routine
// starts, and the anvil is gone 0.5 seconds later.
constexpr double FALL_SECONDS = 0.45, REST_SECONDS = 0.35, FADE_SECONDS = 0.5;
constexpr float ANVIL_SIZE = 2.4f;

}  // namespace

void LightningStrikeAbility::Setup() {
  Ability::Setup();
  if (!AbilityController::IsAlive()) return;
  AbilityController::Instance()->OnAbilityChange += {this, &LightningStrikeAbility::CheckIfEquipped};
  // A slot may hold the anvil already, so the check runs once by hand instead of waiting for a
  // change. It ignores its arguments, which is why null will do.
  CheckIfEquipped(nullptr, nullptr);
}

void LightningStrikeAbility::CheckIfEquipped(Ability* /*oldAbility*/, Ability* /*newAbility*/) {
  if (!AbilityController::IsAlive()) return;
  AbilityController& controller = *AbilityController::Instance();
  // Leaving the event first makes the check repeatable: an anvil still in a slot ends up
  // subscribed once, and one that was taken out stays unsubscribed because the loop finds no
  // match.
  controller.OnAbilityActivated -= {this, &LightningStrikeAbility::IncrementStackableUsageLevel};
  for (const auto& [id, slot] : controller.abilitySaveData().abilitiesEquippedDictionary) {
    if (slot.abilityEquipped.Get() != this) continue;
    controller.OnAbilityActivated += {this, &LightningStrikeAbility::IncrementStackableUsageLevel};
    return;
  }
}

void LightningStrikeAbility::IncrementStackableUsageLevel(Ability* /*ability*/) {
  // The cast drops the fraction: a StackAdder of 2.9 adds 2 stacks, and one of 0.9 adds none.
  SetStackableUsageLevel(StackableUsageLevel() +
                         static_cast<int32_t>(GetAbilityStatTypeValue(AbilityStatType::StackAdder)));
}

bool LightningStrikeAbility::ActivateAbility(bool force, bool fromAutoCast) {
  // With 499 stacks it fires at once; with 500 it asks and returns false before the base
  // activation has run. During a cooldown it does not ask, but leaves the outcome to the base
  // activation.
  if (!force && StackableUsageLevel() >= CONFIRM_FROM && !IsInCoolDown()) {
    AskForConfirmation();
    return false;
  }
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  GameObject* made = Resources::Instantiate(TEMPLATE);
  if (auto* anvil = made ? made->GetComponent<MagicalAnvilEffect>() : nullptr) {
    // The stacks stay untouched until the callback runs, so abilities fired while the anvil is
    // falling still add to this drop.
    anvil->AnimationEndCallback = {*this, [this] { BreakBlocks(); }};
  }
  return true;
}

void LightningStrikeAbility::AskForConfirmation() {
  if (!UIScreenManager::IsAlive()) return;
  UIScreenManager& screens = *UIScreenManager::Instance();
  // One question at a time: if it is already queued or on screen, another attempt to fire adds no
  // second popup.
  if (screens.GetExistingUIPopupQueueData(CONFIRM_SCREEN) || screens.GetActiveScreenInStack(CONFIRM_SCREEN)) return;
  screens.QueueModal(UIPopupQueueData(CONFIRM_SCREEN, {*this,
                                                       [this](UIScreen& shown) {
                                                         auto* popup = shown.Object().GetComponent<UISimplePopup>();
                                                         if (!popup) return;
                                                         // Confirmed, it fires past the question; cancelled, it
                                                         // leaves the stacks as they are.
                                                         popup->SetupPopup(
                                                             "UI_POPUP/ANVIL_STACK_TITLE", "UI_POPUP/ANVIL_STACK_DESC",
                                                             false, {*this, [this] { ActivateAbility(true, false); }},
                                                             {});
                                                         popup->SetupCancelButton({});
                                                       }}),
                     false);
}

void LightningStrikeAbility::BreakBlocks() {
  // Read once up front, because the breaking and the achievement both need the count from before
  // the reset at the end. The achievement looks at a single drop: 600 stacks now and 600 later do
  // not earn it.
  const int32_t stacks = StackableUsageLevel();
  if (stacks > 0 && BlockLevelManager::IsAlive()) {
    BlockLevelManager::BreakBlocks(stacks, SECONDS_BETWEEN_BREAKS, false, "anvil", true);
  }
  const AchievementManagerData* named = AchievementManagerData::Instance();
  if (const AchievementEntity* big = named ? named->anvil1000BlocksAchievement.Get() : nullptr;
      big && stacks >= ACHIEVEMENT_FROM) {
    big->Unlock();
  }
  SetStackableUsageLevel(0);
}

void LightningStrikeAbility::BuildConfirmPopup(GameObject& root) {
  BuildSimplePopupWith(root, [](kit::Stack& body) { body.Picture("ability/magic_anvil", Theme::IconSize * 1.5f); });
}

// The falling anvil.

void MagicalAnvilEffect::Build(GameObject& root) {
  root.AddComponent<MagicalAnvilEffect>();
  auto& sprite = root.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Art::Get("ability/magic_anvil"));
  sprite.SetSize(Vec2(ANVIL_SIZE));
  sprite.SetSortingOrder(30);
  root.GetTransform().SetPosition(DROP_FROM);
}

void MagicalAnvilEffect::Start() { StartRoutine(AnvilAnimation()); }

void MagicalAnvilEffect::LateUpdate() {
  // The position is worked out anew from the fallen share, so one set elsewhere would be
  // overwritten here. Upright, a share of 0.25 gives a height of 7 - 6.7 * 0.25 = 5.325, which the
  // quadratic ease reaches halfway through the fall time.
  GetTransform().SetPosition(glm::mix(DROP_FROM, Input::IsLandscape() ? LAND_AT_SIDEWAYS : LAND_AT, fallen));
}

Routine MagicalAnvilEffect::AnvilAnimation() {
  co_await Wait::Seconds(DelaySecondsAnimation);
  // Where it lands follows the phone, should the player turn it while it falls or lies there.
  Tweens::Number(Object(), 0, 1, FALL_SECONDS, [this](float fallen) { this->fallen = fallen; }).Ease(Ease::InQuad);
  // The tween runs beside this routine, so the wait must last as long as the tween for the shake
  // to come at the landing.
  co_await Wait::Seconds(FALL_SECONDS);
  CameraShake();
  co_await Wait::Seconds(REST_SECONDS);
  // This has to come before the fade, whose completion destroys the object that holds the
  // callback.
  Callback();
  auto* sprite = Object().GetComponent<SpriteRenderer>();
  Tweens::Number(Object(), 1, 0, FADE_SECONDS, [sprite](float alpha) {
    if (sprite) sprite->SetTint(Color(1, 1, 1, alpha));
  }).OnComplete({Object(), [this] { Destroy(Object()); }});
}

void MagicalAnvilEffect::CameraShake() {
  Sounds::Play("anvil_land");
  if (CameraShaker* shaker = CameraShaker::Default()) {
    shaker->ShakeOnce({.magnitude = 4,
                       .roughness = 30.29f,
                       .fadeIn = 0.5f,
                       .fadeOut = 0.5f,
                       .positionInfluence = Vec3(0.37f, 0.15f, 0),
                       .rotationInfluence = Vec3(0)});
  }
}

void MagicalAnvilEffect::Callback() {
  if (AnimationEndCallback) AnimationEndCallback();
}
