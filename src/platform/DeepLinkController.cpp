/*
 * Feeds links from two sources, the launch link and a timer-polled inbox, into one handler that
 * checks scheme, path and key before unlocking a pickaxe. The key is a hash of the UTC date and
 * the device description, so it is recomputed for comparison and not stored.
 */
#include "platform/DeepLinkController.h"

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Dates.h"
#include "foundation/SecurityController.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "services/phone/DeepLinks.h"

namespace {

const std::string INBOX_TIMER = "DeepLinkInbox";
const std::string FUSEWRIGHT_PATH = "fusewright";

/// The short date of the fixed culture: "12/29/2026".
std::string ShortDate(double unixSeconds) {
  // The zero padding is part of the hashed text, as in "01/05/2026", so another format would
  // change every key.
  const DateTime date = UtcDate(unixSeconds);
  return fmt::format("{:02}/{:02}/{:04}", date.month, date.day, date.year);
}

}  // namespace

void DeepLinkController::Start() {
  if (const auto link = DeepLinks::LaunchLink()) {
    // Acted on once: a scene reload makes a new controller, which must not unlock again.
    DeepLinks::SetLaunchLink(std::nullopt);
    deepLinkURL = *link;
    OnDeepLinkURL(*link);
  }
  TimerController::AddStartTimer(INBOX_TIMER, 0, 1, true, {this, &DeepLinkController::TakeHandedLinks});
}

void DeepLinkController::OnDestroy() {
  // The timer is stopped with the same name and handler it was started with, and only while the
  // timer controller still exists.
  if (TimerController::IsAlive())
    TimerController::StopAndUnsubscribe(INBOX_TIMER, {this, &DeepLinkController::TakeHandedLinks});
}

void DeepLinkController::TakeHandedLinks() {
  for (const std::string& link : DeepLinks::TakeHandedLinks(Paths::DataDirectory())) {
    deepLinkURL = link;
    OnDeepLinkURL(link);
  }
}

void DeepLinkController::OnDeepLinkURL(const std::string& url) {
  // The link comes from outside: it must begin with our scheme, not merely contain it.
  if (url.size() <= Scheme.size() || !url.starts_with(Scheme)) return;
  const std::string rest = url.substr(Scheme.size());
  const size_t question = rest.find('?');
  const std::string path = rest.substr(0, question);
  std::string key;
  if (question != std::string::npos) {
    // A second "?" ends the key: "fusewright?ABC?x" gives the path "fusewright" and the key "ABC".
    // Without any "?" the whole rest is the path and the key stays empty.
    const size_t next = rest.find('?', question + 1);
    key = rest.substr(question + 1, next == std::string::npos ? std::string::npos : next - question - 1);
  }
  if (path == FUSEWRIGHT_PATH && VerifyDeeplinkKey(key)) UnlockFusewrightReward();
}

std::string DeepLinkController::DeeplinkKeyFor(double unixSeconds) {
  const DeepLinks::DeviceDescription device = DeepLinks::Device();
  return SecurityController::MD5Hash(ShortDate(unixSeconds) + device.model + device.type + device.operatingSystem);
}

std::string DeepLinkController::GetDeeplinkKey() { return DeeplinkKeyFor(Clock::Utc()); }

// The match is exact and case-sensitive, and a key stops matching once the UTC date changes.
bool DeepLinkController::VerifyDeeplinkKey(const std::string& key) { return key == GetDeeplinkKey(); }

void DeepLinkController::UnlockFusewrightReward() {
  // With no pickaxe configured, nothing is unlocked or animated.
  PickaxeData* pickaxe = PickaxeControllerData::Instance()->fusewrightPickaxe.Get();
  if (!pickaxe) return;
  PickaxeController::Instance()->UnlockPickaxe(*pickaxe, true);
  GameData::Instance()->PickaxeSpinInAnimation(*pickaxe);
  Log::Info("the Fusewright link unlocked its pickaxe");
}
