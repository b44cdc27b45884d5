#include "chests_bosses/bosses/ui/BossTimerResetPrompts.h"

#include "chests_bosses/bosses/BossControllerNew.h"
#include "economy/store/ui/UISpendBlocksPopup.h"
#include "economy/store/ui/UISpendPicksPopup.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "game/GameBalance.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"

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

}  // namespace BossTimerResetPrompts
