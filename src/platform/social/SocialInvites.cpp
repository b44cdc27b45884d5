#include "platform/social/SocialInvites.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "economy/ads/ui/AdRewardPopup.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Dates.h"
#include "engine/data/Numbers.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Graphics.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/World.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/Record.h"
#include "game/RecordsController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "platform/rating/UIRatePopup.h"
#include "services/phone/Links.h"
#include "services/phone/ShareSheet.h"
#include "ui/UISimplePopup.h"
#include "ui/about/LinkSettings.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// A capture may start again only so long after the last.
constexpr double CAPTURE_SPACING = 0.5;

/// The day's share reward: this many seconds of income, times a draw between the two shares.
constexpr double SHARE_REWARD_SECONDS = 7200;
constexpr double SHARE_REWARD_LEAST = 0.6, SHARE_REWARD_MOST = 1.25;

/// The sheet reports a share once it is done with it, as a phone's does: a frame after the call.
void ReportShared(SocialEvent::shareType type) {
  World::Get().After(0, Callback<>::Unowned([type] { SocialEvent::shareCallBackSuccess(type); }), true);
}

/// Query text: letters, digits and "-_.~" stay, everything else is escaped byte by byte.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

/// One decimal, halves to even, without a trailing ".0".
std::string OneDecimal(double value) {
  const double tenths = std::nearbyint(value * 10);
  return NumberText(tenths / 10);
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

bool SocialEvent::ShareImage(const std::filesystem::path& picture, const std::string& subject,
                             const std::string& body) {
  std::error_code error;
  if (picture.empty() || !std::filesystem::exists(picture, error)) return false;
  return ShareSheet::Open({.subject = subject, .text = body, .picture = picture});
}

void SocialEvent::ShareScreenshot(const std::string& subject, shareType /*type*/) {
  static double lastCapture = -1;
  const double now = Clock::RealTime();
  if (lastCapture >= 0 && now - lastCapture < CAPTURE_SPACING) return;
  lastCapture = now;
  const DateTime date = LocalDate(Clock::Utc());
  const std::filesystem::path file =
      Paths::DataDirectory() / fmt::format("{:04}-{:02}-{:02}-{:02}{:02}{:02}.png", date.year, date.month, date.day,
                                           date.hour, date.minute, static_cast<int>(date.second));
  bool kept = true;
  try {
    Graphics::Capture(file);
  } catch (const std::exception& failure) {
    Log::Info("no screenshot to share: {}", failure.what());
    kept = false;
  }
  kept = kept && ShareImage(file, subject, LinkSettings::Get().OneLink);
  RemoveOldScreenshots(Paths::DataDirectory(), KeptScreenshots);
  // This device's share sheet keeps the picture and copies the link; it sends nothing on, so the player hears
  // where the picture is rather than thanks for a share that did not go out, and nothing is paid for it.
  if (kept) {
    UISimplePopup::CreatePopupWithParam("UI_POPUP/SHARE_PICTURE_KEPT_TITLE", "UI_POPUP/SHARE_PICTURE_KEPT", "FILE",
                                        file.filename().string());
  } else {
    UISimplePopup::CreatePopup("UI_POPUP/SHARE_PICTURE_FAILED_TITLE", "UI_POPUP/SHARE_PICTURE_FAILED", true);
  }
}

void SocialEvent::RemoveOldScreenshots(const std::filesystem::path& folder, size_t kept) {
  // "yyyy-MM-dd-HHmmss.png": the names sort as the times do.
  const auto isShared = [](const std::string& name) {
    if (name.size() != 21 || !name.ends_with(".png")) return false;
    for (size_t i = 0; i < 17; ++i) {
      const bool dash = i == 4 || i == 7 || i == 10;
      if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
  };
  std::vector<std::filesystem::path> pictures;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (isShared(entry->path().filename().string())) pictures.push_back(entry->path());
  }
  if (pictures.size() <= kept) return;
  std::ranges::sort(pictures);
  for (size_t i = 0; i + kept < pictures.size(); ++i) {
    std::error_code ignored;
    std::filesystem::remove(pictures[i], ignored);
  }
}

void SocialInvitesController::ShowFriendInvite() {
  // The invitation also lies on the clipboard, ready to paste to a friend: the player hears so, as a tap needs an
  // answer.
  if (ShareSheet::Open({.subject = "Come play Tunnelmancer!", .text = LinkSettings::Get().WebURL}))
    UITextInfoModal::CreateModal(Terms::Get("SOCIAL/InviteCopied"), true);
}

std::string SocialEvent::TruncateDoubleForShare(double number) {
  if (!(number >= 1)) return "0";
  const int exponent = static_cast<int>(std::floor(std::log10(number)));
  if (exponent <= 3) return NumberText(std::floor(number));
  if (exponent <= 5) return OneDecimal(number / 1e3) + " K";
  if (exponent <= 8) return OneDecimal(number / 1e6) + " Mil";
  if (exponent <= 11) return OneDecimal(number / 1e9) + " Bil";
  return OneDecimal(number / 1e12) + " Tril";
}

std::string SocialEvent::shareCaption() {
  const std::string picks = TruncateDoubleForShare(RecordsController::GetDoubleRecord(Record::LifetimePicks));
  const PickaxeData* pickaxe = PickaxeController::ActivePickaxe();
  const std::string name = pickaxe && Terms::Has(pickaxe->NameKey()) ? Terms::Get(pickaxe->NameKey()) : "pickaxe";
  std::string caption = Terms::Has("UI_MAIN/SHARE_TEXT") ? Terms::Get("UI_MAIN/SHARE_TEXT") : std::string();
  if (caption.empty()) return "I have mined " + picks + " picks, equipped with the " + name + "! #Tunnelmancer";
  ReplaceAll(caption, "{[NUM]}", picks);
  ReplaceAll(caption, "{[PICKAXE]}", name);
  return caption;
}

void SocialEvent::TwitterShare() {
  const LinkSettings& links = LinkSettings::Get();
  const std::string caption = shareCaption();
  // Only a post that reached the composer is a share: a link that did not open shared nothing and pays nothing. The
  // player then reads the post as it would have gone out, not the escaped link, and finds it on the clipboard.
  if (!Links::Open(links.ShareComposerURL + "?text=" + Escape(caption) + "&related=" + Escape(links.ShareAccount) +
                   "&lang=en")) {
    Clipboard::SetText(caption);
    UISimplePopup::CreatePopupWithParam("UI_POPUP/SHARE_POST_FAILED_TITLE", "UI_POPUP/SHARE_POST_FAILED", "TEXT",
                                        caption, true);
    return;
  }
  if (ShareSheet::Open({.text = caption})) ReportShared(shareType::Twitter);
}

bool SocialEvent::shareRewardAvailable() {
  return UIRatePopup::Today() != RecordsController::GetIntRecord(Record::LastShareDay);
}

void SocialEvent::shareCallBackSuccess(shareType type) {
  if (type == shareType::Other) {
    UISimplePopup::CreatePopup("UI_MENUS/SOCIAL_TITLE", "UI_POPUP/SHARE_THANKS");
    return;
  }
  if (shareRewardAvailable()) {
    RecordsController::SetRecord(Record::LastShareDay, UIRatePopup::Today());
    const double pps = GameData::IsAlive() ? GameData::Instance()->rawPPS() : 0;
    const double share =
        SHARE_REWARD_LEAST + (SHARE_REWARD_MOST - SHARE_REWARD_LEAST) * ResourceManager::rand().NextDouble();
    AdRewardPopup::ShowReward(std::ceil(pps * SHARE_REWARD_SECONDS * share), true);
    return;
  }
  UISimplePopup::CreatePopupWithParam("UI_POPUP/SHARE_PLATFORM_TITLE", "UI_POPUP/SHARE_PLATFORM_BODY", "PLATFORM",
                                      std::string(EnumName(type)));
}
