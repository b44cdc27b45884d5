#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "foundation/FEntity.h"
#include "game/Stat.h"
#include "mining/BiomeData.h"
#include "ui/legacy/ChatBoxData.h"

class BossData;

/// The kind of one step of a scripted sequence, shared by every step of that kind. Each kind answers true to one of
/// the questions and does its work in the matching operation; the base does nothing.
class AnimationActionEntity : public FEntity {
 public:
  virtual bool IsChatBox() const { return false; }
  virtual bool IsChatBoxRandomGroup() const { return false; }
  virtual bool IsWait() const { return false; }
  virtual bool IsFade() const { return false; }
  virtual bool IsCustomGameObject() const { return false; }
  virtual bool IsCustomFunction() const { return false; }
  virtual bool IsBoss() const { return false; }
  virtual bool IsStat() const { return false; }

  /// Shows the chat; the object stands while the chat box is open, none when no chat could be shown.
  virtual Ref<GameObject> PlayChat(const ChatBoxData& /*chatBoxData*/) const { return nullptr; }
  /// Seconds of scaled game time the step waits; below zero for none.
  virtual double PlayWait(float /*seconds*/) const { return -1; }
  virtual void PlayFade(bool /*fadeToBlack*/) const {}
  virtual GameObject* PlayCustomGameObject(const std::string& /*gameObjectToSpawn*/) const { return nullptr; }
  virtual void PlayCustomFunction() const {}
  virtual void AddStat(Stat /*stat*/, const std::string& /*origin*/, float /*value*/) const {}
  virtual void RemoveStat(Stat /*stat*/, const std::string& /*origin*/) const {}
};

/// Shows one chat.
class ChatAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsChatBox() const override { return true; }
  Ref<GameObject> PlayChat(const ChatBoxData& chatBoxData) const override;
};

/// Shows one chat picked at random from the step's candidates.
class ChatRandomAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsChatBoxRandomGroup() const override { return true; }
  Ref<GameObject> PlayChat(const ChatBoxData& chatBoxData) const override;
};

class WaitAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsWait() const override { return true; }
  double PlayWait(float seconds) const override { return seconds; }
};

/// Fades the screen to black, or the black away, over a second; the sequence does not wait for it.
class FadeAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsFade() const override { return true; }
  void PlayFade(bool fadeToBlack) const override;
};

/// Copies a template at the scene's root, where the template puts it.
class CustomGameObjectAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsCustomGameObject() const override { return true; }
  GameObject* PlayCustomGameObject(const std::string& gameObjectToSpawn) const override;
};

/// Does nothing itself: the step's authored event does the work. The base of the kinds that call one game operation.
class CustomFunctionAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsCustomFunction() const override { return true; }
};

/// Travels to a biome with its transition, optionally for a limited time first set up, with options of its own for
/// the stay.
class ChangeBiomeAnimationActionEntity : public CustomFunctionAnimationActionEntity {
 public:
  void PlayCustomFunction() const override;

  const BiomeData* biomeDataToSwapTo = nullptr;
  BiomeOptions biomeOptions;
  bool hasDuration = false;
  int32_t seconds = 0;
};

class ReduceAbilityCooldownsAnimationActionEntity : public CustomFunctionAnimationActionEntity {
 public:
  void PlayCustomFunction() const override;

  int32_t cooldownSeconds = 0;
};

/// Empties the inventory of every block of one biome.
/// Nothing in the game uses it yet.
class ResetBlocksFromBiomeAnimationActionEntity : public CustomFunctionAnimationActionEntity {
 public:
  void PlayCustomFunction() const override;

  const BiomeData* biomeData = nullptr;
};

class SetAbilityUseStateAnimationActionEntity : public CustomFunctionAnimationActionEntity {
 public:
  void PlayCustomFunction() const override;

  bool shouldDisableAbilityUse = false;
};

/// Blocks, or frees, the player's clicks under the source "ascension".
class RegisterClickBlockerAnimationActionEntity : public CustomFunctionAnimationActionEntity {
 public:
  void PlayCustomFunction() const override;
};

class DeregisterClickBlockerAnimationActionEntity : public CustomFunctionAnimationActionEntity {
 public:
  void PlayCustomFunction() const override;
};

/// Adds a stat under the step's id until the sequence cleans up.
class StatChangeAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsStat() const override { return true; }
  void AddStat(Stat stat, const std::string& origin, float value) const override;
  void RemoveStat(Stat stat, const std::string& origin) const override;
};

/// Says it is a boss step, but a sequence has nothing to do for one: a boss step passes at once.
/// Nothing in the game uses it yet.
class BossAnimationActionEntity : public AnimationActionEntity {
 public:
  bool IsBoss() const override { return true; }

  const BossData* bossToSummon = nullptr;
};

/// One step of a scripted sequence: its kind and its own settings. A runner awaits `StartAnimation` for each step in
/// turn, and calls `CleanUp` on every step once the sequence is over or cut short.
struct AnimationActionConfig {
  /// The origin under which a stat step adds its stat; runners set it before each run.
  std::string id;
  std::shared_ptr<const AnimationActionEntity> animationActionEntity;
  ChatBoxData chatBoxData;
  std::vector<ChatBoxData> chatBoxDatas;
  /// Scaled game seconds of a wait step.
  float secondsToWait = 0;
  /// True fades to black, false fades the black away.
  bool fadeToBlack = false;
  /// The template path a custom-object step copies.
  std::string customGameObject;
  Stat statToAdd = Stat::Luck;
  float statValue = 0;
  /// Invoked by a custom-function step, after the kind's own work.
  std::shared_ptr<Event<>> customEvent = std::make_shared<Event<>>();
  /// What the latest run of a custom-object step made; `CleanUp` destroys it.
  Ref<GameObject> spawnedGameObject;

  void SetRuntimeID(std::string idToSet) { id = std::move(idToSet); }
  /// Performs the step and ends when the step is done. The step must outlive the routine: runners keep their lists.
  Routine StartAnimation();
  /// Undoes what the step leaves behind: the object it made, the stat it added. Safe on a step that never ran.
  void CleanUp();
};
