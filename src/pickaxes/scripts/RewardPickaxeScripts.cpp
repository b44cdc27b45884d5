/*
 * Ties extra pay and surprise rewards to pickaxe hits and power states. The chest and fire scripts
 * raise Stat::BlockAdder under their pickaxe's id and remove it by that id, one at the next block
 * change, the other when the power ends. The black-and-white script breaks the block from within a
 * hit, while the ender chest script rolls when it is called and counts in the save what it has
 * given. Handlers added in Start come off in OnDestroy with the same object and method, and a
 * bonus still standing is cleared there too.
 */
#include "pickaxes/scripts/RewardPickaxeScripts.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/helpers/GameHelpers.h"
#include "save/SaveData.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// The origin of a pickaxe's stat: its content id.
std::string OriginOf(ContentRef<PickaxeData> PickaxeControllerData::* pickaxe) {
  // Setting and removing a bonus both look the id up here, so the two match. The id is empty while
  // the content or the named pickaxe is absent.
  const PickaxeControllerData* data = PickaxeControllerData::Instance();
  const PickaxeData* named = data ? (data->*pickaxe).Get() : nullptr;
  return named ? named->id : std::string();
}

}  // namespace

void ChestPickaxeScript::Start() {
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.TouchPickEvent += {this, &ChestPickaxeScript::RollForSingleBlockDouble};
    game.SwingPickEvent += {this, &ChestPickaxeScript::RollForSingleBlockDouble};
  }
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange += {this, &ChestPickaxeScript::CheckBlockBreakEvent};
  }
  subscribed = true;
}

void ChestPickaxeScript::RollForSingleBlockDouble(double, std::string, bool, double) {
  if (Chance::Value() > DoubleChance) return;
  // The 1 comes on top of a block's normal count of one, which makes the double pay; the fire
  // pickaxe passes 2 for its triple.
  StatController::UpdatePlayerStat(Stat::BlockAdder, OriginOf(&PickaxeControllerData::chestPickaxe), 1, true);
}

void ChestPickaxeScript::CheckBlockBreakEvent() {
  // Runs at every block change, whether or not a roll had marked the block, so no mark is
  // remembered in the script.
  StatController::RemoveStatModifier(Stat::BlockAdder, OriginOf(&PickaxeControllerData::chestPickaxe));
}

void ChestPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.TouchPickEvent -= {this, &ChestPickaxeScript::RollForSingleBlockDouble};
    game.SwingPickEvent -= {this, &ChestPickaxeScript::RollForSingleBlockDouble};
  }
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &ChestPickaxeScript::CheckBlockBreakEvent};
  }
  // A block marked but not yet broken would go on paying double after the pickaxe is gone, so the
  // mark is removed here as well. While the game quits the stats are left alone.
  if (!GameLogic::IsQuitting) CheckBlockBreakEvent();
}

void EnderChestPickaxeScript::Start() {
  if (!messageTextHelperInstance) messageTextHelperInstance = Object().GetComponent<MessageTextHelper>();
  StartRoutine(Status());
}

// The pearls are told one second after the start and the chests at three seconds, so the two
// messages don't come up together.
Routine EnderChestPickaxeScript::Status() {
  co_await Wait::Seconds(1);
  ShowEnderPearlStatus();
  co_await Wait::Seconds(2);
  ShowEnderChestStatus();
}

namespace {

void ShowRemaining(const char* term, int32_t cap, int32_t given) {
  // With a cap of 10 and 7 given the text says 3. Should the save hold more than the cap, it says
  // 0 and not a negative number.
  const std::string text = Terms::Get(term, {{"NUM", std::to_string(std::max(cap - given, 0))}});
  UITextInfoModal::CreateModal(text, true, UITextInfoModal::DefaultScreen);
}

}  // namespace

void EnderChestPickaxeScript::ShowEnderPearlStatus() {
  ShowRemaining("PICKAXES/ENDERCHESTPICKAXE_PEARLS_REMAIN", GameBalance::gameBalance().maxEnderPearlsEarnedFromPickaxe,
                SaveData::Instance().enderPearlsFromEnderChestPickaxe);
}

void EnderChestPickaxeScript::ShowEnderChestStatus() {
  ShowRemaining("PICKAXES/ENDERCHESTPICKAXE_CHEST_REMAIN", GameBalance::gameBalance().maxEnderChestsEarnedFromPickaxe,
                SaveData::Instance().enderChestsFromEnderChestPickaxe);
}

// At most one reward comes from a roll, and the pearl is tried first. While both are still to be
// had, a pearl comes in about 60 rolls of 100, a chest in 4 (a tenth of the other 40) and nothing
// in 36. Once the pearls are used up the first draw is skipped, and a chest then comes in about 10
// of 100.
void EnderChestPickaxeScript::RollForEnderOrChest() {
  SaveData& save = SaveData::Instance();
  const GameBalance& balance = GameBalance::gameBalance();
  if (save.enderPearlsFromEnderChestPickaxe < balance.maxEnderPearlsEarnedFromPickaxe &&
      Chance::Value() <= ChanceOfGettingEnderPearl) {
    save.enderPearlsFromEnderChestPickaxe += 1;
    if (const Ref<EnderPearls> pearls = EnderPearls::Instance()) pearls->Award(1);
    const BlockManagerData* blocks = BlockManagerData::Instance();
    // The block data serves only to show the pearl's icon; without it the pearl is still counted
    // and awarded.
    if (const BlockData* pearl = blocks ? blocks->enderPearl.Get() : nullptr; pearl && ResourceManager::imagePulse) {
      ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(pearl->Icon.Name()), 0, {});
    }
    AudioManager::Play(AudioLabel::RunicSFX, 0);
    ShowEnderPearlStatus();
    return;
  }
  const ChestManagerData* chests = ChestManagerData::Instance();
  ChestEntity* enderChest = chests ? chests->enderChestEntity.Get() : nullptr;
  if (enderChest && save.enderChestsFromEnderChestPickaxe < balance.maxEnderChestsEarnedFromPickaxe &&
      Chance::Value() <= ChanceOfGettingEnderChest) {
    save.enderChestsFromEnderChestPickaxe += 1;
    // While another chest opens this one waits in the queue, so none of the three is lost.
    if (ChestController::IsAlive()) ChestController::Instance()->StartChestOpen(enderChest, false, false, {});
    ShowEnderChestStatus();
    return;
  }
  if (messageTextHelperInstance) messageTextHelperInstance->ShowMessage("UI_POPUP/NOTHING");
  OnRollNothing();
}

void EnderChestPickaxeScript::StartRumble() {
  PowerScriptHelpers::ShakeOnce({.magnitude = 5, .roughness = 2, .fadeIn = 2, .fadeOut = 0.5f});
}

void BWPickaxeEffect::Start() {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.TouchPickEvent += {this, &BWPickaxeEffect::CheckPickEvent};
  game.SwingPickEvent += {this, &BWPickaxeEffect::CheckPickEvent};
  subscribed = true;
}

void BWPickaxeEffect::CheckPickEvent(double, std::string, bool, double) {
  // The roll is kept in a field, so the last one can be read from outside. Taps and swings both
  // come here and roll afresh.
  instantBreakChanceRoll = Chance::Value();
  if (instantBreakChanceRoll > InstantBreakChance) return;
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false);
  Sounds::Play(PianoDun);
  if (CameraEffect::Instance) {
    CameraEffect::Instance->BlackAndWhite(TimeOfGrayScaleFading, BWDuration, TimeOfGrayScaleFadingOut, 1);
  }
}

void BWPickaxeEffect::OnDestroy() {
  if (!subscribed || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  game.TouchPickEvent -= {this, &BWPickaxeEffect::CheckPickEvent};
  game.SwingPickEvent -= {this, &BWPickaxeEffect::CheckPickEvent};
}

void FirePickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &FirePickaxeScript::CheckPickaxePower};
}

void FirePickaxeScript::CheckPickaxePower(PowerState state) {
  const std::string origin = OriginOf(&PickaxeControllerData::firePickaxe);
  if (state == PowerState::Active) {
    powerRunning = true;
    StatController::UpdatePlayerStat(Stat::BlockAdder, origin, 2, true);
  } else if (state == PowerState::End && powerRunning) {
    // Clearing the flag with the bonus keeps OnDestroy from removing it a second time.
    powerRunning = false;
    StatController::RemoveStatModifier(Stat::BlockAdder, origin);
  }
}

void FirePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FirePickaxeScript::CheckPickaxePower};
  // Gone in the middle of its power: the triple pay must not outlive it.
  if (powerRunning && !GameLogic::IsQuitting) {
    StatController::RemoveStatModifier(Stat::BlockAdder, OriginOf(&PickaxeControllerData::firePickaxe));
  }
}
