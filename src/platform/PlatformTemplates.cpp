/*
 * Ties each popup's screen name, prefixed with the shared prefab folder, to the function that
 * builds it. The paths use the popups' own `ScreenName` constants, so renaming a screen there
 * carries through to its registration here.
 */
#include "platform/PlatformTemplates.h"

#include "engine/scene/Resources.h"
#include "platform/notifications/UIPushNotifPopup.h"
#include "platform/rating/UIRatePopup.h"
#include "platform/social/UIDiscordLinkPopup.h"
#include "platform/social/UIFriendInvitePickaxePopup.h"
#include "ui/UIScreenManager.h"

void RegisterPlatformTemplates() {
  const std::string& folder = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(folder + UIRatePopup::ScreenName, BuildRatePopup);
  Resources::RegisterTemplate(folder + UIFriendInvitePickaxePopup::ScreenName, BuildFriendInvitePickaxePopup);
  Resources::RegisterTemplate(folder + UIDiscordLinkPopup::ScreenName, BuildDiscordLinkPopup);
  Resources::RegisterTemplate(folder + UIPushNotifPopup::ScreenName, BuildPushNotifPopup);
}
