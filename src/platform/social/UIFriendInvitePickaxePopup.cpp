/*
 * Counts invitations by watching the game leave and come back. OnInviteButton stamps the time and
 * opens the sheet; OnApplicationPause, also reached through OnApplicationFocus, reports the return
 * to ShareCallback, which may raise the count in the save. Update polls that count and reveals the
 * collect button, whose handler unlocks the pickaxe and closes the popup. Two flags carry a tap
 * along this path: waitingForShareCallback from the tap on, waitingForResume from the moment the
 * game goes away.
 */
#include "platform/social/UIFriendInvitePickaxePopup.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/data/Terms.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "platform/social/SocialInvites.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// A share sheet gives no answer: a stay away shorter than this was a cancel.
constexpr int64_t SHORTEST_SHARE = 5;
// Seconds after the tap at which CheckForLongWait runs once more to lift the click block.
constexpr double LONGEST_BLOCK = 8;

PickaxeData* InvitePickaxe() { return PickaxeControllerData::Instance()->friendInvitePickaxe.Get(); }

// Whole seconds, rounded down, so a measured stay can differ from the real one by almost a second.
int64_t Now() { return static_cast<int64_t>(std::floor(Clock::Utc())); }

}  // namespace

void UIFriendInvitePickaxePopup::ShowPrompt(Callback<> completeAction) {
  auto* popup = UIScreenManager::Instance()->Show<UIFriendInvitePickaxePopup>(ScreenName);
  // Without a popup the action is dropped and never runs.
  if (popup) popup->questCompleteAction = std::move(completeAction);
}

void UIFriendInvitePickaxePopup::Show() {
  UIScreen::Show();
  collectPickaxeRoot->SetActive(false);
  // No real count is -1, so the next Update redraws the text and bar even if the progress has not
  // changed.
  lastProgressInt = -1;
  if (const PickaxeData* pickaxe = InvitePickaxe()) {
    const Picture* look = pickaxe->GetSpriteForLevel(1, true);
    if (look) pickaxeIcon->SetSprite(kit::PictureOf(look->Name()));
    const std::string key = pickaxe->NameKey();
    kit::Words("SOCIAL/InvitePickaxeBody", {{"NUM", Terms::Has(key) ? Terms::Get(key) : key}}).ShowOn(*body);
  }
}

void UIFriendInvitePickaxePopup::Update() {
  const int32_t progress = SaveData::Instance().friendPickaxeInviteProgress;
  if (progress == lastProgressInt) return;
  lastProgressInt = progress;
  // At least 1, which keeps the division below from dividing by zero.
  const int32_t needed = std::max(1, GameBalance::gameBalance().FriendPickaxeInviteReq);
  kit::Literal(GUIUtil::OutOf(progress, needed)).ShowOn(*progressText);
  // With 5 needed, 3 gives 0.6, and 7 is held at 1.
  const float fill = std::clamp(static_cast<float>(progress) / static_cast<float>(needed), 0.0f, 1.0f);
  inviteProgressBar->SetValue(fill);
  if (fill >= 1 && !collectPickaxeRoot->ActiveSelf()) collectPickaxeRoot->SetActive(true);
}

void UIFriendInvitePickaxePopup::OnInviteButton() {
  UIScreenManager::Instance()->RegisterClickBlockSource(ClickBlockSource);
  // The time and the flag are set before the sheet opens, because a pause that arrives with the
  // flag unset is ignored.
  shareTimeSeconds = Now();
  waitingForShareCallback = true;
  Invoke({this, &UIFriendInvitePickaxePopup::CheckForLongWait}, LONGEST_BLOCK);
  SocialInvitesController::ShowFriendInvite();
  // Here the sheet has done its work by the time it returns (the invitation lies on the clipboard), so the popup takes
  // taps again at once, its close among them; the wait for the player to take the invitation elsewhere goes on.
  CheckForLongWait();
}

void UIFriendInvitePickaxePopup::CheckForLongWait() {
  // The flag stays set: lifting the block does not end the wait, and a later return can still
  // count.
  if (waitingForShareCallback) UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockSource);
}

void UIFriendInvitePickaxePopup::OnApplicationPause(bool pausing) {
  if (pausing) {
    if (waitingForShareCallback) waitingForResume = true;
  } else if (waitingForResume) {
    // Cleared before the callback, so when pause and focus both report the same return, the second
    // finds nothing to do.
    waitingForResume = false;
    // Nothing confirms the share here, so the time away decides.
    ShareCallback(false);
  }
}

void UIFriendInvitePickaxePopup::OnApplicationFocus(bool focused) { OnApplicationPause(!focused); }

void UIFriendInvitePickaxePopup::ShareCallback(bool confirmed) {
  // Comes before the check below, so the block goes even when no share is awaited.
  UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockSource);
  if (!waitingForShareCallback) return;
  waitingForShareCallback = false;
  // The stay must exceed 5 in whole seconds: a tap at 100 counts from 106 on, not at 105. The
  // first test rejects the initial -1, when no tap was stamped.
  const bool counted = confirmed || (shareTimeSeconds >= 1 && Now() - shareTimeSeconds > SHORTEST_SHARE);
  if (counted) ++SaveData::Instance().friendPickaxeInviteProgress;
}

void UIFriendInvitePickaxePopup::OnCollectPickaxe() {
  if (PickaxeData* pickaxe = InvitePickaxe()) {
    PickaxeController::Instance()->UnlockPickaxe(*pickaxe, true);
    // Runs after the unlock, so the action already finds the pickaxe owned. With no pickaxe set,
    // neither happens and the popup just closes.
    if (questCompleteAction) questCompleteAction();
    GameData::Instance()->PickaxeSpinInAnimation(*pickaxe);
  }
  Remove();
}

void UIFriendInvitePickaxePopup::OnDismissButton() { Remove(); }

void UIFriendInvitePickaxePopup::Remove() {
  // Closing in the middle of a share must free the clicks, or the block would outlive the popup.
  UIScreenManager::Instance()->UnregisterClickBlockSource(ClickBlockSource);
  UIScreen::Remove();
}

void BuildFriendInvitePickaxePopup(GameObject& root) {
  auto& popup = kit::Popup<UIFriendInvitePickaxePopup>(root, "SOCIAL/InvitePickaxeTitle");
  auto body = kit::Column(popup.Body());
  popup.pickaxeIcon = body.Picture("ui/picks", Theme::IconSize * 2);
  popup.body = body.Body("SOCIAL/InvitePickaxeBody", Tone::Text);
  popup.inviteProgressBar = body.Bar(Tone::Go);
  // A placeholder until the first Update writes the real numbers.
  popup.progressText = body.Caption(kit::Literal("0/5"), Tone::Picks);
  body.Button("SOCIAL/Invite", {popup, &UIFriendInvitePickaxePopup::OnInviteButton}, Tone::Energy)
      .Object()
      .SetName("InviteButton");
  auto collect = body.Column();
  collect.Object().SetName("CollectGroup");
  collect.Button("SOCIAL/CollectPickaxe", {popup, &UIFriendInvitePickaxePopup::OnCollectPickaxe})
      .Object()
      .SetName("CollectPickaxe");
  popup.collectPickaxeRoot = collect.Object();
  collect.Object().SetActive(false);
}
