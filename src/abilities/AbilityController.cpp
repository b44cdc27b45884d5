/*
 * Owns the run-time abilities and connects them to the slots kept in the save. `Awake` brings the
 * saved slots in line with the content, and `Setup` then builds the abilities, links them to the
 * slots and works out what each slot may do. Key presses and the one-second timer both fire
 * through `ActivateAbility`, which records only successful uses. A slot holds a saved id and a
 * run-time pointer to its ability, and the two have to change together. The order of the slots
 * matters, as it decides keys and auto-use.
 */
#include "abilities/AbilityController.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "engine/canvas/InputField.h"
#include "engine/core/Chance.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"

namespace {

/// Potions running at once that earn the all-potions achievement.
constexpr int32_t MOST_POTIONS_WITHOUT_ACHIEVEMENT = 3;
constexpr int32_t DRILL_USES_FOR_ACHIEVEMENT = 500;
constexpr int32_t CRIT_POTION_CRITS_FOR_ACHIEVEMENT = 10000;

}  // namespace

// Defined here, where Ability is a complete type, so that the owned abilities can be destroyed.
AbilityController::AbilityController() = default;
AbilityController::~AbilityController() = default;

// Asked for anew on each use, because a reset replaces the whole record and a kept reference would
// dangle.
AbilitySaveData& AbilityController::abilitySaveData() const { return *SaveData::Instance().abilitySaveData; }

const std::vector<const AbilityEntity*>& AbilityController::LastAbilitiesUsed() const {
  return abilitySaveData().GetAbilityEntitiesUsed();
}

void AbilityController::Awake() {
  SingletonBehaviour::Awake();
  // The slots must exist before `Setup` links abilities into them.
  PrepareSlots();
}

void AbilityController::PrepareSlots() {
  auto& slots = abilitySaveData().abilitiesEquippedDictionary;
  // Ids are gathered first, since erasing inside the loop would disturb the iteration.
  std::vector<std::string> gone;
  for (const auto& [id, slot] : slots) {
    if (!FEntityManager::Get<AbilitySlotEntity>(id)) gone.push_back(id);
  }
  for (const std::string& id : gone) slots.erase(id);
  const AbilityManagerData* config = AbilityManagerData::Instance();
  if (!config) return;
  for (const auto& ref : config->allAbilitySlotEntities) {
    const AbilitySlotEntity* definition = ref.Get();
    if (!definition) continue;
    // Leaves a saved slot untouched and adds only those the save does not know yet.
    auto [entry, made] = slots.try_emplace(definition->id);
    if (made) entry->second.abilitySlotID = definition->id;
    // Applied to saved slots as well, so a slot that becomes a default one later opens in existing
    // saves.
    if (definition->isDefaultUnlocked) entry->second.isUnlocked = true;
  }
}

void AbilityController::Setup() {
  TimerController::AddStartTimer(timerName, 1, 1, false, {this, &AbilityController::TimerTick});
  // The list and the dictionary hold plain pointers into `owned`, so all three are emptied and
  // refilled together.
  allAbilities.clear();
  abilityDictionary.clear();
  owned.clear();
  if (const AbilityManagerData* config = AbilityManagerData::Instance()) {
    for (const auto& ref : config->abilityEntities) {
      const AbilityEntity* entity = ref.Get();
      if (!entity) continue;
      owned.push_back(entity->CreateAbility());
      allAbilities.push_back(owned.back().get());
      abilityDictionary[entity] = owned.back().get();
    }
  }
  // Linking must come first: the unlock pass equips each open slot again with its run-time
  // pointer, which is null or stale until then.
  LinkSlots();
  CalculateSlotUnlocks(true);
}

void AbilityController::LinkSlots() {
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    const AbilityEntity* entity = slot.AbilityEntityEquipped();
    // Skips slots that are truly empty. An id whose definition no longer exists goes on, finds no
    // ability and is cleared below, as is a locked ability.
    if (!entity && slot.abilityEquippedID.empty()) continue;
    Ability* ability = GetAbilityForEntity(entity);
    if (ability && ability->IsUnlocked()) {
      slot.abilityEquipped = ability;
      ability->StartEquipped();
    } else {
      slot.abilityEquippedID = "";
      slot.abilityEquipped = nullptr;
    }
  }
}

// More than a getter: it empties locked slots and moves the unlocked ones to the front, keeping
// the order inside both groups. With A open, B locked and C open the result is A, C, B. Pointers
// to slots taken before the call may not outlive such a reordering.
OrderedMap<std::string, AbilitySlotSaveData>& AbilityController::GetAbilitySlotEquips() {
  auto& slots = abilitySaveData().abilitiesEquippedDictionary;
  bool lockedSeen = false;
  bool needsOrder = false;
  for (auto& [id, slot] : slots) {
    if (!slot.isUnlocked) {
      if (!slot.abilityEquippedID.empty()) {
        slot.abilityEquippedID = "";
        slot.abilityEquipped = nullptr;
      }
      lockedSeen = true;
    } else if (lockedSeen) {
      // An open slot after a locked one is the only case that needs the rebuild.
      needsOrder = true;
    }
  }
  if (needsOrder) {
    OrderedMap<std::string, AbilitySlotSaveData> ordered;
    for (bool unlocked : {true, false}) {
      for (auto& [id, slot] : slots) {
        // Two passes over the same slots: the second relies on a slot moved out in the first still
        // reading as unlocked, and so passes it over.
        if (slot.isUnlocked == unlocked) ordered.insert_or_assign(id, std::move(slot));
      }
    }
    slots = std::move(ordered);
  }
  return slots;
}

void AbilityController::ActivateAbility(Ability* ability, bool force, bool fromAutoCast) {
  if (!ability || abilityUseDisabled) return;
  // A refusal ends here, so a failed attempt raises no activation event and adds nothing to the
  // history or the records.
  if (!ability->ActivateAbility(force, fromAutoCast)) return;
  OnAbilityActivated(ability);
  abilitySaveData().AddAbilityUsed(ability->Entity());
  RecordsController::IncrementRecord(Record::AbilitiesActivated);
}

void AbilityController::Update() {
  // Keys typed into a text field are letters, not abilities.
  if (InputField::Focused()) return;
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    Ability* ability = slot.abilityEquipped.Get();
    if (!slot.isUnlocked || !ability || ability->keyCodeToActive.empty()) continue;
    if (Input::WasKeyPressed(ability->keyCodeToActive)) ActivateAbility(ability, false, false);
  }
}

// Slots marked for auto-use or priority are collected in slot order, then fired in turn. "Right
// after" means next in this list: if slot 1 has priority, slot 2 neither mark and slot 3 auto-use,
// then slot 3 waits for slot 1. When slot 1 fires and is running, slot 3 may follow in the same
// tick.
void AbilityController::TimerTick() {
  abilityEntitiesToAutoActivateThisFrame.clear();
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    if ((slot.isSetToAutoUse || slot.priority) && slot.AbilityEntityEquipped()) {
      abilityEntitiesToAutoActivateThisFrame.push_back(&slot);
    }
  }
  const AbilitySlotSaveData* previous = nullptr;
  for (AbilitySlotSaveData* slot : abilityEntitiesToAutoActivateThisFrame) {
    // A priority slot holds back the auto-use slot right after it until its own ability runs.
    bool heldBack = false;
    if (previous && previous->priority) {
      const Ability* before = GetAbilityForEntity(previous->AbilityEntityEquipped());
      heldBack = previous->AbilityEntityEquipped() && !(before && before->CurrentAbilityState() == AbilityState::InUse);
    }
    Ability* ability = GetAbilityForEntity(slot->AbilityEntityEquipped());
    // Priority alone never fires a slot; it only holds back the next one.
    if (slot->isSetToAutoUse && !heldBack && ability && ability->CurrentAbilityState() == AbilityState::Ready) {
      ActivateAbility(ability, true, true);
    }
    // Set for slots that did not fire too, so a waiting priority slot still blocks its follower.
    previous = slot;
  }
}

// Positions count locked slots as well. With an auto-use amount of 2 the first two positions may
// auto-cast; if the second is locked, the third does not move up.
void AbilityController::CalculateSlotUnlocks(bool updateScreens) {
  const float autoUse = StatController::Get(Stat::AbilityAutoUseAmount);
  const float prioritize = StatController::Get(Stat::AbilityPrioritizedEnable);
  int32_t number = 0;
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    ++number;
    // Cleared before the lock test, so a slot that was locked again loses both permissions.
    slot.canUseAutoCast = false;
    slot.canUsePrioritize = false;
    if (!slot.isUnlocked) continue;
    SetAbilityEquippedStatus(id, slot.abilityEquipped.Get());
    slot.canUseAutoCast = autoUse >= static_cast<float>(number);
    slot.canUsePrioritize = prioritize > 0;
  }
  if (updateScreens) OnAbilitySlotChange();
  UpdateKeyCodes();
}

void AbilityController::AddAbilitySlot(const AbilitySlotEntity& slot, bool updateScreens) {
  auto& slots = abilitySaveData().abilitiesEquippedDictionary;
  // An unknown slot is ignored rather than created; the recalculation runs either way.
  if (const auto found = slots.find(slot.id); found != slots.end()) found->second.isUnlocked = true;
  CalculateSlotUnlocks(updateScreens);
}

void AbilityController::RemoveAbilitySlot(const AbilitySlotEntity& slot, bool updateScreens) {
  auto& slots = abilitySaveData().abilitiesEquippedDictionary;
  if (const auto found = slots.find(slot.id); found != slots.end()) {
    found->second.isUnlocked = false;
    // Pointer and saved id are both cleared here, because the recalculation skips locked slots and
    // would leave them filled.
    found->second.abilityEquipped = nullptr;
    found->second.SetAbilityEntityEquipped(nullptr);
  }
  CalculateSlotUnlocks(updateScreens);
}

bool AbilityController::IsSpecialSlotUnlocked(const AbilitySlotEntity& slot) const {
  const auto& slots = abilitySaveData().abilitiesEquippedDictionary;
  const auto found = slots.find(slot.id);
  return found != slots.end() && found->second.isUnlocked;
}

void AbilityController::SetAbilityEquippedStatus(const std::string& slotId, Ability* ability) {
  abilitySaveData().EquipAbility(ability, slotId);
  UpdateKeyCodes();
}

// Keys go to filled, open slots by position, without gaps: if only slots 1 and 3 hold abilities,
// they get the first and second key. An ability taken out of its slot keeps its key, which does
// nothing, as `Update` asks only abilities in slots.
void AbilityController::UpdateKeyCodes() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  if (!config) return;
  size_t next = 0;
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    Ability* ability = slot.abilityEquipped.Get();
    if (!slot.isUnlocked || !ability) continue;
    if (next < config->keyCodesForAbilities.size()) ability->keyCodeToActive = config->keyCodesForAbilities[next];
    ++next;
  }
}

// Uses the first open slot that is empty or holds `toUnequip`; with a slot id, only that slot is
// considered. A locked ability is refused at once. When no slot fits, nothing is equipped and the
// slots are merely recalculated.
void AbilityController::EquipAbility(Ability* toEquip, Ability* toUnequip, const std::optional<std::string>& slotId) {
  if (toEquip && !toEquip->IsUnlocked()) return;
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    if (!slot.isUnlocked || (slotId && *slotId != id)) continue;
    Ability* held = slot.abilityEquipped.Get();
    const bool empty = slot.abilityEquippedID.empty();
    if (empty || (toUnequip && held == toUnequip)) {
      // A copy of the key, so that the id passed on does not refer into the map being changed.
      const std::string taken = id;
      SetAbilityEquippedStatus(taken, toEquip);
      OnAbilityChange(empty ? toUnequip : held, toEquip);
      return;
    }
  }
  CalculateSlotUnlocks(false);
}

// Null for a null or unknown definition, which lets the queries below answer false without tests
// of their own.
Ability* AbilityController::GetAbilityForEntity(const AbilityEntity* entity) const {
  if (!entity) return nullptr;
  const auto found = abilityDictionary.find(entity);
  return found == abilityDictionary.end() ? nullptr : found->second;
}

void AbilityController::UnlockAbility(const AbilityEntity& entity) {
  Ability* ability = GetAbilityForEntity(&entity);
  // The test keeps the unlock event from being raised again, since the ability raises it even when
  // already open.
  if (ability && !ability->IsUnlocked()) ability->UnlockAbility();
}

bool AbilityController::IsAbilityUnlocked(const AbilityEntity* entity) const {
  const Ability* ability = GetAbilityForEntity(entity);
  return ability && ability->IsUnlocked();
}

bool AbilityController::IsAbilityActive(const AbilityEntity* entity) const {
  const Ability* ability = GetAbilityForEntity(entity);
  return ability && ability->CurrentAbilityState() == AbilityState::InUse;
}

// Covers abilities outside the slots too, unlike `EndAbilityDurations`.
void AbilityController::EndAllAbilities() {
  for (Ability* ability : allAbilities) {
    if (ability->CurrentAbilityState() == AbilityState::InUse) ability->EndAbilityDuration();
  }
}

void AbilityController::EndAbilityDurations() {
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    if (Ability* ability = slot.abilityEquipped.Get()) ability->EndAbilityDuration();
  }
}

void AbilityController::RefreshAllCooldowns() {
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    if (Ability* ability = slot.abilityEquipped.Get()) ability->ResetCoolDown();
  }
}

void AbilityController::ReduceAllCooldownsBySeconds(int32_t seconds) {
  for (auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    if (Ability* ability = slot.abilityEquipped.Get()) ability->ReduceCoolDownBySeconds(seconds);
  }
}

bool AbilityController::AnyAbilityOnCooldown() const {
  for (const auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    const Ability* ability = GetAbilityForEntity(slot.AbilityEntityEquipped());
    if (ability && ability->CurrentAbilityState() == AbilityState::OnCoolDown) return true;
  }
  return false;
}

// Returns the id of a slot, not of an ability, or nothing when no open slot is cooling down.
std::optional<std::string> AbilityController::GetRandomAbilityOnCooldown() const {
  std::vector<std::string> cooling;
  for (const auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    const Ability* ability = slot.abilityEquipped.Get();
    if (slot.isUnlocked && ability && ability->CurrentAbilityState() == AbilityState::OnCoolDown) {
      cooling.push_back(id);
    }
  }
  if (cooling.empty()) return std::nullopt;
  // The upper bound has to be exclusive for the index to stay inside the list.
  return cooling[static_cast<size_t>(Chance::Range(0, static_cast<int>(cooling.size())))];
}

// Takes the first in slot order, so the same slots give the same answer.
const AbilityEntity* AbilityController::GetAnyAbilityOnCooldown() const {
  for (const auto& [id, slot] : abilitySaveData().abilitiesEquippedDictionary) {
    const Ability* ability = slot.abilityEquipped.Get();
    if (slot.isUnlocked && ability && ability->CurrentAbilityState() == AbilityState::OnCoolDown) {
      return &ability->Entity();
    }
  }
  return nullptr;
}

bool AbilityController::HasAbilityUpgrade() const {
  return std::ranges::any_of(allAbilities, [](const Ability* ability) {
    return !ability->Entity().IsDisabled && ability->HaveQuantityToUpgradeUI();
  });
}

bool AbilityController::AttemptAbilityUpgrade(Ability& ability) {
  // This test includes the maximum level, which the paying function leaves to its caller.
  if (!ability.HaveQuantityToUpgradeUI()) return false;
  ability.UpgradeAbilityWithQuantityDecrement();
  return true;
}

void AbilityController::UpdateCooldownsFromResume(double lastTime) {
  const double now = Clock::UnbiasedUtc();
  // A clock set back counts as no time passed, and a very long absence is held within the integer
  // range.
  const int32_t seconds = now > lastTime ? Saturate<int32_t>(now - lastTime) : 0;
  for (Ability* ability : allAbilities) {
    int32_t left = seconds;
    // Time away is spent on the run first and the rest on the cooldown. After 100 seconds away, an
    // ability with 30 left to run and a base cooldown of 120 uses 30, starts cooling down with 120
    // and loses the other 70, which leaves 50.
    if (ability->CurrentAbilityState() == AbilityState::InUse) left = ability->PassDurationSeconds(seconds);
    // The state is read again because the line above may have ended the run.
    if (ability->CurrentAbilityState() == AbilityState::OnCoolDown && ability->CoolDown() > 0) {
      ability->SetCoolDown(ability->CoolDown() - left);
    }
  }
}

namespace {

void UnlockAchievement(const AchievementEntity* achievement) {
  if (achievement) achievement->Unlock();
}

}  // namespace

// Runs whenever an ability is used or starts cooling down. Nothing remembers what was earned, so
// once a threshold is met each later check calls `Unlock` again.
void AbilityController::CheckAbilityUsageAchievements() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  const Ref<AbilityController> controller = AbilityController::Instance();
  if (!config || !controller) return;
  // While the abilities are being built, a drill resuming its cooldown is not stored yet: it counts as unused.
  const Ability* drill = controller->GetAbilityForEntity(config->drillAbility.Get());
  if (drill && drill->Usages() >= DRILL_USES_FOR_ACHIEVEMENT) {
    UnlockAchievement(AchievementEntity::Achievement_AbilityDrillUse500());
  }
  // The first stick of TNT earns one.
  const Ability* tnt = controller->GetAbilityForEntity(config->tntAbility.Get());
  if (tnt && tnt->Usages() > 0) UnlockAchievement(AchievementEntity::Achievement_AbilityTNT());
  if (RecordsController::GetIntRecord(Record::CritPotionCrits) >= CRIT_POTION_CRITS_FOR_ACHIEVEMENT) {
    UnlockAchievement(AchievementEntity::Achievement_AbilityCritPotion10000());
  }
}

void AbilityController::CheckForPotionAchievement() const {
  // The potion just fired is already InUse when this runs, so the fourth one running at once earns
  // the achievement.
  const auto running = std::ranges::count_if(allAbilities, [](const Ability* ability) {
    return ability->Entity().isATypeOfPotion && ability->CurrentAbilityState() == AbilityState::InUse;
  });
  if (running > MOST_POTIONS_WITHOUT_ACHIEVEMENT) {
    UnlockAchievement(AchievementEntity::Achievement_AbilityAllPotionsUse());
  }
}

// The new record is built before the old one is freed, so its address differs and each ability's
// `Save()` notices the change.
void AbilityController::ResetAll() { SaveData::Instance().abilitySaveData = std::make_unique<AbilitySaveData>(); }
