/*
 * Runs the steps of a scripted sequence and undoes part of what they leave. StartAnimation asks
 * the shared entity for its kind and hands it this step's settings; the entity is const, so the
 * result of a run, spawnedGameObject, is kept in the step. Chat steps last until their box closes
 * and wait steps for their time, while fade, object and function steps take one frame. CleanUp
 * reverses object and stat steps through the same entity; biome, inventory and click changes stay.
 */
#include "presentation/animation/AnimationAction.h"

#include "abilities/AbilityController.h"
#include "engine/core/Chance.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/UIMainCanvas.h"

namespace {

// The chat is looked up by name alone. An empty reference makes WaitForChat end at once, so a chat
// that cannot be shown does not hold up the sequence.
Ref<GameObject> ChatBoxObject(const ChatBoxData& chatBoxData) {
  UIChatBoxInstance* chatBox = ChatBoxController::PlayChat(chatBoxData.name);
  return chatBox ? Ref<GameObject>(chatBox->Object()) : nullptr;
}

}  // namespace

Ref<GameObject> ChatAnimationActionEntity::PlayChat(const ChatBoxData& chatBoxData) const {
  return ChatBoxObject(chatBoxData);
}

Ref<GameObject> ChatRandomAnimationActionEntity::PlayChat(const ChatBoxData& chatBoxData) const {
  return ChatBoxObject(chatBoxData);
}

void FadeAnimationActionEntity::PlayFade(bool fadeToBlack) const {
  UIMainCanvas* canvas = UIMainCanvas::instance();
  // Without a main canvas the fade is skipped and the sequence goes on.
  if (!canvas) return;
  if (fadeToBlack) {
    canvas->foregroundFadeGUI->FadeIn(1, Color::Black);
  } else {
    canvas->foregroundFadeGUI->FadeOut(1);
  }
}

GameObject* CustomGameObjectAnimationActionEntity::PlayCustomGameObject(const std::string& gameObjectToSpawn) const {
  return Resources::Instantiate(gameObjectToSpawn);
}

void ChangeBiomeAnimationActionEntity::PlayCustomFunction() const {
  if (!biomeDataToSwapTo || !BiomeController::IsAlive()) return;
  BiomeController& biomes = *BiomeController::Instance();
  // The time limit is set up before the switch below; without a duration the biome is just set.
  if (hasDuration) biomes.SetupTimeLimitedBiome(*biomeDataToSwapTo, seconds);
  biomes.SetBiome(*biomeDataToSwapTo, true, true, false, &biomeOptions);
}

void ReduceAbilityCooldownsAnimationActionEntity::PlayCustomFunction() const {
  if (AbilityController::IsAlive()) AbilityController::Instance()->ReduceAllCooldownsBySeconds(cooldownSeconds);
}

void ResetBlocksFromBiomeAnimationActionEntity::PlayCustomFunction() const {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return;
  // A biome with no block list, a null one included if it has no entry, leaves the inventory as it
  // is.
  const auto found = blocks->allBiomeBlockDictionary.find(biomeData);
  if (found == blocks->allBiomeBlockDictionary.end()) return;
  auto& records = SaveData::Instance().blockSaveDatas;
  for (const BlockData* block : found->second) {
    // Looked up afresh for each block, and the amount is copied out before the removal, so no
    // iterator into the save is used after the inventory changes.
    const auto record = records.find(block->id);
    const int64_t held = record == records.end() ? 0 : static_cast<int64_t>(record->second.amount);
    if (held > 0) GameData::RemoveBlockFromInventory(*block, held);
  }
}

void SetAbilityUseStateAnimationActionEntity::PlayCustomFunction() const {
  if (!AbilityController::IsAlive()) return;
  AbilityController& abilities = *AbilityController::Instance();
  if (shouldDisableAbilityUse) {
    abilities.DisableAbilityUsage();
  } else {
    abilities.EnableAbilityUsage();
  }
}

void RegisterClickBlockerAnimationActionEntity::PlayCustomFunction() const {
  UIScreenManager::Instance()->RegisterClickBlockSource("ascension");
}

void DeregisterClickBlockerAnimationActionEntity::PlayCustomFunction() const {
  // The name must equal the one the registering step uses, or that block would stay in place.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->UnregisterClickBlockSource("ascension");
}

void StatChangeAnimationActionEntity::AddStat(Stat stat, const std::string& origin, float value) const {
  StatController::UpdatePlayerStat(stat, origin, value, true);
}

void StatChangeAnimationActionEntity::RemoveStat(Stat stat, const std::string& origin) const {
  // Stat and origin together name the modifier, so both must match what AddStat was given.
  StatController::RemoveStatModifier(stat, origin);
}

namespace {

/// Until the chat box closes; at once when none was shown.
Routine WaitForChat(Ref<GameObject> chatBox) {
  while (chatBox) co_await Wait::NextFrame();
}

}  // namespace

Routine AnimationActionConfig::StartAnimation() {
  const AnimationActionEntity* entity = animationActionEntity.get();
  if (!entity) co_return;
  // The kinds are asked in this fixed order; the first that answers runs.
  if (entity->IsChatBox()) {
    co_await WaitForChat(entity->PlayChat(chatBoxData));
  } else if (entity->IsWait()) {
    const double seconds = entity->PlayWait(secondsToWait);
    // The base's -1 and a negative setting skip the wait altogether.
    if (seconds >= 0) co_await Wait::Seconds(seconds);
  } else if (entity->IsFade()) {
    entity->PlayFade(fadeToBlack);
    co_await Wait::NextFrame();
  } else if (entity->IsCustomGameObject()) {
    // Kept in the step so that CleanUp can find the object after the routine has ended.
    spawnedGameObject = entity->PlayCustomGameObject(customGameObject);
    co_await Wait::NextFrame();
  } else if (entity->IsCustomFunction()) {
    // The kind's own work comes first, so listeners of the event see its effect, such as the biome
    // already changed.
    entity->PlayCustomFunction();
    (*customEvent)();
    co_await Wait::NextFrame();
  } else if (entity->IsChatBoxRandomGroup()) {
    if (chatBoxDatas.empty()) co_return;
    // The upper bound is exclusive: three chats draw 0, 1 or 2. The empty list was turned away
    // above, as it has no index to draw.
    const auto& chat = chatBoxDatas[static_cast<size_t>(Chance::Range(0, static_cast<int>(chatBoxDatas.size())))];
    co_await WaitForChat(entity->PlayChat(chat));
  } else if (entity->IsStat()) {
    // No wait follows, so the step ends in the same frame and the stat stays until CleanUp.
    entity->AddStat(statToAdd, id, statValue);
  }
}

void AnimationActionConfig::CleanUp() {
  const AnimationActionEntity* entity = animationActionEntity.get();
  if (!entity) return;
  if (entity->IsCustomGameObject()) {
    // The reference is empty if the step never ran or the object is already gone, and then nothing
    // is destroyed.
    if (spawnedGameObject) Destroy(*spawnedGameObject);
  } else if (entity->IsStat()) {
    // Uses the id as it stands now, so it must not change between the run and the clean-up.
    entity->RemoveStat(statToAdd, id);
  }
}
