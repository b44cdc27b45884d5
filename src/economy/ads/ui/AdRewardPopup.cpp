/*
 * Shows a sum of picks and pays it exactly once, however the popup goes away. The button and
 * Remove both lead to Collect, while OnDestroy covers a popup destroyed without either; the paid
 * flag links these paths.
 */
#include "economy/ads/ui/AdRewardPopup.h"

#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameLogicFlags.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"

AdRewardPopup* AdRewardPopup::ShowReward(double award, bool isShare) {
  const Ref<UIScreenManager> screens = UIScreenManager::Instance();
  auto* popup = screens ? screens->Show<AdRewardPopup>(ScreenName) : nullptr;
  if (!popup) return nullptr;
  popup->award = award;
  kit::Words(isShare ? "UI_POPUP/SHARE_REWARD_TITLE" : "UI_POPUP/AD_REWARD_TITLE").ShowOn(*popup->titleLoc);
  kit::Words(isShare ? "UI_POPUP/SHARE_REWARD_BODY" : "UI_POPUP/AD_REWARD_BODY").ShowOn(*popup->bodyLoc);
  kit::Words("RETURN/Picks", {{"NUM", GUIUtil::SuffixifyDoubleWithComma(award)}}).ShowOn(*popup->picksText);
  return popup;
}

void AdRewardPopup::Collect() {
  if (!paid && GameData::IsAlive()) {
    // Set before the picks are paid, so that the OnDestroy that follows does not pay them again.
    paid = true;
    // The flying picture is skipped for an award of 0 or less; the popup still closes as usual.
    if (award > 0) kit::FlyToCounter(RectOf(picksText->Object()), kit::Counter::Picks, "ui/picks");
    GameData::Instance()->EarnPicks(award);
  }
  // The base method is named outright because this class's Remove calls Collect, which would
  // otherwise call itself without end.
  UIScreen::Remove();
}

void AdRewardPopup::OnDestroy() {
  // Cleared away with the other screens: the picks still belong to the player. A scene swap or a quit leaves them,
  // since the save they would go to is already written or replaced.
  if (!paid && !GameLogicFlags::IsQuitting && !GameLogicFlags::IsLoadingScene && GameData::IsAlive()) {
    paid = true;
    GameData::Instance()->EarnPicks(award);
  }
  UIScreen::OnDestroy();
}

void BuildAdRewardPopup(GameObject& root) {
  auto& popup = kit::Popup<AdRewardPopup>(root, "UI_POPUP/SHARE_REWARD_TITLE");
  // The title, the empty body and the amount built here are placeholders that ShowReward fills in,
  // so these three references must be set.
  popup.titleLoc = popup.Title();
  auto body = kit::Column(popup.Body());
  body.Picture("ui/picks", Theme::IconSize * 1.5f);
  popup.bodyLoc = body.Body(kit::Literal(""), Tone::Text);
  popup.picksText = body.Amount(kit::Literal(""), Tone::Picks);
  body.Button("UI_POPUP/REWARD_COLLECT", {popup, &AdRewardPopup::Collect}, Tone::Go).Object().SetName("Collect");
}
