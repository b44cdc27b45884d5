/*
 * Tries to start a boss rush three times in one running game: with the beast loose, with a time
 * pickaxe's power active, and with that same pickaxe still in hand but its power ended. Each try
 * opens the rush screen, calls StartBossRush, lets a second of frames pass and then reads the
 * controller's isBossRush flag. The tries share the singletons and the save, so each refusal is
 * undone before the next one begins.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/kinds/Beast.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/ui/UIBossRushScreen.h"
#include "engine/canvas/Label.h"
#include "engine/scene/World.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

class BossRushStartTest : public testing::Test {
 protected:
  static UIBossRushScreen& Open() {
    // The cast gives null both when no screen came up and when another type did, so the one check
    // below covers both.
    auto* screen = dynamic_cast<UIBossRushScreen*>(UIScreenManager::Instance()->Show(UIBossRushScreen::ScreenName));
    if (!screen) throw std::runtime_error("no rush screen");
    Frames::RunFor(1);
    return *screen;
  }
  /// Whether a popup titled by `term` is up.
  static bool Told(const std::string& term) {
    for (const UISimplePopup* popup : World::Get().FindAll<UISimplePopup>()) {
      if (popup->titleText().Term() == term) return true;
    }
    return false;
  }

  MainGame game;
};

// The rush is a fair race: the beast, which ends any fight at a tap, and a time pickaxe's power, which bends the clock,
// keep it from starting, with a word that says why; a time pickaxe at rest does not.
TEST_F(BossRushStartTest, TheBeastOrATimePickaxesPowerKeepsTheRushFromStarting) {
  // With no wait running, a refusal can only come from the beast or the power, and a start that
  // was refused yet charged its cooldown would show as a value other than 0.
  SaveData::Instance().bossRushTimer = 0;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  MainBeastAbility* beast = nullptr;
  for (Ability* ability : AbilityController::Instance()->allAbilities) {
    if (auto* found = dynamic_cast<MainBeastAbility*>(ability)) beast = found;
  }
  ASSERT_TRUE(beast);
  beast->UnlockAbility();
  ASSERT_TRUE(beast->ActivateAbility(false, false));
  Frames::RunFor(1.5);
  Open().StartBossRush();
  Frames::RunFor(1);
  EXPECT_FALSE(bosses.isBossRush) << "the beast is loose";
  EXPECT_TRUE(Told("SEASONAL_BOSSRUSH/NO_BEASTS_ALLOWED"));
  EXPECT_EQ(SaveData::Instance().bossRushTimer, 0) << "a refused start costs no cooldown";
  AbilityController::Instance()->EndAllAbilities();
  // Told searches the whole world, so a popup left standing here could be mistaken for the next
  // refusal's.
  UIScreenManager::Instance()->BackToRoot();
  Frames::RunFor(1);

  PickaxeController::SetActivePickaxe(*PickaxeControllerData::Instance()->timePickaxe.Get());
  PickaxePowerController::SetState(PowerState::Active);
  Open().StartBossRush();
  Frames::RunFor(1);
  EXPECT_FALSE(bosses.isBossRush) << "the time pickaxe's power runs";
  EXPECT_TRUE(Told("SEASONAL_BOSSRUSH/TIME_INCORRECT"));
  PickaxePowerController::SetState(PowerState::End);
  UIScreenManager::Instance()->BackToRoot();
  Frames::RunFor(1);

  Open().StartBossRush();
  Frames::RunFor(1);
  EXPECT_TRUE(bosses.isBossRush) << "the time pickaxe at rest";
}

}  // namespace
