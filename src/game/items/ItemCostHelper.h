#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/Label.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "save/FObscured.h"

class BlockData;
namespace kit {
class PriceButton;
}

/// A price in one block currency on the buy button it sits on, with what the player holds of it: "800/12.3 K" in red
/// while short, the price alone once it can be paid, "Free" in green at 0, and the maxed word when nothing more is for
/// sale. A press buys: runic dust after a confirmation, anything else at once. Redrawn whenever a block comes in.
///
/// The owner sets the currency and price (`SetBlock`, `SetBlockCost`), what a purchase gives, and listens to the two
/// events; the widget itself sets only its labels.
class ItemCostHelper : public Component {
 public:
  /// Puts the widget on `button`: its amount is the price label and its press buys.
  static ItemCostHelper& On(kit::PriceButton& button);

  const BlockData* blockDataCost = nullptr;
  /// Given on every purchase when `ShouldAwardBlock`.
  const BlockData* blockDataAward = nullptr;
  FObscuredInt blockCost;
  FObscuredInt blockAwardAmount;
  /// The labels that show the price; either may be none.
  Ref<Label> blockCostText, blockCostTextWorld;
  bool ShouldUseColorWhenAffordable = false;
  Color colorAffordable = Color::White;
  /// Raised with the price after a purchase.
  Event<int32_t> OnSuccessPurchase;
  /// Raised when a purchase is refused.
  Event<> OnFailAttemptPurchase;
  /// The term of what is sold: it names the spend ("shopItem:" and the term) and the confirmation's text.
  std::string ItemTerm;
  bool ShouldAwardBlock = false;
  /// While short, only the price in red, without the holdings before it.
  bool ShouldShowSingleRedTextOnly = false;
  /// Set by the owner when nothing more can be bought: every purchase is refused.
  bool isCurrentlyMaxed = false;

  void SetBlock(const BlockData* blockDataToSet, int32_t cost);
  void SetBlockCost(int32_t cost);
  void UpdateBlockCost();
  /// The buy button's press: asks first when paying runic dust that the player has.
  void OnButtonAttemptPurchase();
  void AttemptPurchase();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BlockAdded(const BlockData& block, int64_t amount);
  bool IsRunic() const;
  int64_t Holdings() const;
  std::string Sink() const { return "shopItem:" + ItemTerm; }

  Ref<kit::PriceButton> button;
};
