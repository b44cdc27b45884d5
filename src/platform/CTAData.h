/*
 * Holds one call to action's progress and snooze state, and lists the fields an archive carries
 * for it. A fresh record is neither completed nor snoozing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The saved state of calls to action.

/// A call to action.
ENUM(ConditionalCTA, int32_t, SocialTwitter, SocialInstagram, SocialFacebook, SocialDiscord, SocialReddit, InviteFriend,
     SocialLarkspin, InviteFriendsPickaxe, SpecialOfferNew, SocialBrewdash, SocialFusewright, SocialFusewrightPreReg,
     EmailLink, SocialFusewrightWishlist, SocialFusewrightSteamReview, SocialVantorksWishlist, RududozeGiveaway)

/// The state of one call to action.
struct ConditionalCTAData {
  ConditionalCTA ctaType = ConditionalCTA::SocialTwitter;
  bool completed = false;
  bool snoozing = false;
  int32_t lastSnoozeDayOfTheYear = 0;
  int32_t currentSnoozeMapIndex = 0;

  // The keys are literals, separate from the member names: renaming a member leaves the saved form
  // alone, while changing a key breaks the match with data already saved.
  void Describe(Archive& archive) {
    archive("ctaType", ctaType);
    archive("completed", completed);
    archive("snoozing", snoozing);
    archive("lastSnoozeDayOfTheYear", lastSnoozeDayOfTheYear);
    archive("currentSnoozeMapIndex", currentSnoozeMapIndex);
  }
};
