/*
 * Holds whether the player is subscribed and pays the runic drip from that. A start asks the store
 * to restore purchases, and the receipts that come back set the subscription, which tells
 * listeners of a change and tries a drip. Starting, resuming and subscribing can all try, because
 * the saved time of the last draw decides whether one is due. The chat link is separate and needs
 * only a logged-in backend.
 */
#include "economy/subscription/EliteSubController.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/Dates.h"
#include "engine/host/Clipboard.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "online/account/PFAuthController.h"
#include "online/userdata/PFUserData.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "services/store/PurchaseService.h"

void EliteSubController::SetSubscribed(bool active) {
  SaveData& save = SaveData::Instance();
  // Comes before the check for a change, and nothing here clears the mark, so a lapsed subscriber
  // who returns keeps the build-up.
  if (active && !save.previousSubscriber) {
    save.previousSubscriber = true;
    save.RunicBuildUpForPickaxeExplosion = 0;
  }
  if (subscribed == active) return;
  subscribed = active;
  // Raised after `subscribed` is set, so listeners that ask `IsSubscribed` get the new answer.
  OnSubStatusChanged();
  if (active) TryDrip();
}

// A draw at 10:59 leads to noon the same day, one at 11:00 to noon the next day, so at least an
// hour lies between two drips.
double EliteSubController::GetNextDripTime(double utcNow) {
  DateTime noon = LocalDate(utcNow);
  const bool beforeEleven = noon.hour <= 10;
  noon.hour = 12;
  noon.minute = 0;
  noon.second = 0;
  // A day's seconds after the local noon; a change of clocks in between moves it by that hour, which is harmless.
  return UnixSeconds(noon) + (beforeEleven ? 0 : 86'400);
}

bool EliteSubController::TryDrip() {
  if (!subscribed) return false;
  SaveData& save = SaveData::Instance();
  const double now = Clock::Utc();
  // The first drip comes at once; each further one once the drip time after the last has passed.
  if (save.subLastDrawDate > 0 && now < GetNextDripTime(static_cast<double>(save.subLastDrawDate))) return false;
  const GameBalance& balance = GameBalance::gameBalance();
  RunicDust& runic = *RunicDust::Instance();
  // With a cap of 100, a count of 95 and a drip of 20, the room is 5 and 5 are paid. At the cap 0
  // are paid, yet the draw counts as taken.
  const int32_t room = std::max(0, balance.SubscriptionRunicCap - runic.GetCount());
  // Noted before the award, so that a further try made during it finds nothing due.
  save.subLastDrawDate = ToUnixTime(now);
  runic.Award(std::min(balance.SubscriptionRunicDrip, room), RunicRewardOrigins::SubscriptionDrip);
  return true;
}

void EliteSubController::Start() {
  if (PurchaseService::IsInstalled()) PurchaseService::Get().Restore({this, &EliteSubController::Restored});
}

void EliteSubController::Restored(const std::vector<PurchaseReceipt>& receipts) {
  SetSubscribed(std::any_of(receipts.begin(), receipts.end(),
                            [](const PurchaseReceipt& receipt) { return receipt.productId == ProductId; }));
  // Covers an unchanged subscription, where `SetSubscribed` returns before its own try; after a
  // fresh drip this one finds nothing due.
  TryDrip();
}

void EliteSubController::OnApplicationPause(bool paused) {
  if (!paused) TryDrip();
}

std::string EliteSubController::GenerateDiscordLink(bool isDiscordLink, bool retryCall) {
  if (!Backend::IsInstalled()) return {};
  if (!Backend::Get().IsLoggedIn()) {
    // The repeat passes true for `retryCall`, so a login that leaves the player logged out does
    // not start another.
    if (!retryCall) {
      PFAuthController::AuthRetryWithCallback(
          Callback<>::Unowned([isDiscordLink] { GenerateDiscordLink(isDiscordLink, true); }));
    }
    return {};
  }
  const std::string code = SystemRandom::Hex(8);
  Backend::Get().RunCloudScript("PrepSubscriptionForDiscord", fmt::format(R"({{"discordCode":"{}"}})", code),
                                Backend::OnResult<ScriptResult>::Unowned([](const ScriptResult& result) {
                                  PFErrorHandler::LogCloudScriptResult("PrepSubscriptionForDiscord", result);
                                }),
                                Backend::OnError::Unowned([](const BackendError& error) {
                                  Log::Warning("the chat server's code was not kept: {}", error.message);
                                }));
  const std::string link = "!discord_link " + GameData::playfabID + " " + code;
  Clipboard::SetText(link);
  return link;
}
