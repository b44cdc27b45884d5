#include "economy/currencies/ui/UIRunicRewardAnimation.h"

#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "engine/canvas/Label.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"

namespace {

TEST(RunicRewardAnimation, RunicDustGivenOutrightIsCountedUpOnItsOwnScreen) {
  PrepareScreens();
  RegisterEconomyTemplates();
  TemporaryDataDirectory folder;
  UIScreenManager::Instance();
  UIRunicRewardAnimation::Present(0);
  Frames::Step();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen("UIRunicRewardAnimation"), nullptr);

  UIRunicRewardAnimation::Present(25);
  Frames::RunFor(1.5);
  UIScreen* screen = UIScreenManager::Instance()->GetActiveScreen("UIRunicRewardAnimation");
  ASSERT_NE(screen, nullptr);
  bool counted = false;
  for (const Label* label : screen->Object().GetComponentsInChildren<Label>())
    counted = counted || label->Text() == "25";
  EXPECT_TRUE(counted);
}

}  // namespace
