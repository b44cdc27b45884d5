#include "chests_bosses/chests/ui/UIChestInfoPopup.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/chests/ChestData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/ui/UISpendRunicPopup.h"

void UIChestInfoPopup::SetChestData(ChestData& slot) { m_targetChest = &slot; }

int32_t UIChestInfoPopup::RunicCostFor(int32_t seconds) {
  const float dust = std::nearbyint(static_cast<float>(seconds) / static_cast<float>(ChestData::SECONDS_PER_RUNIC));
  return std::max(1, static_cast<int32_t>(dust));
}

int32_t UIChestInfoPopup::GetRunicCostForTimeRemaining() const {
  if (!m_targetChest) return 1;
  const bool timing = m_targetChest->State() == ChestState::Timer;
  return RunicCostFor(timing ? m_targetChest->TimeLeft() : m_targetChest->GetTotalUnlockDuration());
}

bool UIChestInfoPopup::OpenEarly() {
  if (!m_targetChest) return false;
  ChestData& slot = *m_targetChest;
  // The countdown may have ended while the popup was up: such a chest is free.
  if (slot.State() != ChestState::Ready) {
    if (!RunicDust::Instance()->Spend(GetRunicCostForTimeRemaining(), "chestSkip")) {
      UISpendRunicPopup::CreateBuyMorePopup(GetRunicCostForTimeRemaining(), false);
      return false;
    }
    slot.ForceToOpen();
  }
  slot.OpenChest();
  return true;
}
