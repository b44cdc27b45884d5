/*
 * Sells the skip of a boss wait in three currencies: the For functions open a payment popup that
 * carries onReset, and the Show functions write the price on a button. Each pair reads its price
 * from the same source, so popup and button agree when filled at the same moment. No state is kept
 * here.
 */
#include "chests_bosses/bosses/ui/BossTimerResetPrompts.h"

#include "chests_bosses/bosses/BossControllerNew.h"
#include "economy/store/ui/UISpendBlocksPopup.h"
#include "economy/store/ui/UISpendPicksPopup.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "ui/kit/PriceButton.h"
#include "ui/widgets/UIPickCost.h"

namespace BossTimerResetPrompts {

void ForRunic(Callback<> onReset) {
  UISpendRunicPopup::CreateModal("UI_POPUP/BOSS_TIMER_RESET_TITLE", "UI_POPUP/BOSS_TIMER_RESET_BODY",
                                 GameBalance::gameBalance().BossRunicResetCost, onReset, "bossTimerReset");
}

void ForPicks(Callback<> onReset) {
  UISpendPicksPopup::CreateModal("UI_POPUP/BOSS_TIMER_RESET_TITLE", "UI_POPUP/BOSS_TIMER_RESET_BODY_PICKS",
                                 "BossResetPicks", BossControllerNew::GetBossResetPickCost(), onReset, "", true);
}

void ForCarrots(Callback<> onReset) {
  const BlockData* carrot = BlockManagerData::Instance()->Carrot.Get();
  if (!carrot) return;
  UISpendBlocksPopup::CreateModal("UI_POPUP/BOSS_TIMER_RESET_TITLE", "UI_POPUP/BOSS_TIMER_RESET_BODY_CARROT",
                                  "BossResetCarrots", GameBalance::gameBalance().bossCarrotResetCost, onReset, *carrot);
}

// A cost widget already on the button is reused, so a repeated call changes its price.
void ShowRunicPrice(kit::PriceButton& button) {
  auto* cost = button.Object().GetComponent<UIRunicCost>();
  (cost ? *cost : UIRunicCost::On(button)).SetRunicCost(GameBalance::gameBalance().BossRunicResetCost);
}

// The pick price is asked for afresh at each call; until the next one the button keeps the old
// figure.
void ShowPicksPrice(kit::PriceButton& button) {
  auto* cost = button.Object().GetComponent<UIPickCost>();
  (cost ? *cost : UIPickCost::On(button)).SetPicksCost(BossControllerNew::GetBossResetPickCost());
}

void ShowCarrotsPrice(kit::PriceButton& button) {
  const BlockData* carrot = BlockManagerData::Instance()->Carrot.Get();
  if (!carrot) return;
  // Read once and captured by the check below, so the price shown and the amount tested stay the
  // same number until this is called again.
  const int32_t price = GameBalance::gameBalance().bossCarrotResetCost;
  button.SetPrice(carrot->Icon.Name(), static_cast<double>(price));
  // The content outlives every screen.
  button.SetCanPay([carrot, price] { return GameData::IsAlive() && GameData::GetInventoryCount(*carrot) >= price; });
}

}  // namespace BossTimerResetPrompts
