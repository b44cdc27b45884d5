/*
 * Prices items, reports what the player holds of the price's currency and takes payment. `cost`
 * applies the store discount to the base price on request, and `AttemptPurchase` charges that
 * result through the matching currency: three premium currencies keep their own counts, while
 * other blocks are paid from the inventory. `ItemCostTiers` stands apart from payment and raises a
 * normal price with the item's level.
 */
#include "game/items/ItemCost.h"

#include <algorithm>
#include <cmath>

#include "economy/currencies/PremiumCurrencies.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/audio/AudioManager.h"

namespace {

// A null block matches nothing, not even a reference that is itself empty.
bool Is(const BlockData* block, const ContentRef<BlockData>& named) { return block && block == named.Get(); }

}  // namespace

int32_t ItemCost::cost() const {
  if (!_useStoreDiscount) return baseCost;
  const float rating = StatController::Get(Stat::StoreDiscount);
  if (!(rating > 0)) return baseCost;
  // The share levels off as the rating grows: 100 gives 0.5, 300 gives 0.75. A base of 75 at
  // rating 100 loses floor(37.5) = 37 and costs 38.
  const float share = rating / (rating + 100.0f);
  const int32_t discount = std::max(0, static_cast<int32_t>(std::floor(share * static_cast<float>(baseCost))));
  return baseCost - discount;
}

// Only the base is stored; the discount is worked out at each `cost` call, so the price follows
// later changes of the stat.
void ItemCost::SetupCostWithDiscount(int32_t newCost) {
  baseCost = newCost;
  _useStoreDiscount = true;
}

bool ItemCost::IsRunic() const { return Is(currencyBlockData, BlockManagerData::Instance()->Runic); }

bool ItemCost::IsPremium() const {
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  return Is(currencyBlockData, blocks.Runic) || Is(currencyBlockData, blocks.enderPearl) ||
         Is(currencyBlockData, blocks.artifactDust);
}

int64_t ItemCost::Holdings() const {
  if (!currencyBlockData) return 0;
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  if (Is(currencyBlockData, blocks.Runic)) return RunicDust::Instance()->GetCount();
  if (Is(currencyBlockData, blocks.enderPearl)) return EnderPearls::Instance()->GetCount();
  if (Is(currencyBlockData, blocks.artifactDust)) return ArtifactDust::Instance()->GetCount();
  return GameData::GetInventoryCount(*currencyBlockData);
}

bool ItemCost::AttemptPurchase(const std::string& sink) const {
  if (!currencyBlockData) return false;
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  if (Is(currencyBlockData, blocks.Runic)) return RunicDust::Instance()->Spend(cost(), sink);
  if (Is(currencyBlockData, blocks.enderPearl)) return EnderPearls::Instance()->Spend(cost(), sink);
  if (Is(currencyBlockData, blocks.artifactDust)) return ArtifactDust::Instance()->_spend(cost());
  // Read once, so that the check, the removal and the log use the same amount.
  const int32_t price = cost();
  if (GameData::GetInventoryCount(*currencyBlockData) < price) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return false;
  }
  GameData::RemoveBlockFromInventory(*currencyBlockData, price);
  PlexaAnalyticsEvent::LogBlockCurrencySpend(*currencyBlockData, sink, price);
  return true;
}

float ItemCostTiers::GetCurveForLevel(int32_t level) {
  // Factors are cached by level alone, so a level keeps its first factor while the cache holds it.
  const auto known = CurveCompute.find(level);
  if (known != CurveCompute.end()) return known->second;
  const GameBalance& balance = GameBalance::gameBalance();
  const float factor =
      balance.ItemCostCurveNumerator /
      (balance.ItemCostCurveScalar * std::exp(balance.ItemCostCurveExponent * static_cast<float>(level)) + 1.0f);
  CurveCompute.emplace(level, factor);
  return factor;
}

int32_t ItemCostTiers::ScaledCostForItem(int32_t normalCost, int32_t level, bool prestigeBumping) {
  if (!prestigeBumping || level < 2) return normalCost;
  // Widened, so that a long chain of levels cannot wrap the price.
  int64_t cost = normalCost;
  // Each step scales the normal price, not the last result, and the cost must rise by at least 1.
  // With a price of 100 and factors 0, 0.5 and 0.5 for levels 2 to 4, it goes 101, 150, 151.
  for (int32_t step = 2; step <= level; ++step) {
    const float raise = GetCurveForLevel(step) * static_cast<float>(normalCost);
    const int64_t amount = std::max<int64_t>(0, static_cast<int64_t>(std::nearbyint(raise)));
    const int64_t candidate = normalCost + amount;
    cost = candidate > cost ? candidate : cost + 1;
  }
  return static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX));
}
