/*
 * Four pickaxes act on the world itself: its biome, its gravity, its block stack and a block level
 * kept in the save. Trident and Voda subscribe to the power event and undo their change at End, or
 * on destruction if the power still runs. Transport moves the player to another biome, watches
 * biome changes to notice when he leaves it, and brings him home if the object is destroyed while
 * he is still there. The fusewright keeps its progress in the save data, and each level-up of it
 * picks the block to queue and to show.
 */
#include "pickaxes/scripts/WorldPickaxeScripts.h"

#include <algorithm>

#include "engine/art/Art.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "save/SaveData.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

const BiomeData* Plains() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return biomes ? biomes->plainsBiome.Get() : nullptr;
}

const BiomeData* CurrentBiomeData() {
  const Biome* biome = BiomeController::CurrentBiome();
  return biome ? biome->biomeLocation : nullptr;
}

// Also false for a null biome, so callers can pass CurrentBiomeData or a remembered biome without
// a check of their own.
bool OrdinaryUnlocked(const BiomeData* biome) {
  return biome && !BiomeController::IsBiomeSpecialNonCannon(*biome) && BiomeController::IsBiomeUnlocked(*biome);
}

void Travel(const BiomeData* biome) {
  if (biome && BiomeController::IsAlive()) BiomeController::Instance()->SetBiome(*biome, true, true, false);
}

}  // namespace

// ---- Transport ----

void TransportPickaxeScript::TransportToNextBiome() {
  if (!BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData* current = CurrentBiomeData();
  // Remembers the way home. A special biome is no place to return to, so the plains stand in for
  // it, as they do when no biome is current.
  biomeSetOn = current && !BiomeController::IsBiomeSpecialNonCannon(*current) ? current : Plains();
  biomeToTransportTo = biomes.GetNextBiomeToUnlock();
  if (!biomeToTransportTo) biomeToTransportTo = Plains();
  Travel(biomeToTransportTo);
  // Removing before adding keeps a single subscription when the power is used again before
  // CheckSwitch has let go of the last one.
  biomes.BiomeChange -= {this, &TransportPickaxeScript::CheckSwitch};
  biomes.BiomeChange += {this, &TransportPickaxeScript::CheckSwitch};
  travelling = true;
}

void TransportPickaxeScript::CheckSwitch() {
  // A change that leaves the player at the destination is not a departure; only another biome ends
  // the trip.
  if (CurrentBiomeData() == biomeToTransportTo) return;
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &TransportPickaxeScript::CheckSwitch};
  // Cleared before the power is ended, so that a destruction following from it finds no trip left
  // to undo and leaves the player where he went.
  travelling = false;
  if (PickaxePowerController::IsActive()) PickaxePowerController::SetState(PowerState::End);
}

void TransportPickaxeScript::ResetBiomeLocation() {
  // The power object ends its power as it goes; while the game quits or loads a scene there is no trip home.
  if (GameLogic::IsQuitting || GameLogic::IsLoadingScene) return;
  // The player stays if the place he is in now counts as ordinary and unlocked, for example
  // because the destination was unlocked during the visit.
  if (OrdinaryUnlocked(CurrentBiomeData())) return;
  // The remembered biome is checked again here, with the plains as the fallback.
  Travel(OrdinaryUnlocked(biomeSetOn) ? biomeSetOn : Plains());
}

void TransportPickaxeScript::OnDestroy() {
  // Travel back only while the game goes on: while it quits or loads a scene the biomes may be gone.
  if (GameLogic::IsQuitting || GameLogic::IsLoadingScene || !BiomeController::IsAlive()) return;
  BiomeController::Instance()->BiomeChange -= {this, &TransportPickaxeScript::CheckSwitch};
  // After CheckSwitch has seen the player leave, travelling is false and he is not moved again.
  if (travelling) ResetBiomeLocation();
}

// ---- Trident ----

void TridentPickaxeEffect::Start() {
  // Emitters already assigned are kept; the child is looked up only when the list is empty.
  if (tridentPickaxeParticleSystems.empty()) {
    if (GameObject* bubbles = Object().Find("TridentBubbles")) {
      if (auto* emitter = bubbles->GetComponent<ParticleEmitter>())
        tridentPickaxeParticleSystems.emplace_back(*emitter);
    }
  }
  if (!oceanEffect) oceanEffect = Object().Find("Flood");
  if (!gravityHelper) gravityHelper = Object().GetOrAddComponent<GravityHelper>();
  if (oceanEffect) oceanEffect->SetActive(false);
  PickaxePowerController::PickaxePowerEvent += {this, &TridentPickaxeEffect::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &TridentPickaxeEffect::SetParticles};
  }
  // Called once by hand, because the upgrade event only reports later changes.
  SetParticles();
}

void TridentPickaxeEffect::SetParticles() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  // The bubbles show only while the trident is the active pickaxe and its level divides by 9: 9,
  // 18 and 27 show them, 10 does not.
  const bool shows = active && PickaxeControllerData::Is(active, &PickaxeControllerData::tridentPickaxe) &&
                     PickaxeController::GetLevel(*active) % 9 == 0;
  for (Ref<ParticleEmitter>& emitter : tridentPickaxeParticleSystems) {
    if (!emitter) continue;
    emitter->System().settings.rateOverTime = shows ? 50 : 0;
    if (shows) emitter->Play();
  }
}

// The share is taken of the constant and not of the current gravity, so 0.25 always gives a
// quarter and 1 restores the full value, however often it is called.
void TridentPickaxeEffect::SetGravity(float share) {
  if (gravityHelper) gravityHelper->SetGravity(GameData::GRAVITY_CONSTANT * share);
}

void TridentPickaxeEffect::OnPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    if (oceanEffect) oceanEffect->SetActive(true);
    SetGravity(0.25f);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (oceanEffect) oceanEffect->SetActive(false);
    SetGravity(1);
  }
}

void TridentPickaxeEffect::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &TridentPickaxeEffect::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &TridentPickaxeEffect::SetParticles};
  }
  // Gone in the middle of its power, the trident takes its low gravity with it.
  if (powerRunning && !GameLogic::IsQuitting && !GameLogic::IsLoadingScene) SetGravity(1);
}

// ---- Voda ----

void VodaPickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &VodaPickaxeScript::OnPowerState};
  // Filled anew at Start with the biomes that can give blocks; RebuildBlockList later accepts only
  // biomes found here.
  biomeDataWhiteList.clear();
  if (const BiomeManagerData* biomes = BiomeManagerData::Instance()) {
    for (const ContentRef<BiomeData>& biome : biomes->biomeDataCollection) {
      if (biome.Get() && biome->CanGetBlocksFromIt()) biomeDataWhiteList.push_back(biome.Get());
    }
  }
}

void VodaPickaxeScript::OnPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    opening = StartRoutine(Open());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    // An end within the first second (a boss summoned) must not let the portal open afterwards.
    if (opening) StopRoutine(opening);
    if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(0.75f, 1, false);
    Reset();
  }
}

Routine VodaPickaxeScript::Open() {
  // The stack is emptied at once, a second before the portal opens and the new blocks go in.
  BlockLevelManager::ClearBlockStack(false);
  co_await Wait::Seconds(1);
  Sounds::Play(startPortalEffect);
  Sounds::Play(startSummonEffect);
  Sounds::Play(startEarthQuakeEffect);
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(1, 0.75f, false);
  if (UIMainCanvas* canvas = UIMainCanvas::instance(); canvas && canvas->backgroundFadeGUI) {
    canvas->backgroundFadeGUI->FadeInWithHold(0.1f, 0.5f, Color::White);
  }
  PowerScriptHelpers::ShakeOnce(
      {.magnitude = 1, .roughness = 5, .fadeIn = 1, .fadeOut = 0.5f, .position = Vec3(0.4f, 0.15f, 0)});
  // Rebuilt at each opening, so the list follows the drop tables as they stand at that moment.
  RebuildBlockList();
  // An empty list has nothing to push.
  if (ListOfAllBlocks.empty() || !BlockLevelManager::IsAlive()) co_return;
  // The first blocks go in together; after that each BlockChange adds one more, which keeps the
  // stack supplied while the power runs.
  for (int i = 0; i < BlocksToPush; ++i) PushOne();
  BlockLevelManager::Instance()->BlockChange += {this, &VodaPickaxeScript::PushOne};
  // Set only once the subscription exists. After the early return above it stays false, and Reset
  // then has nothing to unsubscribe.
  pushing = true;
}

void VodaPickaxeScript::RebuildBlockList() {
  ListOfAllBlocks.clear();
  if (!BiomeController::IsAlive()) return;
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* runic = blocks ? blocks->Runic.Get() : nullptr;
  for (const auto& [definition, biome] : BiomeController::Instance()->BiomeCollection()) {
    if (!definition || !biome || !definition->CanGetBlocksFromIt()) continue;
    if (std::ranges::find(biomeDataWhiteList, definition) == biomeDataWhiteList.end()) continue;
    for (const BlockPtr& block : biome->biomeBlockDrop.defaultBlocksDropTable) {
      // Leaves out empty entries, the runic block and seasonal blocks.
      if (!block || !block->blockData || block->blockData == runic || block->blockData->IsSeasonal) continue;
      // A block found in the tables of two biomes is listed once, so it gets no extra entry in the
      // random pick.
      if (std::ranges::find(ListOfAllBlocks, block) != ListOfAllBlocks.end()) continue;
      ListOfAllBlocks.push_back(block);
    }
  }
}

void VodaPickaxeScript::PushOne() {
  if (ListOfAllBlocks.empty()) return;
  BlockLevelManager::AddBlocksToStack(Chance::Pick(ListOfAllBlocks), 1);
}

// Unsubscribes before clearing, so that PushOne cannot refill the stack behind it. It also serves
// a power that ended before the portal opened, where only the clearing applies.
void VodaPickaxeScript::Reset() {
  if (pushing && BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &VodaPickaxeScript::PushOne};
  }
  pushing = false;
  BlockLevelManager::ClearBlockStack(true);
}

void VodaPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &VodaPickaxeScript::OnPowerState};
  if (GameLogic::IsQuitting || GameLogic::IsLoadingScene) return;
  // After a normal End everything has been put back already, and the block stack must not be
  // cleared a second time.
  if (!powerRunning) return;
  Reset();
  if (MasterLightScript::Instance) MasterLightScript::Instance->FadeLightIntensity(1, 1, false);
}

// ---- Fusewright ----

int32_t FusewrightPickaxeScript::mergePickaxeLevel() { return SaveData::Instance().mergePickaxeLevel; }
void FusewrightPickaxeScript::SetMergePickaxeLevel(int32_t level) { SaveData::Instance().mergePickaxeLevel = level; }
int32_t FusewrightPickaxeScript::mergePickaxeBlockCount() { return SaveData::Instance().mergePickaxeBlockCount; }
void FusewrightPickaxeScript::SetMergePickaxeBlockCount(int32_t count) {
  SaveData::Instance().mergePickaxeBlockCount = count;
}

// Treats the level as an index into all blocks of the non-seasonal biomes laid end to end. With
// biomes of 3 and 4 blocks, level 4 is the second block of the second biome, and level 7 is past
// the end. Reordering the biomes or their tables therefore changes what a saved level means. The
// call can also write to the save, when it starts over.
BlockPtr FusewrightPickaxeScript::BlockOfLevel() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  if (!biomes || !BiomeController::IsAlive()) return nullptr;
  const BiomeController& controller = *BiomeController::Instance();
  int32_t count = 0;
  BlockPtr first;
  for (const ContentRef<BiomeData>& definition : biomes->biomeDataCollection) {
    if (!definition.Get() || definition->IsSeasonalBiome) continue;
    const Biome* biome = controller.GetBiome(definition.Get());
    if (!biome) continue;
    for (const BlockPtr& block : biome->biomeBlockDrop.defaultBlocksDropTable) {
      if (!first) first = block;
      // Compares before counting up, so level 0 is the first block.
      if (count++ == mergePickaxeLevel()) return block;
    }
  }
  // Past the last block: start again from the first, with a pair that merges at the next power.
  SetMergePickaxeLevel(0);
  SetMergePickaxeBlockCount(2);
  // Null when no block was found at all, so callers must check the result.
  return first;
}

void FusewrightPickaxeScript::Start() {
  if (meshRendererBlocks.empty()) {
    for (const char* name : {"Blocks/First", "Blocks/Second"}) {
      if (GameObject* shown = Object().Find(name)) {
        if (auto* renderer = shown->GetComponent<SpriteRenderer>()) meshRendererBlocks.emplace_back(*renderer);
      }
    }
  }
  Show();
}

void FusewrightPickaxeScript::Show() {
  // Must come before the count is read: a level past the last block resets the count to 2 in this
  // call, and both pictures should then show.
  const BlockPtr kind = BlockOfLevel();
  const SpritePtr picture = kind && kind->blockData ? Art::Get(kind->blockData->Icon.Name()) : nullptr;
  // Lifts a count of 0 to 1, so at least one block is on show.
  if (mergePickaxeBlockCount() < 2) SetMergePickaxeBlockCount(1);
  for (size_t i = 0; i < meshRendererBlocks.size(); ++i) {
    if (!meshRendererBlocks[i]) continue;
    meshRendererBlocks[i]->SetSprite(picture);
    // A count of 1 shows the first block alone, a count of 2 shows both.
    meshRendererBlocks[i]->Object().SetActive(static_cast<int32_t>(i) < mergePickaxeBlockCount());
  }
}

void FusewrightPickaxeScript::IncrementMergePickaxeLevel() { SetMergePickaxeLevel(mergePickaxeLevel() + 1); }

void FusewrightPickaxeScript::WhenPickaxePowerActivated() {
  // Two blocks are a full pair and merge; any other count still needs a block added.
  if (mergePickaxeBlockCount() == 2) {
    MergePickaxeBlockChanging();
  } else {
    MergePickaxeBlockAdding();
  }
}

// Moves one step along the cycle of single block, pair, next level. From level 3 with one block it
// goes to level 3 with two, and the next call gives level 4 with one.
void FusewrightPickaxeScript::WhenPickaxePowerLevelUp() {
  if (mergePickaxeBlockCount() == 2) {
    SetMergePickaxeLevel(mergePickaxeLevel() + 1);
    SetMergePickaxeBlockCount(1);
  } else {
    SetMergePickaxeBlockCount(mergePickaxeBlockCount() + 1);
  }
  // Looked up after the step above, so the queued blocks and the current one are already of the
  // new level. Without a block, nothing is queued or changed.
  if (const BlockPtr kind = BlockOfLevel()) {
    BlockLevelManager::AddBlocksToStack(kind, BlocksToQueue);
    BlockLevelManager::ChangeCurrentBlock(kind);
  }
  // Comes last, so the pictures match the level and count just saved, including a restart from the
  // first block.
  Show();
}
