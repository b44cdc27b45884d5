/*
 * Decides which tutorial to show next and which features are open, from two sources: the unlocked
 * state of the tutorial entities, and how far the player has come in biomes, prestige and
 * ascension. The chain functions walk tutorialsInOrder and act on the first entry that is not
 * complete. The gates keep no state of their own and work out their answer at each call, so they
 * can be asked again after OnTutorialStateChange.
 */
#include "tutorials/TutorialController.h"

#include <algorithm>

#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"

namespace {

using Data = TutorialManagerData;

// An unset reference counts as not complete, so it holds a gate shut and ends a walk along the
// chain.
bool Complete(const ContentRef<TutorialEntity>& tutorial) {
  const TutorialEntity* entity = tutorial.Get();
  return entity && entity->IsUnlocked();
}

// An unset biome gives 0, so a gate comparing with it opens at any top order above 0.
int OrderOf(const ContentRef<BiomeData>& biome) {
  const BiomeData* data = biome.Get();
  return data ? data->biomeOrder : 0;
}

bool Prestiged() { return PrestigeController::Level() > 0 || AscensionController::Level() > 0; }

}  // namespace

void TutorialController::Start() { CheckForIncompleteFTE(); }

// The entity is unlocked before the event is raised, so handlers already see the new state. The
// unlocking does not need a live controller; the event does.
void TutorialController::MarkTutorialComplete(const TutorialEntity* tutorial) {
  if (tutorial) tutorial->SetAsUnlock();
  if (IsAlive()) Instance()->OnTutorialStateChange();
}

bool TutorialController::IsTutorialEnabled(const TutorialEntity* tutorial) {
  return tutorial && !tutorial->IsUnlocked();
}

bool TutorialController::IsTutorialEnabled(TutorialType type) {
  const Data* data = Data::Instance();
  return data && IsTutorialEnabled(data->GetTutorialEntityForOldEnum(type));
}

bool TutorialController::IsFTEComplete() const {
  const Data* data = Data::Instance();
  // Without tutorial data there is nothing to wait for, so the chain counts as complete.
  if (!data) return true;
  for (const auto& tutorial : data->tutorialsInOrder) {
    if (!Complete(tutorial)) return false;
  }
  return true;
}

void TutorialController::CheckForIncompleteFTE() {
  const Data* data = Data::Instance();
  if (!data) return;
  for (const auto& tutorial : data->tutorialsInOrder) {
    if (Complete(tutorial)) continue;
    CreateTutorial(tutorial.Get());
    // The walk ends at the first incomplete tutorial even if CreateTutorial shows nothing for it,
    // so later ones are never shown ahead of their turn.
    return;
  }
}

// With A complete and B not in the order A, B, C, asking for C shows B and returns true, while
// asking for B meets B itself first and returns false. A tutorial outside the order has the whole
// chain before it.
bool TutorialController::CheckAndCreateIncompleteTutBefore(const TutorialEntity* tutorial) {
  const Data* data = Data::Instance();
  if (!data) return false;
  for (const auto& earlier : data->tutorialsInOrder) {
    if (FEntity::Same(earlier.Get(), tutorial)) return false;
    if (Complete(earlier)) continue;
    CreateTutorial(earlier.Get());
    return true;
  }
  return false;
}

void TutorialController::CreateTutorial(const TutorialEntity* tutorial) {
  const Data* data = Data::Instance();
  if (!data || !tutorial || !tutorial->overlay.IsSet() || !UITutorialManager::IsAlive()) return;
  // Only the chain's tutorials are shown by their definition; the others have their own callers.
  const auto inChain = [tutorial](const ContentRef<TutorialEntity>& each) { return tutorial->Equals(each.Get()); };
  if (!std::ranges::any_of(data->tutorialsInOrder, inChain)) return;
  const TutorialScript& overlay = tutorial->overlay;
  UITutorialManager::Instance()->ShowTutorial(overlay.templateName, overlay.forced, overlay.topmost);
}

void TutorialController::_DebugMarkFTEComplete() {
  const Data* data = Data::Instance();
  if (!data) return;
  for (const auto& tutorial : data->tutorialsInOrder) MarkTutorialComplete(tutorial.Get());
}

bool TutorialController::ShouldOpenNormalChests() {
  if (Prestiged()) return true;
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* desert = biomes ? biomes->desertBiome.Get() : nullptr;
  // This test comes before the save lookup below, which needs the biome's id.
  if (!desert) return false;
  // The record is made when missing, as every reader of a biome's record does.
  return SaveData::Instance().biomeSaveDatas[desert->id].unlockedAmount > 0;
}

bool TutorialController::FurnaceEnabled() { return HasProgressed(); }

bool TutorialController::ShouldShowPPSBoost() { return HasProgressed(); }

// Unlocking the desert itself is not enough, since the comparison is strict: were its order 1, the
// top biome would have to be of order 2 or more.
bool TutorialController::ChestDiscoveryEnabled() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return Prestiged() || (biomes && TopBiomeOrder() > OrderOf(biomes->desertBiome));
}

// Progress past the plains opens this whatever the tutorials say, so a player who is already
// further on is not held back by an unfinished lesson.
bool TutorialController::BossEnabled() {
  if (HasProgressed()) return true;
  const Data* data = Data::Instance();
  return data && Complete(data->FTE1_swing) && Complete(data->FTE2_buy) && Complete(data->FTE11_fire) &&
         Complete(data->FTE5_ability);
}

bool TutorialController::SkillTreeEnabled() {
  if (!BossEnabled()) return false;
  if (HasProgressed()) return true;
  // No null check is needed here: BossEnabled returned true without HasProgressed, which it does
  // only when the data exists.
  const Data* data = Data::Instance();
  return Complete(data->FTE10_boss) && Complete(data->FTE6_pickstore) && Complete(data->FTE7_cheststore);
}

// Names one lesson at a time, in the order boss, pick store, chest store. The last term is also
// the answer when nothing is left to do, so ask only while SkillTreeEnabled is false.
const char* TutorialController::SkillTreeShutReason() {
  const Data* data = Data::Instance();
  if (!data || !BossEnabled() || !Complete(data->FTE10_boss)) return "MENUS/SkillsShut";
  if (!Complete(data->FTE6_pickstore)) return "MENUS/SkillsShutSync";
  return "MENUS/SkillsShutChest";
}

// Takes the highest order, not a count: with orders 0, 1 and 3 unlocked the result is 3. Special
// biomes that IsBiomeSpecialNonCannon picks out are skipped, so unlocking one does not move the
// gates.
int TutorialController::TopBiomeOrder() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes) return 0;
  int top = 0;
  for (const auto& biome : biomes->biomeDataCollection) {
    const BiomeData* data = biome.Get();
    if (!data || BiomeController::IsBiomeSpecialNonCannon(*data) || !BiomeController::IsBiomeUnlocked(*data)) continue;
    top = std::max(top, data->biomeOrder);
  }
  return top;
}

bool TutorialController::ReachedBiome(const BiomeData* biome) { return biome && TopBiomeOrder() >= biome->biomeOrder; }

bool TutorialController::PastBiome(const BiomeData* biome) { return biome && TopBiomeOrder() > biome->biomeOrder; }

// Prestige and ascension are asked first, so the gates built on this stay open even when the top
// biome is back at the plains.
bool TutorialController::HasProgressed() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return Prestiged() || (biomes && TopBiomeOrder() > OrderOf(biomes->plainsBiome));
}
