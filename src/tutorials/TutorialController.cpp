#include "tutorials/TutorialController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"

namespace {

/// The overlay of each tutorial that has one, and how it is shown.
struct Overlay {
  ContentRef<TutorialEntity> TutorialManagerData::* definition;
  std::string_view templateName;
  bool forced;
  bool topmost;
};
using Data = TutorialManagerData;
constexpr std::array<Overlay, 12> OVERLAYS{{
    {&Data::FTE1_swing, "FTETutorial_1", false, false},
    {&Data::FTE2_buy, "FTETutorial_2", true, false},
    {&Data::FTE11_fire, "FTETutorial_11", true, false},
    {&Data::FTE5_ability, "FTETutorial_5", true, false},
    {&Data::FTE10_boss, "FTETutorial_10", true, false},
    {&Data::FTE6_pickstore, "FTETutorial_6", true, false},
    {&Data::FTE7_cheststore, "FTETutorial_7", true, false},
    {&Data::FTE3_skill, "FTETutorial_3", true, false},
    {&Data::FTE8_explorebiomes, "FTETutorial_8", true, false},
    {&Data::FTE12_furancePointer, "FTETutorial_12", true, false},
    {&Data::FTE4_questchest, "FTETutorial_4", true, false},
    {&Data::FTE9_runicgift, "FTETutorial_9", true, true},
}};

bool Complete(const ContentRef<TutorialEntity>& tutorial) {
  const TutorialEntity* entity = tutorial.Get();
  return entity && entity->IsUnlocked();
}

int OrderOf(const ContentRef<BiomeData>& biome) {
  const BiomeData* data = biome.Get();
  return data ? data->biomeOrder : 0;
}

bool Prestiged() { return PrestigeController::Level() > 0 || AscensionController::Level() > 0; }

}  // namespace

void TutorialController::Start() { CheckForIncompleteFTE(); }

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
    return;
  }
}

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
  if (!data || !tutorial) return;
  for (const Overlay& overlay : OVERLAYS) {
    if (!tutorial->Equals((data->*overlay.definition).Get())) continue;
    if (!UITutorialManager::IsAlive()) return;
    UITutorialManager::Instance()->ShowTutorial(std::string(overlay.templateName), overlay.forced, overlay.topmost);
    return;
  }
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
  if (!desert) return false;
  // The record is made when missing, as every reader of a biome's record does.
  return SaveData::Instance().biomeSaveDatas[desert->id].unlockedAmount > 0;
}

bool TutorialController::FurnaceEnabled() { return HasProgressed(); }

bool TutorialController::ShouldShowPPSBoost() { return HasProgressed(); }

bool TutorialController::ChestDiscoveryEnabled() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return Prestiged() || (biomes && TopBiomeOrder() > OrderOf(biomes->desertBiome));
}

bool TutorialController::BossEnabled() {
  if (HasProgressed()) return true;
  const Data* data = Data::Instance();
  return data && Complete(data->FTE1_swing) && Complete(data->FTE2_buy) && Complete(data->FTE11_fire) &&
         Complete(data->FTE5_ability);
}

bool TutorialController::SkillTreeEnabled() {
  if (!BossEnabled()) return false;
  if (HasProgressed()) return true;
  const Data* data = Data::Instance();
  return Complete(data->FTE10_boss) && Complete(data->FTE6_pickstore) && Complete(data->FTE7_cheststore);
}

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

bool TutorialController::HasProgressed() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return Prestiged() || (biomes && TopBiomeOrder() > OrderOf(biomes->plainsBiome));
}
