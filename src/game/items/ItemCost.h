#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

class BlockData;

/// A price in one block currency: an inventory block, or runic dust, ender pearls or artifact dust, each of which
/// has a block of its own. A price may take the store discount, which is read afresh on every look at `cost`.
struct ItemCost {
  ItemCost() = default;
  /// Takes the store discount only when `useStoreDiscount` is set.
  ItemCost(const BlockData* block, int32_t newCost, bool useStoreDiscount, bool scaledCurve)
      : currencyBlockData(block), baseCost(newCost), _useStoreDiscount(useStoreDiscount), useScaledCurve(scaledCurve) {}

  /// The currency; none for a price that cannot be paid.
  const BlockData* currencyBlockData = nullptr;
  /// The price before the discount.
  int32_t baseCost = 0;
  bool _useStoreDiscount = false;
  /// Marks a price that its maker has already raised along the level curve.
  bool useScaledCurve = false;

  /// The price to pay. The discount is a rating d of the stat `StoreDiscount`: it takes floor(d / (d + 100)) of
  /// the price, so 100 points halve it and nothing makes it free.
  int32_t cost() const;
  /// Nothing in the game calls it yet.
  void SetupCostWithDiscount(int32_t newCost);

  /// Pays the price from the currency's balance, reported under `sink` ("gear:" and the item id). False, with
  /// nothing spent, when the balance is short; an inventory block then also plays the insufficient-funds sound.
  bool AttemptPurchase(const std::string& sink) const;
  /// What the player holds of the currency.
  int64_t Holdings() const;
  bool IsRunic() const;
  /// Runic dust, ender pearls or artifact dust: a currency with a balance of its own.
  bool IsPremium() const;
};

/// A price that a screen works out in code and hands to its price widget (`ItemCostHelper::SetBlock`).
struct ItemCostGameBalance {
  const BlockData* blockCost = nullptr;
  int32_t costInt = 0;
};

/// The price curve over levels: level 1 costs the base price and every further level costs more, by at least 1.
class ItemCostTiers {
 public:
  /// 18 / (715 e^(-0.12 L) + 1) in the shipped balance: near 0.03 at level 2, rising toward 18.
  static float GetCurveForLevel(int32_t level);
  /// The price of `level` for a base price of `normalCost`; the base price unless `prestigeBumping`.
  static int32_t ScaledCostForItem(int32_t normalCost, int32_t level, bool prestigeBumping);
  /// Forgets the curve factors computed so far.
  /// Nothing in the game calls it yet.
  static void ClearData() { CurveCompute.clear(); }

 private:
  static inline std::unordered_map<int32_t, float> CurveCompute;
};
