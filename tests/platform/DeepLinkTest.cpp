/*
 * Checks that a link carrying the current day's key unlocks one pickaxe. Links reach the game in
 * three ways: a direct call to the controller, a launch link set before the game starts, and a
 * link handed over through the data folder. Each test builds its own game and reads the outcome
 * from the pickaxe's locked state.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "platform/DeepLinkController.h"
#include "services/phone/DeepLinks.h"
#include "tests/support/MainGame.h"

namespace {

constexpr double ONE_DAY = 86400;

PickaxeData& Fusewright() { return *PickaxeControllerData::Instance()->fusewrightPickaxe.Get(); }

std::string LinkWith(const std::string& key) { return DeepLinkController::Scheme + "fusewright?" + key; }

TEST(DeepLink, OnlyTheFusewrightLinkWithTodaysKeyUnlocksItsPickaxe) {
  MainGame game;
  DeepLinkController& links = *DeepLinkController::Instance();
  ASSERT_TRUE(Fusewright().IsLocked());
  const std::string today = DeepLinkController::GetDeeplinkKey();
  ASSERT_EQ(today.size(), 32u);
  const std::string yesterday = DeepLinkController::DeeplinkKeyFor(Clock::Utc() - ONE_DAY);
  // The refused links go first: nothing here locks the pickaxe again, so after one accepted link
  // the locked check would fail.
  for (const std::string& ignored : {
           std::string(""),
           DeepLinkController::Scheme,
           DeepLinkController::Scheme + "fusewright",
           LinkWith(yesterday),
           DeepLinkController::Scheme + "fusewrite?" + today,
           // Our scheme inside a link of another one.
           "evil://" + LinkWith(today),
           "https://example.org/" + LinkWith(today),
           // Another scheme of our scheme's length, with ours further on: cut by length it would read as ours.
           "othergameapp123://fusewright?" + today + "?" + DeepLinkController::Scheme,
       }) {
    links.OnDeepLinkURL(ignored);
    EXPECT_TRUE(Fusewright().IsLocked()) << ignored;
  }
  links.OnDeepLinkURL(LinkWith(today) + "?trailing");
  EXPECT_FALSE(Fusewright().IsLocked()) << "a second question mark ends the key";
  links.OnDeepLinkURL(LinkWith(today));
  EXPECT_FALSE(Fusewright().IsLocked()) << "the same link again changes nothing";
}

TEST(DeepLink, TheLinkTheGameWasOpenedWithUnlocksAtStart) {
  // The key depends on the day, so the clock is set before the key is asked for.
  Frames::UseVirtualClock();
  // Must be in place before the game is built, because its start is what acts on the link.
  DeepLinks::SetLaunchLink(LinkWith(DeepLinkController::GetDeeplinkKey()));
  MainGame game;
  EXPECT_EQ(DeepLinkController::Instance()->DeepLinkURL(), LinkWith(DeepLinkController::GetDeeplinkKey()));
  EXPECT_FALSE(Fusewright().IsLocked());
  EXPECT_FALSE(DeepLinks::LaunchLink()) << "taken once, so that a reload does not act on it again";
}

TEST(DeepLink, ALinkHandedToTheRunningCopyIsTakenWithinASecondAndOnlyOnce) {
  MainGame game;
  // Both links wait together: the foreign one must not keep the second from being taken.
  ASSERT_TRUE(DeepLinks::HandToRunningCopy(Paths::DataDirectory(), "https://example.org/"));
  ASSERT_TRUE(DeepLinks::HandToRunningCopy(Paths::DataDirectory(), LinkWith(DeepLinkController::GetDeeplinkKey())));
  // One character over the limit is refused at the handover.
  EXPECT_FALSE(DeepLinks::HandToRunningCopy(Paths::DataDirectory(), std::string(DeepLinks::MaxLength + 1, 'a')));
  Frames::RunFor(1.5);
  EXPECT_FALSE(Fusewright().IsLocked());
  EXPECT_TRUE(DeepLinks::TakeHandedLinks(Paths::DataDirectory()).empty());
}

}  // namespace
