#include "economy/store/ui/UIStoreScreen.h"

#include "economy/ads/AdsController.h"
#include "economy/boost/BoostController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/store/IAPController.h"
#include "engine/canvas/Controls.h"
#include "game/GameBalance.h"
#include "save/SaveData.h"
#include "services/store/PurchaseService.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// The store's own note, where purchases are free.
void NoteWhenFree(kit::Stack& body) {
  if (PurchaseService::IsInstalled() && !PurchaseService::Get().TakesMoney()) {
    body.Caption("STORE/NoMoneyTaken", Tone::Warning);
  }
}

void AddPack(kit::Stack& list, const RunicPack& pack) {
  kit::ListRow& row = list.ListRow("ui/runic", kit::Literal(std::to_string(pack.runic)), "STORE/PackSubtitle");
  row.Object().SetName(std::string("Pack") + std::string(EnumName(pack.product)));
  const IAP product = pack.product;
  row.Trailing()
      .Button(kit::Literal(IAPController::Instance()->PriceText(product)),
              Callback<>::Unowned([product] { IAPController::Instance()->Purchase(product); }))
      .Object()
      .SetName(std::string("Buy") + std::string(EnumName(product)));
}

}  // namespace

UIStoreScreen* UIStoreScreen::Instance() { return instance ? &*instance : nullptr; }

void UIStoreScreen::Awake() {
  UIScreen::Awake();
  instance = *this;
}

void UIStoreScreen::Update() {
  if (FreeRunicButton) FreeRunicButton->Object().SetActive(!SaveData::Instance().tutorialRunicClaimed);
  if (!boostText) return;
  if (BoostController::IsActive()) {
    kit::Words(BoostController::CanAddBoost() ? "BOOST/Running" : "BOOST/Full",
               {{"TIME", GUIUtil::SecondsToTimeCharStringInText(BoostController::SecondsRemaining())}})
        .ShowOn(*boostText);
  } else {
    kit::Words("BOOST/Idle", {{"HOURS", std::to_string(GameBalance::gameBalance().AdBoostRewardSeconds / 3600)}})
        .ShowOn(*boostText);
  }
  boostButton->SetInteractable(BoostController::CanAddBoost() && !AdsController::Instance()->IsShowing());
}

void UIStoreScreen::BoostClicked() { BoostController::Instance()->WatchAdForBoost(); }

void UIStoreScreen::ClaimFreeRunic() {
  SaveData& save = SaveData::Instance();
  if (save.tutorialRunicClaimed) return;
  save.tutorialRunicClaimed = true;
  RunicDust::Instance()->Award(GameBalance::gameBalance().RunicCount_Free, RunicRewardOrigins::FreeChest);
}

void UIStoreScreen::Wire(Button& freeRunic, Label& boostLabel, Button& boost) {
  FreeRunicButton = freeRunic;
  boostText = boostLabel;
  boostButton = boost;
}

void BuildStoreScreen(GameObject& root) {
  auto& store = kit::Page<UIStoreScreen>(root, "MENUS/Offers");
  store.isPersistent = true;
  // Over the ability bar, which stays up beside this page as it does not over the six menus.
  store.canvasLayer = UIScreenManager::ScreenLayer::DefaultLayer;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(root.GetComponent<kit::Framed>()->Body());
  NoteWhenFree(body);
  Button& gift =
      body.Button(kit::Words("STORE/FreeGift", {{"NUM", std::to_string(GameBalance::gameBalance().RunicCount_Free)}}),
                  {store, &UIStoreScreen::ClaimFreeRunic}, Tone::Go, "ui/runic");
  auto list = body.Scroll();
  kit::ListRow& boost = list.ListRow("ui/advert", "BOOST/Title", kit::Literal(""));
  boost.Object().SetName("AdBoost");
  Button& watch = boost.Trailing().Button("BOOST/Watch", {store, &UIStoreScreen::BoostClicked}, Tone::Energy);
  watch.Object().SetName("WatchBoost");
  for (const RunicPack& pack : IAPController::RunicPacks()) AddPack(list, pack);
  store.Wire(gift, boost.Subtitle(), watch);
}

void BuildPurchasePopup(GameObject& root) {
  auto& popup = kit::Popup<UIScreen>(root, "STORE/PurchasingTitle");
  popup.isModal = true;
  popup.canvasLayer = UIScreenManager::ScreenLayer::Overlayer;
  auto body = kit::Column(root.GetComponent<kit::Framed>()->Body());
  body.Body("STORE/PurchasingBody", Tone::Text).Object().SetName(IAPController::PurchaseStatusName);
  NoteWhenFree(body);
}
