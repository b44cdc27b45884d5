/*
 * Decides when a mob appears, which one and where, and keeps the tallies once it is defeated.
 * Update counts seconds and hands over to MobRoll, which tries the chest creep first and then a
 * visitor from the current biome; the static entry points lead to the same summons through the
 * live controller. Summons read the shared spawn bands, so CalculateScreenPositionsToSpawn has to
 * run before them. Unless forced, summonMob and the biome summon first ask IsSummonable. Payments
 * reported through TellPaid gather until LateUpdate turns them into one message.
 */
#include "chests_bosses/mobs/MobControllerNew.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/camera/CameraController.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/mainGUI.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// A drop icon's side, as a share of the screens' reference width, and that width.
constexpr float DROP_ICON_SHARE = 0.15f, REFERENCE_WIDTH = 540;
/// Its flight out from the mob, and on into the items button from this far above where it landed.
constexpr float DROP_OUT_SECONDS = 0.8f, DROP_IN_SECONDS = 1.2f, DROP_IN_DELAY = 0.7f, DROP_ONWARD_LIFT = 0.35f;
/// World units between the tap area's edge and a side band.
constexpr float SIDE_INSET = 0.9f;

// Gives an empty list without a config and leaves out references that resolve to nothing, so
// callers may use each pointer unchecked.
std::vector<MobData*> ListedMobs() {
  std::vector<MobData*> mobs;
  if (const MobManagerData* config = MobManagerData::Instance()) {
    for (const auto& ref : config->mobDataList) {
      if (MobData* mob = ref.Get()) mobs.push_back(mob);
    }
  }
  return mobs;
}

/// One drop icon, through the inventory pop: out to a random point within a world unit of the mob, then on from a
/// little above it into the items button, where it pops.
void FlyDropIcon(const BlockData& block, Vec3 from) {
  InventoryPop* pop = ResourceManager::inventoryPop.Get();
  const CameraComponent* camera = CameraComponent::Main();
  if (!pop || !camera) return;
  const Camera placed = camera->Placed();
  const Vec2 screen = Canvases::ScreenSize();
  // World points come out with y counted from the bottom, while the canvas counts from the top,
  // hence the flip: on a screen 960 high, a y of 200 becomes 760.
  const auto window = [&placed, screen](Vec3 world) {
    const Vec3 at = placed.WorldToScreenPoint(world, screen);
    return Vec2(at.x, screen.y - at.y);
  };
  const Vec2 spread = Chance::Cosmetic().InsideUnitCircle();
  const Vec3 landing = from + Vec3(spread.x, spread.y, 0);
  // Worked out at launch and carried into the second flight, so a camera that moves meanwhile does
  // not shift where that flight begins.
  const Vec2 onward = window(landing + Vec3(0, DROP_ONWARD_LIFT, 0));
  // The side is 0.15 * 540 = 81 reference units, which the first flight takes as it is. The second
  // takes a rectangle in pixels, so at a canvas scale of 2 it gets 162, centred on its starting
  // point by taking off half the side.
  const float side = DROP_ICON_SHARE * REFERENCE_WIDTH;
  const float pixels = side * pop->CanvasScale();
  const SpritePtr icon = Art::Get(block.Icon.Name());
  pop->TweenFromToCanvas(icon, window(from), window(landing), Vec2(side), DROP_OUT_SECONDS, 0, Ease::OutCubic,
                         {*pop, [pop, icon, onward, pixels] {
                            pop->TweenIntoPopCanvas(icon,
                                                    Rect{onward.x - pixels / 2, onward.y - pixels / 2, pixels, pixels},
                                                    DROP_IN_SECONDS, DROP_IN_DELAY, Ease::InBack,
                                                    InventoryPop::BUTTONINDEX_INVENTORY, nullptr);
                          }});
}

}  // namespace

// The bands are filled before anything can be summoned, since summonMob itself reads them without
// working them out.
void MobControllerNew::Start() {
  CalculateScreenPositionsToSpawn();
  ClearAllMobs();
}

void MobControllerNew::Update() {
  // Unscaled time keeps the count going at its usual pace when the game's time is slowed or
  // stopped.
  secondCounter += static_cast<float>(Time::UnscaledDeltaTime());
  if (secondCounter <= 1.0f) return;
  // The part beyond the second is dropped, and a long frame still counts as one tick, so a stall
  // cannot bring several rolls at once.
  secondCounter = 0;
  currentTrackingTimeForSpawn += 1;
  const float interval = GameBalance::gameBalance().mobRollInterval;
  // The stat is a percentage taken off the interval: with an interval of 60 and a reduction of 25,
  // the threshold is 60 + 60 * 25 / -100 = 45 ticks.
  const float threshold = interval + interval * StatController::Get(Stat::MobSpawnReductionPercent) / -100;
  if (currentTrackingTimeForSpawn < threshold) return;
  MobRoll(false);
  // The count starts again whatever the roll gave, so a failed roll waits a full threshold for the
  // next one.
  currentTrackingTimeForSpawn = 0;
}

// Works out the bands afresh first, because the tap area or the fight's camera may have changed
// since the last summon.
std::optional<std::vector<MobGameObject*>> MobControllerNew::SummonMob(MobData* mobData, int quantity, bool force) {
  const Ref<MobControllerNew> controller = Instance();
  if (!controller) return std::nullopt;
  controller->CalculateScreenPositionsToSpawn();
  return controller->summonMob(mobData, quantity, force);
}

void MobControllerNew::SummonMobsWithDelay(MobData* mobData, int quantity, bool force) {
  const Ref<MobControllerNew> controller = Instance();
  if (!controller || !mobData) return;
  controller->CalculateScreenPositionsToSpawn();
  // The lambda captures nothing and takes all it needs as parameters, which live in the
  // coroutine's frame. The closure is a temporary that is gone by the first resume, so captures
  // would dangle there.
  controller->StartRoutine([](MobControllerNew& self, MobData* mob, int count, bool forced) -> Routine {
    co_await Wait::NextFrame();
    // One call for each mob means that an unforced summon asks IsSummonable again every time, in
    // the frame after the request and not when it was made.
    for (int index = 0; index < count; ++index) self.summonMob(mob, 1, forced);
    co_await Wait::Seconds(0.25f);
  }(*controller, mobData, quantity, force));
}

// No value means the summon was refused, for want of a mob or by IsSummonable. A list, even an
// empty one, means it was allowed; the list holds only the mobs that Summon really made, so it may
// be shorter than the quantity.
std::optional<std::vector<MobGameObject*>> MobControllerNew::summonMob(MobData* mobData, int quantity, bool force) {
  if (!mobData || (!force && !IsSummonable())) return std::nullopt;
  std::vector<MobGameObject*> made;
  for (int index = 0; index < quantity; ++index) {
    if (MobGameObject* mob = mobData->Summon(LeftScreenSpawnRanges, RightScreenSpawnRanges, ScreenSpawnRotations)) {
      made.push_back(mob);
    }
  }
  return made;
}

void MobControllerNew::SummonRandomMobFromBiome(const BiomeData* biome, bool force) {
  if (const Ref<MobControllerNew> controller = Instance()) controller->summonRandomMobFromBiome(biome, force);
}

void MobControllerNew::CheckSpecialEventMobSummon() {
  // Leaves blow in during the harvest: often a leaf follows a while after the biome's visitor.
  if (!EventController::IsAlive() ||
      EventController::Instance()->ACTIVE_SEASON != SeasonEntity::HarvestSeasonEntity()) {
    return;
  }
  // The draw lets about six in ten through, and the delay runs on GameLogic, which therefore has
  // to be alive.
  if (Chance::Range(0.0f, 1.0f) >= 0.6f || !GameLogic::IsAlive()) return;
  GameLogic::Instance()->StartCoroutineWithDelay(
      Callback<>(*this,
                 [] {
                   // The summon is unforced, so IsSummonable is asked again after the eight
                   // seconds: a boss fight or popup that has begun by then keeps the leaf away.
                   if (MobData* leaf = MobManagerData::Instance()->leafMobData.Get()) {
                     SummonMob(leaf, 1, false);
                   }
                 }),
      8);
}

void MobControllerNew::summonRandomMobFromBiome(const BiomeData* biome, bool force) {
  if (!force && !IsSummonable()) return;
  // Comes before the visitor is chosen, so a leaf may also follow when the biome has no mob of its
  // own to send.
  CheckSpecialEventMobSummon();
  Biome* place = biome && BiomeController::IsAlive() ? BiomeController::Instance()->GetBiome(biome) : nullptr;
  MobData* next = place ? place->GetNextMob() : nullptr;
  // A biome without a mob table of its own still has visitors: any listed mob that is not tied to an event.
  if (!next) return SummonRandomMobNoWeights(false);
  next->Summon(LeftScreenSpawnRanges, RightScreenSpawnRanges, ScreenSpawnRotations);
}

// Asks neither IsSummonable nor whether a mob is already active; a caller that cares has to check
// beforehand. With no candidate left after the filters, nothing comes.
void MobControllerNew::SummonRandomMobNoWeights(bool shouldIncludeSpecialEventMobs) {
  const Ref<MobControllerNew> controller = Instance();
  if (!controller) return;
  controller->CalculateScreenPositionsToSpawn();
  // Every open biome that gives blocks lends its mob table; a mob listed in several biomes weighs more.
  std::vector<MobData*> candidates;
  // Boss mobs and those barred from this controller are left out whatever the flag says. An event
  // mob gets in through the flag or through SummonableByAnything.
  if (const Ref<BiomeController> biomes = BiomeController::Instance()) {
    for (const auto& [definition, biome] : biomes->BiomeCollection()) {
      if (!definition || !definition->CanGetBlocksFromIt() || definition->IsComingSoon) continue;
      if (!BiomeController::IsBiomeUnlocked(*definition)) continue;
      for (MobData* mob : biome->GetMobDatas()) {
        if (!mob || mob->IsABossMob || mob->disableMobControllerSpawn) continue;
        if (!mob->AvailableDuringEventOnly || shouldIncludeSpecialEventMobs || mob->SummonableByAnything) {
          candidates.push_back(mob);
        }
      }
    }
  }
  if (candidates.empty()) return;
  Chance::Gameplay()
      .Pick(candidates)
      ->Summon(controller->LeftScreenSpawnRanges, controller->RightScreenSpawnRanges, controller->ScreenSpawnRotations);
}

// Forced, so neither an active mob nor the draw stops it. The count that Update keeps is left
// alone, and the next timed roll comes when it would have come anyway.
void MobControllerNew::IntervalMobRoll() {
  if (const Ref<MobControllerNew> controller = Instance()) controller->MobRoll(true);
}

// Each further point of spawn adds less than the one before, and for values from zero up the
// chance stays below 1. With a base of 25, a spawn of 0 gives 25 / 100 = 0.25, and a spawn of 50
// gives 75 / 150 = 0.5.
double MobControllerNew::RollChance(double spawn) {
  const double base = GameBalance::gameBalance().mobRollChance;
  return (base + spawn) / (base + spawn + 75);
}

// Force skips the check for an active mob and the chance draw, but it is not passed on: both
// summons below still obey IsSummonable.
void MobControllerNew::MobRoll(bool force) {
  if (IsMobActive() && !force) return;
  CalculateScreenPositionsToSpawn();
  const double chance = RollChance(StatController::Get(Stat::MobSpawn));
  const double draw = ResourceManager::rand().NextDouble();
  if (draw > chance && !force) return;
  // A chest creep takes the place of the biome's visitor, so one roll does not bring both.
  if (rollForChestCreep(false)) return;
  const Biome* current = BiomeController::CurrentBiome();
  summonRandomMobFromBiome(current ? current->biomeLocation : nullptr, false);
}

// The creep's roll keeps all its own conditions here too. Only the biome's visitor is forced, and
// so comes even where IsSummonable would refuse.
void MobControllerNew::SummonMobFromStore() {
  if (rollForChestCreep(true)) return;
  const Biome* current = BiomeController::CurrentBiome();
  summonRandomMobFromBiome(current ? current->biomeLocation : nullptr, true);
}

bool MobControllerNew::rollForChestCreep(bool /*forced*/) {
  if (!IsSummonable() || !ChestController::IsAlive()) return false;
  if (!TutorialController::ChestDiscoveryEnabled()) return false;
  const ChestController& chests = *ChestController::Instance();
  // The creep leaves a chest behind, so it is not sent while the bar has no room for one.
  if (!chests.CanAddChest()) return false;
  float boost = StatController::Get(Stat::ChestMobSpawn);
  // A player with an empty bar meets the chest creep far more often.
  if (chests.GetNumActiveChests() == 0) boost *= 6;
  // The base is a percentage, and the boost flattens out as it grows. With a base of 2 and a boost
  // of 10 the chance is 0.02 + 10 / 110, about 0.11; on an empty bar the boost counts as 60, which
  // makes 0.02 + 60 / 160, about 0.4.
  const double chance = GameBalance::gameBalance().chestMobChance / 100 + boost / (boost + 100);
  if (ResourceManager::rand().NextDouble() > chance) return false;
  MobData* creep = MobManagerData::Instance()->creepChestMobData.Get();
  // IsSummonable has already agreed at the top, so the summon is forced rather than asked a second
  // time.
  return creep && SummonMob(creep, 1, true).has_value();
}

bool MobControllerNew::IsMobActive() {
  return std::ranges::any_of(ListedMobs(), [](const MobData* mob) { return mob->IsMobActive(); });
}

void MobControllerNew::ClearAllMobs() {
  for (MobData* mob : ListedMobs()) mob->ClearMob();
}

// Any one of these conditions is enough to refuse. Each controller or screen is checked for
// existence before it is asked, so one that is not there does not hold mobs back.
bool MobControllerNew::IsSummonable() const {
  if (BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive()) return false;
  if (ResourceManager::PopupViewController && ResourceManager::PopupViewController->PopupActive()) return false;
  if (ResourceManager::mainGUI && !ResourceManager::mainGUI->isDefaultGUI()) return false;
  if (UIScreenManager::IsAlive() && UIScreenManager::Instance()->ClickBlockerActive()) return false;
  if (UIReturnRewardScreen::RewardGUIActive) return false;
  if (UIFestiveEggPopup::EggsShown) return false;
  // A newcomer meets the first creeps only on the open wall, where a tap cannot miss them for a menu.
  if (!Input::IsLandscape() && RecordsController::GetIntRecord(Record::MobCreepWins) <= 4 &&
      UIScreenManager::IsAlive() && UIScreenManager::Instance()->HasActiveNonRootScreen())
    return false;
  if (!TutorialController::SkillTreeEnabled()) return false;
  // The retro pickaxe's power shows the wall through its own pixels, where no mob may come.
  if (PickaxePowerController::IsActive() &&
      PickaxeControllerData::Is(PickaxeController::ActivePickaxe(), &PickaxeControllerData::retroPickaxe))
    return false;
  return true;
}

// The adder loses its fraction before it is added: 3 blocks with an adder of 2.9 make 5. The
// returned total includes it, so a caller can show what was really given; without a block nothing
// is stored, but the total still comes back.
int MobControllerNew::AwardBlocksFromMob(const BlockData* blockToAward, int quantity, bool skipMobAdder) {
  if (!skipMobAdder) quantity += static_cast<int>(std::trunc(StatController::Get(Stat::MobDropAdder)));
  if (blockToAward) GameData::AddBlockToInventory(*blockToAward, quantity, false, 1, false);
  return quantity;
}

// Only icons fly here, and the inventory is not touched. The cap limits the picture and not the
// award: 40 blocks at quality 0 send 10 icons, at any other quality 25.
void MobControllerNew::BlockDropAnimation(const BlockData* block, int quantity, Vec3 fromWorldPoint) {
  if (!block) return;
  const int cap = SaveData::Instance().gfxQualitySetting != 0 ? 25 : 10;
  const int count = std::min(quantity, cap);
  for (int icon = 0; icon < count; ++icon) FlyDropIcon(*block, fromWorldPoint);
}

// Gathers one mob's payments until SayPaid, with one row for each block: 3 and then 2 of the same
// block make a single row of 5. Bosses and counts below one are left out.
void MobControllerNew::TellPaid(const MobData& mob, const BlockData& block, int count) {
  if (count < 1 || mob.IsABossMob) return;
  // Another mob's payments are said first, each defeat in words of its own.
  if (paidBy && paidBy != &mob) SayPaid();
  paidBy = &mob;
  const auto same = std::ranges::find_if(paid, [&block](const auto& row) { return row.first == &block; });
  if (same != paid.end()) {
    same->second += count;
  } else {
    paid.emplace_back(&block, count);
  }
}

// Empty when there is nothing to tell, which SayPaid takes as the sign to show no message.
std::string MobControllerNew::PaidWords() {
  if (!paidBy || paid.empty()) return {};
  std::string gave;
  for (const auto& [block, count] : paid) {
    if (!gave.empty()) gave += ", ";
    gave += Terms::Get("MOBS_UI/Gave", {{"NUM", GUIUtil::Amount(count)}, {"BLOCK", block->NameLocalized()}});
  }
  return Terms::Get("MOBS_UI/Paid", {{"NAME", paidBy->NameLocalized()}, {"REWARDS", gave}});
}

void MobControllerNew::SayPaid() {
  // The words are made before the tally is cleared, since they are read from it. Clearing happens
  // even when there are no words, so the next payment starts afresh.
  const std::string words = PaidWords();
  paidBy = nullptr;
  paid.clear();
  // Over the wall in the look of the lessons' words, taking its turn with any other word passing there.
  if (!words.empty()) UITextInfoModal::CreateModal(words, false);
}

// Saying it here and not in TellPaid lets several payments for one defeat join in a single
// message.
void MobControllerNew::LateUpdate() { SayPaid(); }

// Counts come first and checks after: the mob's own record is raised before it is held against the
// achievement's amount, so the defeat that reaches the amount also unlocks it. Listeners of
// OnMobDefeated find the records already raised, and the creep total is taken last because the
// mob's own record may be one of those it sums.
void MobControllerNew::UpdateMobTrackers(MobData& mobData) {
  RecordsController::IncrementMobDefeatRecord(&mobData);
  for (const auto& season : mobData.seasonEntities) {
    if (season.Get()) season->GetSeasonSaveData(true)->seasonMobsDefeated += 1;
  }
  if (mobData.hasRecordForDefeat) {
    RecordsController::IncrementRecord(mobData.recordForDefeat);
    if (mobData.hasAchievementToCheck && mobData.achievementEntity.Get() &&
        RecordsController::GetIntRecord(mobData.recordForDefeat) >= mobData.amountForAchievement) {
      mobData.achievementEntity->Unlock();
    }
  }
  RecordsController::IncrementRecord(Record::MobsDefeated);
  OnMobDefeated(&mobData);
  CheckCreeperAchievements();
}

void MobControllerNew::CheckCreeperAchievements() {
  int sum = 0;
  for (const Record record : {Record::MobCreepAstroWins, Record::MobCreepBunnyWins, Record::MobCreepChestWins,
                              Record::MobCreepWitchWins, Record::MobCreepWins}) {
    sum += RecordsController::GetIntRecord(record);
  }
  // At 49 wins over the five records only the first achievement is unlocked, at 50 both. The first
  // is named in the upper branch as well, so a total that is already past 50 when first checked
  // does not miss it.
  if (sum > 49) {
    AchievementEntity::Achievement_Creep50()->Unlock();
    AchievementEntity::Achievement_Creep1()->Unlock();
  } else if (sum >= 1) {
    AchievementEntity::Achievement_Creep1()->Unlock();
  }
}

// A failed mob is only announced to listeners; no record or achievement changes.
void MobControllerNew::MobFailed(MobData& mob) { OnMobFailed(&mob); }

void MobControllerNew::FireMobSummonEvent(GameObject& mob) { OnMobSummoned(mob); }

// Gives the world x of the screen's left edge at depth z, and no value outside a landscape boss
// fight or without a main camera. The caller then keeps to the tap area's own edge.
std::optional<float> MobControllerNew::FightLeftEdge(float z) {
  // In landscape the fight's camera frames the boss, and the wall reaches further left than the screen shows.
  if (!Input::IsLandscape() || !BossControllerNew::IsAlive() || !BossControllerNew::Instance()->BossActive())
    return std::nullopt;
  const CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::Main);
  if (!camera) return std::nullopt;
  const Camera view = camera->Placed();
  const Vec2 screen(Input::ScreenSize());
  // The edge lies further out the further the plane is from a perspective camera, so the distance
  // to the mobs' plane is needed and not just a screen position.
  const float depth = std::abs(z - view.position.z);
  return view.ViewportToWorldPoint(Vec3(0, 0.5f, depth), screen).x;
}

// Fills the bands that every summon hands to Summon: index 0 holds the low end and index 1 the
// high end, for each side and for the tilt.
void MobControllerNew::CalculateScreenPositionsToSpawn() {
  // The tap area's corners: bottom left, top left, top right, bottom right.
  Vec3 bl{-3.2f, -3.9f, 0}, tl{-3.2f, 4.5f, 0}, tr{3.2f, 4.5f, 0}, br{3.2f, -3.9f, 0};
  // The corners go through the area's transform, so its place, turn and scale count. Without an
  // area, or one without a collider, the fixed corners above stand in.
  if (GameObject* area = TapClickArea::rectTransform()) {
    if (const auto* collider = area->GetComponent<Collider>()) {
      const Transform& transform = area->GetTransform();
      const Vec3 half = collider->size * 0.5f;
      bl = transform.TransformPoint(collider->center + Vec3(-half.x, -half.y, 0));
      tl = transform.TransformPoint(collider->center + Vec3(-half.x, half.y, 0));
      tr = transform.TransformPoint(collider->center + Vec3(half.x, half.y, 0));
      br = transform.TransformPoint(collider->center + Vec3(half.x, -half.y, 0));
    }
  }
  // Mobs walk just before the wall, so that they take the press before the tap area behind them.
  const float z = bl.z - MobGameObject::IN_FRONT_OF_WALL;
  // The tap area reaches past the screen's edges at the wall, so the bands sit a mob's half width inside it, where a
  // mob that has come in can be seen and tapped whole.
  const float left = FightLeftEdge(z).value_or(bl.x) + SIDE_INSET;
  // With the fixed corners, h is 3.9 + 2.25 = 6.15 around a middle of 4.5 - 3.9 = 0.6, so the
  // bands run from -5.55 to 6.75. Outside a landscape fight they stand at x -2.3 and 2.3, the
  // edges of 3.2 less the inset of 0.9.
  const float h = std::abs(bl.y) + 0.5f * std::abs(tl.y);
  LeftScreenSpawnRanges[0] = Vec3(left, tl.y + bl.y - h, z);
  LeftScreenSpawnRanges[1] = Vec3(left, tl.y + bl.y + h, z);
  RightScreenSpawnRanges[0] = Vec3(tr.x - SIDE_INSET, br.y + tr.y - h, z);
  RightScreenSpawnRanges[1] = Vec3(tr.x - SIDE_INSET, br.y + tr.y + h, z);
  ScreenSpawnRotations[0] = Vec3(0, 0, -30);
  ScreenSpawnRotations[1] = Vec3(0, 0, 30);
}
