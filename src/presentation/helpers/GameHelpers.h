#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "foundation/SingletonBehaviour.h"
#include "game/Record.h"
#include "game/Stat.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"

class BlockData;
class CameraComponent;
class Label;
class LayoutElement;
class PickaxeData;
class RectTransform;
class StatusEffectEntity;

// Helpers that hand authored events and controls to the game's own operations: blocks, the power, stats, status
// effects, time and chance.

/// Relays every block break to an authored event while subscribed, and breaks or freezes blocks when told.
class BlockBreakHelper : public Component {
 public:
  Event<> OnBlockBreak;
  bool ShouldOptimize = false, ShouldUseKillFeed = false;

  /// Nothing in the game calls it yet.
  void WhenSubscribeToBlockBreak();
  void WhenUnSubscribeToBlockBreak();
  void BreakBlocks(int count);
  /// The wall shows its current block again after every break, until unfrozen.
  void FreezeCurrentBlock();
  void UnFreezeCurrentBlock();

 protected:
  void OnDestroy() override { WhenUnSubscribeToBlockBreak(); }

 private:
  void Relay(const BlockData*) { OnBlockBreak(); }
};

/// Relays the power's start and end to authored events; going away counts as an end unless told otherwise.
class PickaxePowerHelper : public Component {
 public:
  Event<> OnPickaxePowerActive, OnPickaxePowerEnd, OnDestroyEvent;
  bool disableCleanUpOnDestroy = false;

  /// Nothing in the game calls it yet.
  void EndPickaxePower() { PickaxePowerController::ResetProgressionAndPower(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPowerState(PowerState state);
};

/// Shows an object only at the graphics qualities listed.
class QualityHelper : public Component {
 public:
  enum class QualityLevel { Low = 0, Medium = 1, High = 2 };
  Ref<GameObject> GameObjectInstance;
  std::vector<QualityLevel> qualityLevel;

  void CheckQualitySetting();

 protected:
  void Start() override;
  void OnDestroy() override;
};

/// Switches the main camera's power quake on and off.
class PickaxePowerCameraShakeHelper : public Component {
 public:
  void SetShake(bool shouldEnable);
};

/// Adds a stat while it is applied. Every helper of this kind shares one origin, so removing one removes them all.
class StatAdderHelper : public Component {
 public:
  static constexpr const char* ORIGIN = "statAdderHelper";
  float StatValue = 0;
  Stat StatToUse = Stat::ActiveDamage;

  void ApplyStat();
  void RemoveStat();

 protected:
  void OnDestroy() override;
};

/// Gives the player a status effect, for a while or for good, and takes it away.
class StatusEffectHelper : public Component {
 public:
  const StatusEffectEntity* statusEffectEntity = nullptr;

  void ApplyStatus(int seconds);
  void SetPermanentStatusEffect();
  void RemovePermanentStatusEffect();
};

/// Slows or speeds the game's time for a while, with the sound's pitch.
class TimeScaleHelper : public Component {
 public:
  float MinTimeScale = 0.1f, TimeScaleWhenSpeedUp = 2;

  void SetTimeScaleWithPickaxePower();
  void SetTimeScale(float duration);
  void SpeedUpTime(float duration);
  void ResetTimeScale();
};

/// Flashes the wall in a colour, under the menus: it fades in, holds and fades out.
class FadeGUIHelper : public Component {
 public:
  float duration = 0.5f, durationToHold = 0.5f;
  Color fadeColor = Color::White;

  void Fade();
};

/// Fires an authored event by chance.
class RandomChanceEventHelper : public Component {
 public:
  double ChanceToFireEvent = 1;
  Event<> EventToFire;

  void RollChanceToFireEvent();
};

/// Fires one of several authored events, chosen by weights that grow with luck.
class RandomEventHelper : public Component {
 public:
  struct WeightedEvent {
    Event<> EventInstance;
    int32_t BaseWeight = 0, LuckWeight = 0, CalculatedWeight = 0;
  };
  std::vector<WeightedEvent> WeightedEvents;

  void StartWeightedEvent();
};

/// Relays every tap and swing that hits the wall to an authored event while it listens.
class TouchPickHelper : public Component {
 public:
  Event<> OnTouchSwingHit;

  void StartListening();
  void StopListening();

 protected:
  void OnDestroy() override { StopListening(); }

 private:
  void Hit(double, std::string, bool, double) { OnTouchSwingHit(); }
};

/// Equips a chosen pickaxe, with its switching animation and sound.
class PickaxeHelper : public Component {
 public:
  PickaxeData* pickaxeDataToSwitchTo = nullptr;
  void SwitchToPickaxe();
};

/// Raises an authored event when a key goes down, unless the player is typing.
class InputHelper : public Component {
 public:
  std::string KeyCodeToActivate = "space";
  Event<> OnKeyDownEvent;

 protected:
  void Update() override;
};

/// Raises authored events for a mouse press, and for a chosen key going down and up, unless the player is typing.
class InputMouseHelper : public Component {
 public:
  Event<> OnMouseButtonDown, OnCustomKeyDown, OnCustomKeyUp;
  bool shouldUseKeyCode = false;
  std::string keyCodeToCheck;

 protected:
  void Update() override;
};

/// Sizes a layout element to the height of another rectangle, with a margin, within bounds.
class PreferredHeightHelper : public Component {
 public:
  Ref<LayoutElement> layoutElement;
  /// x the least, y the most.
  Vec2 minMaxHeight{0, 10000};
  Ref<RectTransform> listenRect;

  void RefreshPreferredHeight();
  static float CalculatePreferredHeight(float listenRectHeight, float minimum, float maximum);

 protected:
  void Update() override { RefreshPreferredHeight(); }
};

/// Keeps exactly one object of an id for the whole run: it survives scene loads, and any later one is destroyed.
class SingletonGameobjectHelper : public Component {
 public:
  std::string id;

  /// Registers the object, or destroys it when another holds the id. A template's copy claims as it awakes, with its
  /// id set; an object built in code calls it once the id is set.
  void Claim();

 protected:
  void Awake() override {
    if (!id.empty()) Claim();
  }
  void OnDestroy() override;

 private:
  static inline std::map<std::string, Ref<GameObject>> s_singletons;
};

/// Writes a record after a label, "Blocks broken 1234", kept up to date as the record changes.
class RecordTextHelper : public Component {
 public:
  Ref<Label> textComponent;
  std::string prefixTerm;
  Record _recordType = Record::LifetimePicks;

  void WriteText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnRecordChange(Record record) {
    if (record == _recordType) WriteText();
  }
};

/// The auto-tapper: taps the wall as many times a second as the auto-clicking stat says, at most once a frame.
class StatControllerGameObjectExtensions : public SingletonBehaviour<StatControllerGameObjectExtensions> {
 protected:
  void Update() override;

 private:
  double sinceLastTap = 0;
};

/// While its object is active, breaks a block on a timer of its own, with a sound each time: a power that digs by
/// itself. The timer runs in game time and stops when the object goes inactive.
class AutoBlockBreakHelper : public Component {
 public:
  std::string TimerName = "AutoBlockBreakHelper";
  float DelayInSecondsBeforeStarting = 0, IntervalInSeconds = 1;
  AudioClipPtr AudioClipToPlayForBreaking;

  void StartBreaking();
  void StopBreaking();

 protected:
  void OnEnable() override { StartBreaking(); }
  void OnDisable() override { StopBreaking(); }

 private:
  void BreakOne();
};

/// Blows blocks off the wall at once, shown together in the kill feed under the name of its object.
class BlockExplosionHelper : public Component {
 public:
  void ExplodeBlocks(int quantity);
};

/// Sets how hard the pickaxe pulls falling things down, and puts it back to the standard pull.
class GravityHelper : public Component {
 public:
  /// Applied at once.
  void SetGravity(float value);
  /// Applied at the next change of gravity, whoever makes it.
  void ResetGravity();
};

/// While its object is active, every hit breaks its block, under the name of a pickaxe, so that the pickaxe's other
/// boosts stay apart from it.
class InstantBlockBreakHelper : public Component {
 public:
  const PickaxeData* pickaxeDataToUse = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Shows a text as a toast, for authored events.
class MessageTextHelper : public Component {
 public:
  /// The term of the text.
  void ShowMessage(const std::string& key);
};

/// Plays chat lines: one named, or one picked by weights that grow with luck.
class ChatBoxHelper : public Component {
 public:
  struct WeightedChatBox {
    int32_t BaseWeight = 0, LuckWeight = 0, CalculatedWeight = 0;
    /// The name of the chat line.
    std::string ChatBoxDataObject;
  };
  std::vector<WeightedChatBox> WeightedChatBoxes;

  void StartChat(const std::string& chatBoxDataString);
  /// Plays nothing when every line weighs nothing.
  void StartWeightedChat();
  /// The sum of the weights of the last pick.
  int32_t TotalWeight() const { return totalWeight; }

 private:
  int32_t totalWeight = 0;
};

/// Settings that differ between the platform builds, one flag a build. This is the phone build: only
/// `activeGooglePlay` is looked at, and with it set the camera's field of view goes to `FieldOfView`, when the object
/// comes in and whenever the change is asked for again.
class ChangeSettingPerPlatform : public Component {
 public:
  static constexpr double AnimateSeconds = 0.5;

  Ref<CameraComponent> CameraInstance;
  /// Vertical, in degrees.
  float FieldOfView = 60;
  /// Eases from the camera's present field of view over `AnimateSeconds` rather than jumping.
  bool ShouldAnimate = false;
  bool activeIOS = false, activeGooglePlay = false, activeAmazon = false, activeWinPhone = false, activeWebKong = false,
       activeSteam = false;

  void ApplyChange();
  void UpdateChange() { ApplyChange(); }
  void UpdateCameraFoV();

 protected:
  void Start() override { ApplyChange(); }

 private:
  TweenId running = -1;
};
