/*
 * Treats a tutorial as complete when its id stands in the save's `tutorialsCompleted`; the entity
 * keeps no flag of its own, which is why the setters can be const. The lookups by overlay template
 * and by old number walk a list in order and return the first match or null.
 * `PopulateTutorialEntity` fills the list that the old-number lookup reads, with ids taken from
 * the entity registry.
 */
#include "tutorials/TutorialEntity.h"

#include <algorithm>

#include "engine/data/Archive.h"
#include "foundation/FEntityManager.h"
#include "save/SaveData.h"

namespace {

// Returned by reference so that the edits below land in the save's own list; a copy would lose
// them.
std::vector<std::string>& Completed() { return SaveData::Instance().tutorialsCompleted; }

}  // namespace

bool TutorialEntity::IsUnlocked() const { return std::ranges::find(Completed(), id) != Completed().end(); }

void TutorialEntity::SetAsUnlock() const {
  // The test keeps an id from being listed twice when a tutorial is completed again.
  if (!IsUnlocked()) Completed().push_back(id);
}

// Erasing an id that is not listed changes nothing, so no test is needed here.
void TutorialEntity::SetAsLock() const { std::erase(Completed(), id); }

void TutorialEntity::SetState(bool unlocked) const {
  if (unlocked) {
    SetAsUnlock();
  } else {
    SetAsLock();
  }
}

void TutorialEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasOldEnumForCompatibility", hasOldEnumForCompatibility);
  archive("tutorialType", tutorialType);
  archive("overlay", overlay);
}

const TutorialEntity* TutorialEntity::WithOverlay(std::string_view templateName) {
  const std::vector<FEntity*>* all = FEntityManager::GetAllItemsOfType<TutorialEntity>();
  // An empty name would otherwise match the first tutorial whose overlay has no template name.
  if (!all || templateName.empty()) return nullptr;
  for (const FEntity* entry : *all) {
    const auto* tutorial = static_cast<const TutorialEntity*>(entry);
    if (tutorial->overlay.templateName == templateName) return tutorial;
  }
  return nullptr;
}

const TutorialEntity* TutorialManagerData::GetTutorialEntityForOldEnum(TutorialType type) const {
  for (const auto& entity : tutorialEntities) {
    const TutorialEntity* tutorial = entity.Get();
    // `tutorialType` starts out as `FTE1_swing`, so without the flag a tutorial that has no old
    // number would answer for that one.
    if (tutorial && tutorial->hasOldEnumForCompatibility && tutorial->tutorialType == type) return tutorial;
  }
  return nullptr;
}

void TutorialManagerData::PopulateTutorialEntity() {
  // Cleared before the registry is asked: when it has no list, the result is empty rather than the
  // former entries.
  tutorialEntities.clear();
  const std::vector<FEntity*>* all = FEntityManager::GetAllItemsOfType<TutorialEntity>();
  if (!all) return;
  for (const FEntity* tutorial : *all) tutorialEntities.emplace_back(tutorial->id);
}

void TutorialManagerData::Describe(Archive& archive) {
  archive("tutorialsInOrder", tutorialsInOrder);
  archive("tutorialEntities", tutorialEntities);
  archive("fingerTemplate", fingerTemplate);
  archive("targets", targets);
  archive("FTE1_swing", FTE1_swing);
  archive("FTE2_buy", FTE2_buy);
  archive("FTE3_skill", FTE3_skill);
  archive("FTE4_questchest", FTE4_questchest);
  archive("FTE5_ability", FTE5_ability);
  archive("PickaxeUnlock", PickaxeUnlock);
  archive("BiomeUnlock", BiomeUnlock);
  archive("PickaxeUpgrade", PickaxeUpgrade);
  archive("FurnaceFTE", FurnaceFTE);
  archive("FTE6_pickstore", FTE6_pickstore);
  archive("FTE7_cheststore", FTE7_cheststore);
  archive("FTE8_explorebiomes", FTE8_explorebiomes);
  archive("FTE9_desertunlock", FTE9_desertunlock);
  archive("FTE9_furnaceunlock", FTE9_furnaceunlock);
  archive("FTE9_skilltreeunlock", FTE9_skilltreeunlock);
  archive("FTE9_runicgift", FTE9_runicgift);
  archive("ArtifactMenuSeen", ArtifactMenuSeen);
  archive("FTE10_boss", FTE10_boss);
  archive("FTE11_fire", FTE11_fire);
  archive("FTE12_furancePointer", FTE12_furancePointer);
}
