#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/data/Enum.h"

/// Invitations and posts about the game, through the phone's share sheet and the social network's post composer.
namespace SocialInvitesController {
/// Opens the share sheet with an invitation: the game's web page as the message, and says it is on the clipboard.
/// Reports nothing back.
void ShowFriendInvite();
}  // namespace SocialInvitesController

namespace SocialEvent {
/// What was shared, as a finished share reports it.
ENUM(shareType, int32_t, Twitter, SnowMonz, Other)

/// "I have mined 12.3 K picks, ..." with the lifetime picks and the active pickaxe.
std::string shareCaption();
/// Below 1 "0"; up to 9999 whole; then one decimal (halves to even) and " K", " Mil", " Bil" or " Tril".
std::string TruncateDoubleForShare(double number);
/// Opens the post composer with the caption; the post counts as the day's share.
void TwitterShare();
/// Shares a picture file through the share sheet; nothing when there is no such file. True once it went.
bool ShareImage(const std::filesystem::path& picture, const std::string& subject, const std::string& body);
/// Draws the screen as it is, keeps it in the data folder as "yyyy-MM-dd-HHmmss.png" and shares it with the short
/// store link; once it went, the share is reported as `type`. Nothing without a screen to draw on, or within half a
/// second of the last one. Only the newest `KeptScreenshots` shared pictures stay in the folder.
void ShareScreenshot(const std::string& subject, shareType type);
/// The day's share reward is still to be had: the last rewarded share was on another day of the year.
bool shareRewardAvailable();
/// A share went: the day's first post or VorOre pays picks, about two hours of income; a later one, or a share of
/// another kind, gets a word of thanks.
void shareCallBackSuccess(shareType type);
inline constexpr size_t KeptScreenshots = 5;
/// Deletes the shared pictures of `folder` but the newest `kept`, by their names; other files stay.
void RemoveOldScreenshots(const std::filesystem::path& folder, size_t kept);
}  // namespace SocialEvent
