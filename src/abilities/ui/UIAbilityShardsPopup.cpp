/*
 * Sells cards of one ability for picks or runic dust and redraws itself after each sale. Build
 * makes the parts, then Setup binds the ability and gives every bundle its way back to the popup.
 * UpdateStats sets prices and covers from the ability's current numbers. A tap runs from the
 * bundle to the popup: picks are spent on the spot, runic dust goes through RunicSpendManager and
 * returns by callback, and both paths end in WhenPurchase. That adds the cards, raises the saved
 * bought count and calls UpdateStats again.
 */
#include "abilities/ui/UIAbilityShardsPopup.h"

#include <algorithm>
#include <cmath>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/RunicSpendManager.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/Localizer.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "presentation/audio/AudioManager.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/widgets/UIPickCost.h"

namespace {

// Passes over a part that is not set, so callers need no check of their own.
void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The speed handed to the flight of a bought card into the hero button.
constexpr float CARD_FLIGHT_SECONDS = 0.8f;

}  // namespace

// One bundle.

void UIAbilityShardPurchase::UpdateState(UIAbilityShardsPopup& owner) {
  parent = owner;
  if (buyAmountParams) {
    // The quantity picks between two terms: a bundle of 1 reads BuyCard, bundles of 5 and 10 read
    // BuyCards.
    buyAmountParams->SetTerm(_quantityToBuy == 1 ? "ABILITY_UI/BuyCard" : "ABILITY_UI/BuyCards",
                             {{Localizer::NUM_KEY, std::to_string(_quantityToBuy)}});
  }
}

void UIAbilityShardPurchase::SetDisabledState(bool state) {
  // The flag and the veil change together: the veil shows the state, while the flag is what the
  // two button handlers test.
  disablePurchases = state;
  ShowIf(unavailableToPurchaseGameObject, state);
}

void UIAbilityShardPurchase::SetPicksCost(double cost) {
  // Kept here as well as on the button, because the purchase charges this stored number.
  picksCost = cost;
  if (_uiPickCost) _uiPickCost->SetPicksCost(cost);
}

void UIAbilityShardPurchase::SetRunicCost(int32_t cost) {
  runicCost = cost;
  if (_uiRunicCost) _uiRunicCost->SetRunicCost(cost);
}

void UIAbilityShardPurchase::WhenPicksButton() {
  if (!disablePurchases && parent) parent->WhenAttemptPurchaseWithPicks(*this);
}

void UIAbilityShardPurchase::WhenRunicButton() {
  if (!disablePurchases && parent) parent->WhenAttemptPurchaseWithRunic(*this);
}

// The popup.

void UIAbilityShardsPopup::Setup(Ability& target, UIAbilityInfoPopup* infoPopup) {
  ability = target;
  uiAbilityInfoPopupParent = infoPopup;
  if (abilityImage) abilityImage->SetSprite(kit::PictureOf(target.Entity().abilityIcon.Name()));
  // Bundles need their owner before they can sell: without a parent a tap does nothing. This also
  // writes their quantity texts, which Build left empty.
  for (const Ref<UIAbilityShardPurchase>& option : uiAbilityShardPurchases) {
    if (option) option->UpdateState(*this);
  }
  UpdateStats();
}

// Recomputes the whole shop from the ability, so it can run after any change. It does nothing
// until Setup has bound an ability.
void UIAbilityShardsPopup::UpdateStats() {
  Ability* target = ability.Get();
  if (!target) return;
  const bool max = target->IsMaxLevel();
  const int32_t owned = target->Quantity();
  const int32_t needed = target->NextLevelQuantityCost;
  const int32_t forSale = target->AmountOfShardsToPurchaseTotalForLevel();
  const int32_t left = target->AmountOfShardsToPurchaseLeft();
  if (fillbarImage) {
    // With 3 cards owned and 4 needed the bar stands at 0.75. A need of zero would divide by zero,
    // so it counts as full.
    const float fill = needed > 0 ? static_cast<float>(owned) / static_cast<float>(needed) : 1;
    fillbarImage->SetBarFillPercent(fill);
    fillbarImage->barImage->SetText(max ? kit::Literal("") : UIAbilityButtonv3::CardsText(owned, needed, true));
    // Turned on first and off again below when nothing is for sale, so the bar comes back once
    // there are cards to buy again.
    fillbarImage->Object().SetActive(true);
  }
  if (shardsLeftToPurchase) {
    shardsLeftToPurchase->SetTerm("ABILITY_UI/CardsForSale", {{Localizer::NUM_KEY, GUIUtil::OutOf(left, forSale)}});
  }
  ShowIf(maxedOutGameObject, false);
  ShowIf(amountShardsLeftGameObject, true);
  // At the top level, or with this level's cards all bought, the bundles and the bar give way to
  // the sold-out text.
  if (max || left == 0) {
    for (const Ref<UIAbilityShardPurchase>& option : uiAbilityShardPurchases) {
      if (!option) continue;
      option->SetDisabledState(true);
      option->Object().SetActive(false);
    }
    if (fillbarImage) fillbarImage->Object().SetActive(false);
    ShowIf(maxedOutGameObject, true);
    ShowIf(amountShardsLeftGameObject, false);
  } else {
    // The dust price follows a bundle's place in the list, not its card count: 5, 10 and 15 for
    // bundles of 1, 5 and 10.
    int32_t runic = RUNIC_STEP;
    for (const Ref<UIAbilityShardPurchase>& option : uiAbilityShardPurchases) {
      if (!option) continue;
      option->Object().SetActive(true);
      const double picks = target->GetCostOfNextShardToPurchase(option->quantityToBuy());
      // A bundle is sold whole or not at all. With 3 cards left, the bundle of 1 stays open while
      // those of 5 and 10 are covered. An infinite picks price also closes a bundle, for runic
      // dust too.
      if (std::isinf(picks) || left < option->quantityToBuy()) {
        option->SetDisabledState(true);
      } else {
        option->SetPicksCost(picks);
        option->SetRunicCost(runic);
        option->SetDisabledState(false);
      }
      // Raised for covered bundles as well, so a later bundle keeps its price when an earlier one
      // closes.
      runic += RUNIC_STEP;
    }
  }
  // The info popup shows the same ability, so it is redrawn in both cases.
  if (uiAbilityInfoPopupParent) uiAbilityInfoPopupParent->UpdateView();
}

void UIAbilityShardsPopup::WhenAttemptPurchaseWithPicks(UIAbilityShardPurchase& option) {
  GameData& game = *GameData::Instance();
  // Too few picks ends the attempt with nothing spent and no cards given. Having exactly the price
  // is enough.
  if (game.currentPicks() < option.PicksCost()) return;
  game.SpendPicks(option.PicksCost());
  WhenPurchase(option.quantityToBuy());
}

void UIAbilityShardsPopup::WhenAttemptPurchaseWithRunic(UIAbilityShardPurchase& option) {
  const Ability* target = ability.Get();
  if (!target) return;
  const int32_t amount = option.quantityToBuy();
  // The ability's name is looked up first and then set into the outer term together with the
  // number of cards.
  const std::string item = Terms::Get("UI_POPUP/NUM_SHARD_OF", {{"NAME", Terms::Get(target->Entity().NameKey())},
                                                                {Localizer::NUM_KEY, std::to_string(amount)}});
  // The cards are added only in the callback. It holds the amount by value, so it gives the number
  // asked for at the tap and does not depend on the bundle still being there.
  RunicSpendManager::SpendRunic(option.RunicCost(), item, "UI_POPUP/PURCHASE_SHARD_ABILITY",
                                Callback<>(*this, [this, amount] { WhenPurchase(amount); }), nullptr,
                                "abilityShards:" + target->Entity().id);
}

void UIAbilityShardsPopup::WhenPurchase(int32_t amount) {
  Ability* target = ability.Get();
  if (!target) return;
  AudioManager::Play(AudioLabel::ChestItemSpecial, 0);
  // Limits the show, not the purchase: an amount of 25 would fly 10 cards and still add 25.
  flyingCards = std::min(amount, MAX_FLYING_CARDS);
  for (int32_t index = 0; index < flyingCards; ++index) FlyCard();
  target->SetQuantity(target->Quantity() + amount);
  AbilityEntitySaveData& record = target->Save();
  // The count is held between zero and the level's total. With 8 of 10 bought, adding 5 stores 10,
  // though the owned quantity still grows by 5.
  record.shardsPurchased =
      std::clamp(record.shardsPurchased + amount, 0, target->AmountOfShardsToPurchaseTotalForLevel());
  // Must come after both changes, since the bar reads the quantity and the offers depend on what
  // is left to buy.
  UpdateStats();
}

void UIAbilityShardsPopup::FlyCard() {
  // The flight is only for show, so without a picture or the inventory pop it is skipped and the
  // purchase goes on.
  if (!abilityImage || !ResourceManager::inventoryPop) return;
  // The cards go where abilities are kept: from the ability's picture into the hero button.
  ResourceManager::inventoryPop->TweenIntoPopCanvasWithTransform(
      abilityImage->GetSprite(), InventoryPop::WindowRectOf(RectOf(abilityImage->Object())), Object(),
      CARD_FLIGHT_SECONDS, 0, Ease::InSine, InventoryPop::BUTTONINDEX_EQUIP);
}

// Makes the popup with its texts empty and no prices; Setup has to follow before it can sell.
void UIAbilityShardsPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIAbilityShardsPopup>(root, "ABILITY_UI/CardsTitle");
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  auto top = body.Row();
  popup.abilityImage = top.Picture("ui/plus", Theme::IconSize + 16);
  auto progress = top.Column();
  popup.fillbarImage = UIBarFill::On(progress.Bar(Tone::Picks));
  popup.shardsLeftToPurchase = progress.Caption(kit::Literal(""), Tone::Text);
  // This column holds both the bar and the caption, so hiding it clears the whole progress part
  // when the cards are sold out.
  popup.amountShardsLeftGameObject = progress.Object();

  auto& maxed = body.Body("ABILITY_UI/CardsSoldOut");
  popup.maxedOutGameObject = maxed.Object();

  // The bundles are pushed in the order of BUNDLE_SIZES, and UpdateStats relies on that order for
  // the dust prices.
  for (const int32_t size : BUNDLE_SIZES) {
    auto card = body.Card();
    card.Object().SetName("Bundle" + std::to_string(size));
    auto& option = card.Object().AddComponent<UIAbilityShardPurchase>();
    option.SetQuantityToBuy(size);
    option.buyAmountParams = card.Heading(kit::Literal(""));
    auto prices = card.Row();
    option._uiPickCost = UIPickCost::On(prices.PriceButton("", {option, &UIAbilityShardPurchase::WhenPicksButton}));
    option._uiPickCost->Object().SetName("BuyWithPicks");
    option._uiRunicCost = UIRunicCost::On(prices.PriceButton("", {option, &UIAbilityShardPurchase::WhenRunicButton}));
    option._uiRunicCost->Object().SetName("BuyWithRunic");
    // A veil over the bundle while it cannot be bought; it takes the taps so none reach the prices.
    GameObject& veil = kit::MakePart(card.Object(), "Unavailable");
    RectOf(veil).Fill();
    // Left out of the card's layout, the veil can lie over the whole bundle instead of taking a
    // place beneath the prices.
    veil.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    auto& shade = veil.AddComponent<Image>();
    Theme::Paint(shade, Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.7f));
    auto veilText = kit::Column(veil);
    veilText.Caption("ABILITY_UI/CardsTooFew");
    option.unavailableToPurchaseGameObject = veil;
    // Starts hidden to agree with disablePurchases, which starts false.
    veil.SetActive(false);
    popup.uiAbilityShardPurchases.push_back(option);
  }
}
