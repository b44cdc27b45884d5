/*
 * Runs the beast abilities and the scene objects that carry their effects. A successful activation
 * spawns either a part's object or the beast's own, and leaving the InUse state destroys it and
 * takes back the stat modifiers. Each part's component enters itself in a shared static list when
 * it starts and leaves it when destroyed; the fifth entry unlocks the beast and puts it in the
 * first slot. The beast's component plays a timed intro on the camera filters and then turns
 * presses into wins.
 */
#include "abilities/kinds/Beast.h"

#include <cmath>
#include <limits>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/HotPotato.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/RabbitBossScript.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/Quality.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/particles/Emitters.h"
#include "ui/hud/UIHUDController.h"

namespace {

/// The intro clip of the beast: it rises, then its nested look, then its full look, and from then on it takes taps.
constexpr double TAPS_AFTER = 0.6, FULL_LOOK_AFTER = 1.2;

// Gives an empty reference when the template is not there or yields no object, so callers test the
// result before using it.
Ref<GameObject> Make(const char* path) {
  GameObject* made = Resources::HasTemplate(path) ? Resources::Instantiate(path) : nullptr;
  return made ? Ref<GameObject>(*made) : Ref<GameObject>();
}

bool InBossRush() { return BossControllerNew::IsAlive() && BossControllerNew::Instance()->isBossRush; }

// The filter starts switched off; it shows once the intro clip turns it on.
ScreenFilter* AddFilter(GameObject& camera, const char* shader) {
  auto& filter = camera.AddComponent<ScreenFilter>(shader);
  filter.SetEnabled(false);
  return &filter;
}

void Show(const Ref<ScreenFilter>& filter, bool on) {
  if (filter) filter->SetEnabled(on);
}

}  // namespace

// The abilities.

bool BeastAbility::IsMainBeast() const {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  return config && config->theBeastMainAbility.Get() == &Entity();
}

bool BeastAbility::ActivateAbility(bool force, bool fromAutoCast) {
  // No term: the rush's own screen says abilities rest.
  if (InBossRush()) return false;
  // The base class decides whether the ability may fire. Nothing is spawned and no stat is touched
  // before it agrees, so a refusal leaves nothing to undo.
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  if (IsMainBeast()) {
    StartMainEffect();
  } else {
    secondaryGameObject = Make(PART_TEMPLATE);
    if (auto* part = secondaryGameObject ? secondaryGameObject->GetComponent<TheBeastSecondaryAbility>() : nullptr) {
      // The component's Start returns at once without an abilityType and reads the other two
      // fields right after, so all three have to be set before it runs.
      part->abilityType = &Entity();
      part->statToAffect = Stat::ActiveDamage;
      part->value = std::numeric_limits<float>::infinity();
    }
  }
  // Removing the handler before adding it keeps a single subscription when the ability is
  // activated again, so the effect is not ended twice for one change of state.
  OnAbilityStateChange -= {this, &BeastAbility::CheckState};
  OnAbilityStateChange += {this, &BeastAbility::CheckState};
  return true;
}

void BeastAbility::StartMainEffect() {
  mainGameObjectSpawned = Make(MAIN_TEMPLATE);
  if (UIHUDController::Instance) UIHUDController::Instance->WhenTheBeastActivated();
  const AbilityConfig level = GetAbilityStatsForCurrentLevel();
  // Each modifier is filed under this ability's id, the key by which EndEffect finds it again. A
  // stat type added here needs its Stat in the list there too, or the bonus would outlast the
  // beast. Other stat types of the level are passed over.
  for (const auto& [type, amount] : level.abilityStatType()) {
    if (type == AbilityStatType::AdditionalMobBlock) {
      StatController::UpdatePlayerStat(Stat::MobDropAdder, Entity().id, amount, true);
    } else if (type == AbilityStatType::PPSBoostPercent) {
      StatController::UpdatePlayerStat(Stat::TempPPSBoostPercent, Entity().id, amount, true);
    } else if (type == AbilityStatType::AdditionalBlock) {
      StatController::UpdatePlayerStat(Stat::BlockAdder, Entity().id, amount, true);
    }
  }
}

void BeastAbility::CheckState(AbilityState oldState, AbilityState newState) {
  // Only the step out of InUse ends the effect; changes between other states, or into InUse, pass
  // by.
  if (oldState == AbilityState::InUse && newState != AbilityState::InUse) EndEffect();
}

void BeastAbility::EndEffect() {
  // Noted before the references are cleared below, because the HUD is told of the end only when
  // the beast itself was running, not a part.
  const bool main = static_cast<bool>(mainGameObjectSpawned);
  if (secondaryGameObject) Destroy(*secondaryGameObject);
  if (mainGameObjectSpawned) Destroy(*mainGameObjectSpawned);
  secondaryGameObject = {};
  mainGameObjectSpawned = {};
  if (main && UIHUDController::Instance) UIHUDController::Instance->WhenTheBeastEnd();
  // One list serves both the parts and the beast, so the end need not know which of them ran.
  for (const Stat stat :
       {Stat::BlockAdder, Stat::TempPPSBoostPercent, Stat::MobDropAdder, Stat::ActiveDamage, Stat::MobSpawn}) {
    StatController::RemoveStatModifier(stat, Entity().id);
  }
  OnAbilityStateChange -= {this, &BeastAbility::CheckState};
}

// At raw level 0 the beast is still locked and the base class's rule decides; from level 1 on the
// answer is yes without asking it.
bool MainBeastAbility::IsDroppableInChests() const { return RawLevel() >= 1 || BeastAbility::IsDroppableInChests(); }

bool MainBeastAbility::IsDroppableInDiscoveryWheel() const {
  return RawLevel() >= 1 || BeastAbility::IsDroppableInDiscoveryWheel();
}

// A part's effect.

void TheBeastSecondaryAbility::Start() {
  // Tells OnDestroy that Start has run, so a part destroyed before that does not take away entries
  // and modifiers it never added.
  started = true;
  if (!abilityType) return;
  // The list holds each part once. Its size is read as the number of different parts, so a part
  // listed twice would assemble the beast too early.
  if (std::ranges::find(beastAbilitiesActivated, abilityType) == beastAbilitiesActivated.end()) {
    beastAbilitiesActivated.push_back(abilityType);
  }
  StatController::UpdatePlayerStat(statToAffect, abilityType->id, value, true);
  if (CameraEffect::Instance) CameraEffect::Instance->SetSecondaryBeastEffect(true);
  Sounds::Play(audioClipToPlay);
  // Comes last, once this part is in the list, since the check counts the part that has just
  // started.
  CheckForAllBeastAbilitiesActivated();
}

void TheBeastSecondaryAbility::OnDestroy() {
  if (!started || !abilityType) return;
  // Leaving the list makes the count fall again: with four parts up, one ending and another
  // starting gives four, not five.
  std::erase(beastAbilitiesActivated, abilityType);
  StatController::RemoveAllStatModifiersForOrigin(abilityType->id);
  // Off, even while other parts still run: their blows stay unlimited.
  if (CameraEffect::Instance) CameraEffect::Instance->SetSecondaryBeastEffect(false);
}

void TheBeastSecondaryAbility::CheckForAllBeastAbilitiesActivated() {
  // Four parts return here and the fifth goes on. The list is static, so the count spans all the
  // running part components, whichever ability spawned them.
  if (beastAbilitiesActivated.size() <= 4 || !AbilityController::IsAlive()) return;
  AbilityController& controller = *AbilityController::Instance();
  const AbilityManagerData* config = AbilityManagerData::Instance();
  Ability* beast = config ? controller.GetAbilityForEntity(config->theBeastMainAbility.Get()) : nullptr;
  controller.EndAbilityDurations();
  // Follows the ending of the durations, so that the abilities just ended are made ready as well.
  controller.RefreshAllCooldowns();
  if (!beast) return;
  beast->UnlockAbility();
  auto& slots = controller.abilitySaveData().abilitiesEquippedDictionary;
  for (const auto& [id, slot] : slots) controller.SetAbilityEquippedStatus(id, nullptr);
  if (!slots.empty()) {
    // The beast takes the first slot at once, in the save and in the bar alike; the other slots keep theirs.
    const std::string first = slots.begin()->first;
    // Read before the slot is overwritten, because OnAbilityChange needs both the ability that
    // leaves and the one that comes. When the beast already holds the first slot, neither call is
    // made.
    Ability* held = slots.begin()->second.abilityEquipped.Get();
    if (held != beast) {
      controller.SetAbilityEquippedStatus(first, beast);
      controller.OnAbilityChange(held, beast);
    }
  }
  if (UIAbilityScreen* bar = UIAbilityScreen::Instance()) {
    for (const auto& [id, button] : bar->abilityButtons) {
      // Hidden buttons are skipped; switching them off and on like the others would leave them
      // showing.
      if (!button || !button->Object().ActiveSelf()) continue;
      button->Object().SetActive(false);
      button->Object().SetActive(true);
    }
  }
}

void TheBeastSecondaryAbility::Build(GameObject& root) {
  // The component is added without an abilityType; the ability that spawns the object fills it in.
  root.AddComponent<TheBeastSecondaryAbility>();
  // Red embers rising before the wall while the part runs.
  auto& embers = Emitters::AddQuiet(root, "Embers", Vec3(0, -0.4f, -1.2f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(embers, {.rate = 14,
                              .lifetime = {1.0f, 1.8f},
                              .speed = {0.6f, 1.2f},
                              .size = {0.08f, 0.2f},
                              .radius = 2.2f,
                              .spread = 30,
                              .colorMin = Color::Hex(0x8c1a1a),
                              .colorMax = Color::Hex(0xff5a36),
                              .gravity = -0.1f});
  embers.SetPlayOnStart(true);
}

// The beast's effect.

void TheBeastPrimaryAbility::Start() {
  // Without a main camera the three references stay empty. Show ignores an empty reference, so the
  // clip and the taps still work, just without filters.
  CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::Main);
  if (camera) {
    psychoCameraEffect = *AddFilter(camera->Object(), "Filter/Psycho");
    drostCameraEffect = *AddFilter(camera->Object(), "Filter/Drost");
    artefactCameraEffect = *AddFilter(camera->Object(), "Filter/Artefact");
    psychoCameraEffect->SetFloat("amount", 0.6f);
    drostCameraEffect->SetFloat("amount", 0.5f);
    artefactCameraEffect->SetFloat("amount", 0.35f);
  }
  // Qualities 0 and 1 go without filters. The clip's steps ask for the quality again, so a change
  // made during the intro counts from the next step on.
  if (GraphicsQuality() < 2) AllFiltersOff();
  StartRoutine(Clip());
}

Routine TheBeastPrimaryAbility::Clip() {
  CheckForCameraDrostEffect();
  co_await Wait::Seconds(TAPS_AFTER);
  isReadyToSwip = true;
  // Both constants count from the start of the clip, so this waits only for the difference: 1.2 -
  // 0.6 = 0.6 seconds more.
  co_await Wait::Seconds(FULL_LOOK_AFTER - TAPS_AFTER);
  CheckForCameraEffectsActive();
}

void TheBeastPrimaryAbility::AllFiltersOff() {
  Show(psychoCameraEffect, false);
  Show(drostCameraEffect, false);
  Show(artefactCameraEffect, false);
}

void TheBeastPrimaryAbility::CheckForCameraDrostEffect() {
  if (GraphicsQuality() > 1) {
    Show(drostCameraEffect, true);
  } else {
    AllFiltersOff();
  }
}

void TheBeastPrimaryAbility::CheckForCameraEffectsActive() {
  if (GraphicsQuality() > 1) {
    Show(psychoCameraEffect, true);
    Show(artefactCameraEffect, true);
    // The nested look belongs to the first stage only and gives way to the other two filters here.
    Show(drostCameraEffect, false);
  } else {
    AllFiltersOff();
  }
}

void TheBeastPrimaryAbility::Update() {
  // Presses made before the clip has set the flag are dropped, not kept for later.
  if (isReadyToSwip && Input::WasPointerPressed()) Tap();
}

// Picks one target per tap, in a fixed order: an active boss fight, then a hot potato in the
// scene, then the wall. While a boss is active, a tap never reaches the other two, even when no
// fight script is found.
void TheBeastPrimaryAbility::Tap() {
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive()) {
    BossScript* fight = World::Get().FindFirst<BossScript>();
    if (fight && fight->BossDataObj) {
      // Some bosses are ended by their own script's success, failure or phase routine. A boss type
      // without a case here falls to the default, which empties its health instead.
      switch (fight->BossDataObj->BossType) {
        case BossType::Witch:
        case BossType::BoleMole:
        case BossType::SpookyWitch:
          fight->EndBossSuccess();
          break;
        case BossType::Larkspin:
        case BossType::LarkspinSnow:
          fight->EndBossFailure();
          break;
        case BossType::Bunny:
          if (RabbitBossScript* rabbit = World::Get().FindFirst<RabbitBossScript>()) {
            rabbit->StartRoutine(rabbit->EndBossPhase());
          }
          break;
        default:
          if (auto* health = fight->Object().GetComponentInChildren<BossHealthHelper>()) {
            // Lifted before the blow, so that invulnerability does not stand in the way of taking
            // off all the health that is left.
            health->IsInvulnerable = false;
            health->DecrementBossHealth(fight->CurrentBossHealth);
          }
          break;
      }
    }
  } else if (ExpandingObject* potato = World::Get().FindFirst<ExpandingObject>()) {
    // A potato that takes no clicks still uses up the tap: no block breaks in its place.
    if (potato->ClickingEnabled) StartRoutine(potato->ChangeToBaked());
  } else {
    BlockLevelManager::BreakBlocks(1, 0, false, "", false);
    if (cameraShakeHelper) cameraShakeHelper->StartShake();
  }
  // Raised whichever branch ran, also when it found nothing to act on, so the tap sound answers
  // each tap.
  OnTap();
}

void TheBeastPrimaryAbility::OnDestroy() {
  // The filters live on the camera: they go with the beast.
  for (Ref<ScreenFilter>* filter : {&psychoCameraEffect, &drostCameraEffect, &artefactCameraEffect}) {
    // Destroying this object alone would leave its filters on the camera, and each new beast would
    // add three more.
    if (*filter) Destroy(**filter);
    *filter = {};
  }
}

void TheBeastPrimaryAbility::Build(GameObject& root) {
  auto& beast = root.AddComponent<TheBeastPrimaryAbility>();
  auto& shake = root.AddComponent<CameraShakeHelper>();
  // The shake waits for Tap to start it, which happens only when a block is broken.
  shake.ShouldStartImmediately = false;
  shake.Magnitude = 0.6f;
  shake.FadeOutTime = 0.3f;
  beast.cameraShakeHelper = shake;
  beast.OnTap += [] { Sounds::Play("beast_tap"); };
  auto& sparks = Emitters::AddQuiet(root, "Fury", Vec3(0, 0, -1.2f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sparks, {.rate = 30,
                              .lifetime = {0.6f, 1.2f},
                              .speed = {1.0f, 2.4f},
                              .size = {0.06f, 0.16f},
                              .radius = 2.6f,
                              .spread = 180,
                              .colorMin = Color::Hex(0xb0121b),
                              .colorMax = Color::Hex(0xffb347),
                              .gravity = 0});
  sparks.SetPlayOnStart(true);
}
