#pragma once

#include <string>

/// Invitations and posts about the game, through the phone's share sheet and the social network's post composer.
namespace SocialInvitesController {
/// Opens the share sheet with an invitation: the game's web page as the message. Reports nothing back.
void ShowFriendInvite();
}  // namespace SocialInvitesController

namespace SocialEvent {
/// "I have mined 12.3 K picks, ..." with the lifetime picks and the active pickaxe.
std::string shareCaption();
/// Below 1 "0"; up to 9999 whole; then one decimal (halves to even) and " K", " Mil", " Bil" or " Tril".
std::string TruncateDoubleForShare(double number);
/// Opens the post composer with the caption.
void TwitterShare();
}  // namespace SocialEvent
