#include "economy/store/ui/UIStoreScreen.h"

#include "chests_bosses/ChestEntity.h"
#include "economy/ads/AdsController.h"
#include "economy/boost/BoostController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "economy/feature/ui/UIPickaxeFeaturePopup.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/store/IAPController.h"
#include "economy/subscription/EliteSubController.h"
#include "economy/subscription/ui/UISubscriptionPopup.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Math.h"
#include "engine/data/Terms.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"
#include "services/store/PurchaseService.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/InfoPopups.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

constexpr float OfferButtonWidth = 120;

/// The store's own note, where nothing is sold or purchases are free; none where the store sells as stores do.
Label* NoteWhenFree(kit::Stack& body) {
  if (!PurchaseService::IsInstalled()) return nullptr;
  if (!PurchaseService::Get().Sells()) return &body.Caption(UIStoreScreen::NotSoldTerm(), Tone::Warning);
  if (!PurchaseService::Get().TakesMoney()) return &body.Caption("STORE/NoMoneyTaken", Tone::Warning);
  return nullptr;
}

void AddPack(kit::Stack& list, const RunicPack& pack) {
  kit::ListRow& row = list.ListRow("ui/runic", kit::Literal(GUIUtil::Amount(pack.runic)), "STORE/PackSubtitle");
  row.Object().SetName(std::string("Pack") + std::string(EnumName(pack.product)));
  const IAP product = pack.product;
  row.Trailing()
      .Button(kit::Literal(IAPController::Instance()->PriceText(product)),
              Callback<>::Unowned([product] { IAPController::Instance()->Purchase(product); }),
              IAPController::PriceTone(Tone::Go))
      .Object()
      .SetName(std::string("Buy") + std::string(EnumName(product)));
}

void ClearChildren(GameObject& object) {
  while (object.ChildCount() > 0) DestroyImmediate(object.Child(object.ChildCount() - 1));
}

}  // namespace

UIStoreScreen* UIStoreScreen::Instance() { return instance ? &*instance : nullptr; }

const char* UIStoreScreen::NotSoldTerm() {
  // Once the gift is taken it is no longer a place to get dust from.
  return SaveData::HasInstance() && SaveData::Instance().tutorialRunicClaimed ? "STORE/NotSoldGiftTaken"
                                                                              : "STORE/NotSold";
}

void UIStoreScreen::RefreshNote() {
  if (notSoldNote && PurchaseService::IsInstalled() && !PurchaseService::Get().Sells()) {
    kit::Words(NotSoldTerm()).ShowOn(*notSoldNote);
  }
}

void UIStoreScreen::Awake() {
  UIScreen::Awake();
  instance = *this;
  // Also while the store is hidden, so that it never opens out of date.
  SpecialOfferController::OnSpecialOffersChanged += {this, &UIStoreScreen::RebuildOffers};
  PickaxeFeatureController::OnPickaxeFeatureUpdated += {this, &UIStoreScreen::RebuildOffers};
}

void UIStoreScreen::RebuildOffers() {
  if (!offersList) return;
  ClearChildren(*offersList);
  kit::Stack list(*offersList);
  const std::vector<const SpecialOfferDefinition*> offers = SpecialOfferController::OffersOnSale();
  for (const SpecialOfferDefinition* offer : offers) {
    kit::ListRow& row = list.ListRow(offer->picture, offer->titleTerm, kit::Literal(offer->ContentsText()));
    const IAP product = offer->product;
    const std::string name(EnumName(product));
    row.Object().SetName("Offer" + name);
    if (product != IAP::SpecialOffer) {
      row.Texts().Countdown("OFFERS/EndsIn").SetTimeRemaining(SpecialOfferController::SecondsRemaining(product));
    }
    Button& buy =
        row.Trailing().Button(kit::Literal(IAPController::Instance()->PriceText(product)),
                              Callback<>::Unowned([product] { IAPController::Instance()->Purchase(product); }),
                              IAPController::PriceTone(Tone::Runic));
    buy.Object().SetName("Buy" + name);
    // A long list of contents must not squeeze the price into a column of letters.
    kit::Fix(buy.Object(), {OfferButtonWidth, -1}, {0, 0});
  }
  if (const PickaxeData* pickaxe = PickaxeFeatureController::FeaturedPickaxe();
      pickaxe && PickaxeFeatureController::FeatureActive()) {
    const Picture* look = pickaxe->GetSpriteForLevel(1, true);
    kit::ListRow& row =
        list.ListRow(look ? look->Name() : std::string("ui/picks"), pickaxe->NameKey(), kit::Literal(""));
    row.Object().SetName("FeaturedPickaxe");
    row.Subtitle().Object().SetActive(false);
    row.Texts()
        .Countdown("OFFERS/EndsIn")
        .SetTimeRemaining(Saturate<int>(PickaxeFeatureController::FeatureSecondsRemaining()));
    Button& see = row.Trailing().Button("FEATURE/See", Callback<>::Unowned([] { UIPickaxeFeaturePopup::ShowOffer(); }),
                                        Tone::Runic);
    see.Object().SetName("SeeFeature");
    kit::Fix(see.Object(), {OfferButtonWidth, -1}, {0, 0});
  } else if (offers.empty()) {
    list.EmptyNote("MENUS/OffersEmpty");
  }
}

void UIStoreScreen::Update() {
  if (runicMachineDoor) runicMachineDoor->CheckEnabledTrigger();
  if (!boostText) return;
  // The boost adds its share to picks per second, as every other boost does: it says so as a share, since beside
  // another boost it does not double what the player earns.
  const std::string percent = std::to_string(static_cast<int>(BoostController::BoostPercent));
  if (BoostController::IsActive()) {
    kit::Words(
        BoostController::CanAddBoost() ? "BOOST/Running" : "BOOST/Full",
        {{"TIME", GUIUtil::SecondsToTimeCharStringInText(BoostController::SecondsRemaining())}, {"PERCENT", percent}})
        .ShowOn(*boostText);
  } else {
    // Whole hours, in the letter that the countdowns give them.
    kit::Words("BOOST/Idle", {{"HOURS", std::to_string(GameBalance::gameBalance().AdBoostRewardSeconds / 3600)},
                              {"PERCENT", percent}})
        .ShowOn(*boostText);
  }
  boostButton->SetInteractable(BoostController::CanAddBoost() && !AdsController::Instance()->IsShowing());
}

void UIStoreScreen::ExplainOffers() {
  // The game's own message popup, as every other explanation.
  if (UISimplePopup* popup = UISimplePopup::CreatePopup("UI_POPUP/OFFERINFO_TITLE", "UI_POPUP/OFFERINFO_BODY")) {
    popup->SetOkayText("UI_POPUP/RESPONSE_OKAY");
  }
}

void UIStoreScreen::ExplainRunicDust() {
  if (ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(std::make_shared<RunicInfoPopup>());
  }
}

void UIStoreScreen::BoostClicked() { BoostController::Instance()->WatchAdForBoost(); }

void UIStoreScreen::Show() {
  UIScreen::Show();
  // The gift shows while it is still to be taken. Taken, it stays where it was until the store is next opened, so
  // that the offers below it do not move up under the player's thumb.
  if (FreeRunicButton) FreeRunicButton->Object().SetActive(!SaveData::Instance().tutorialRunicClaimed);
  RefreshNote();
}

void UIStoreScreen::ClaimFreeRunic() {
  SaveData& save = SaveData::Instance();
  if (save.tutorialRunicClaimed) return;
  save.tutorialRunicClaimed = true;
  RunicDust::Instance()->Award(GameBalance::gameBalance().RunicCount_Free, RunicRewardOrigins::FreeChest);
  RefreshNote();
  if (!FreeRunicButton) return;
  FreeRunicButton->SetInteractable(false);
  if (Label* caption = FreeRunicButton->Object().GetComponentInChildren<Label>()) {
    kit::Words("STORE/FreeGiftTaken").ShowOn(*caption);
  }
}

void UIStoreScreen::Wire(Button& freeRunic, Label& boostLabel, Button& boost, GameObject& offers) {
  FreeRunicButton = freeRunic;
  boostText = boostLabel;
  boostButton = boost;
  offersList = offers;
  RebuildOffers();
}

void BuildStoreScreen(GameObject& root) {
  auto& store = kit::Page<UIStoreScreen>(root, "MENUS/Offers");
  store.Frame().AddInfoButton({store, &UIStoreScreen::ExplainOffers}).Object().SetName("AboutOffers");
  store.isPersistent = true;
  // Over the ability bar, which stays up beside this page as it does not over the six menus.
  store.canvasLayer = UIScreenManager::ScreenLayer::DefaultLayer;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(store.Body());
  if (Label* note = NoteWhenFree(body)) store.notSoldNote = *note;
  Button& gift =
      body.Button(kit::Words("STORE/FreeGift", {{"NUM", std::to_string(GameBalance::gameBalance().RunicCount_Free)}}),
                  {store, &UIStoreScreen::ClaimFreeRunic}, Tone::Go, "ui/runic");
  auto list = body.Scroll();
  GameObject& offers = list.Column().Object();
  offers.SetName("Offers");
  kit::ListRow& boost = list.ListRow("ui/advert", "BOOST/Title", kit::Literal(""));
  boost.Object().SetName("AdBoost");
  Button& watch = boost.Trailing().Button("BOOST/Watch", {store, &UIStoreScreen::BoostClicked}, Tone::Energy);
  watch.Object().SetName("WatchBoost");
  // As wide as the other rows' buttons, so that its caption keeps its size.
  kit::Fix(watch.Object(), {OfferButtonWidth, -1}, {0, 0});
  auto runicHeading = list.Row();
  runicHeading.Heading("STORE/RunicHeading");
  kit::MakeInfoButton(runicHeading.Object(), {store, &UIStoreScreen::ExplainRunicDust})
      .Object()
      .SetName("AboutRunicDust");
  // The runic machine pays a little runic dust for adverts; its row shows once the machine is open.
  kit::ListRow& machine = list.ListRow("ui/advert", "MENUS/RunicMachine", "STORE/RunicMachineSubtitle");
  machine.Object().SetName("RunicMachine");
  auto& door = machine.Object().AddComponent<UIOfferwallHelper>();
  door.TriggerEnabledObject = machine.Object();
  Button& open = machine.Trailing().Button("STORE/OpenMachine", {door, &UIOfferwallHelper::ShowRueMenu}, Tone::Runic);
  open.Object().SetName("OpenRunicMachine");
  kit::Fix(open.Object(), {OfferButtonWidth, -1}, {0, 0});
  store.runicMachineDoor = door;
  kit::ListRow& subscription =
      list.ListRow(EliteSubController::GetSubscriptionSprite(), "SUBSCRIPTION/Title", "SUBSCRIPTION/StoreSubtitle");
  subscription.Object().SetName("Subscription");
  Button& see = subscription.Trailing().Button("FEATURE/See", Callback<>::Unowned([] {
                                                 if (UIScreenManager::IsAlive())
                                                   UIScreenManager::Instance()->Show(UISubscriptionPopup::ScreenName);
                                               }),
                                               Tone::Runic);
  see.Object().SetName("SeeSubscription");
  kit::Fix(see.Object(), {OfferButtonWidth, -1}, {0, 0});
  for (const RunicPack& pack : IAPController::RunicPacks()) AddPack(list, pack);
  store.Wire(gift, boost.Subtitle(), watch, offers);
}
