/*
 * Presents a runic reward on its own screen, waits for the number to count up, then collects it
 * and looks for the grains flying to the counter. The inventory pop and its runic target are set
 * up between the two halves, before the collect button is clicked, because the grains are created
 * under the pop.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/LegacyGUI.h"

namespace {

TEST(RunicRewardAnimation, RunicDustGivenOutrightIsCountedUpOnItsOwnScreenAndCollectedIntoTheRunicCounter) {
  PrepareScreens();
  RegisterEconomyTemplates();
  TemporaryDataDirectory folder;
  UIScreenManager::Instance();
  // A reward of 0 opens no screen at all.
  UIRunicRewardAnimation::Present(0);
  Frames::Step();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen("UIRunicRewardAnimation"), nullptr);

  UIRunicRewardAnimation::Present(25);
  // Long enough for the count to arrive at the full 25; a label read earlier could show a smaller
  // number.
  Frames::RunFor(1.5);
  UIScreen* screen = UIScreenManager::Instance()->GetActiveScreen("UIRunicRewardAnimation");
  ASSERT_NE(screen, nullptr);
  bool counted = false;
  for (const Label* label : screen->Object().GetComponentsInChildren<Label>())
    counted = counted || label->Text() == "25";
  EXPECT_TRUE(counted);

  // Collecting sends the dust into the runic counter through the inventory pop.
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  Frames::Step();
  GameObject& hud = kit::MakeCanvas("Hud");
  GameObject& counter = kit::MakePart(hud, "RunicText");
  RectOf(counter).Place(Vec2(1), Vec2(60), Vec2(-40));
  counter.AddComponent<kit::Counter>().name = kit::Counter::Runic;
  // Gives the pop a place to send runic grains, here the counter built just above.
  ResourceManager::inventoryPop->tweenPopLocations[InventoryPop::BUTTONINDEX_RUNIC] = RectOf(counter);
  GameObject* collect = nullptr;
  for (Button* button : screen->Object().GetComponentsInChildren<Button>()) {
    // The screen may hold other buttons, so the one wanted is picked by its object's name.
    if (button->Object().Name() == "CollectRunic") collect = &button->Object();
  }
  ASSERT_NE(collect, nullptr);
  collect->GetComponent<Button>()->OnClick();
  Frames::Step();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen("UIRunicRewardAnimation"), nullptr);
  // Grains are recognised by the start of their name, and at least three are asked for rather than
  // an exact number.
  int grains = 0;
  for (const Image* image : ResourceManager::inventoryPop->Object().GetComponentsInChildren<Image>()) {
    if (image->Object().Name().starts_with("InventoryPopPicture")) ++grains;
  }
  EXPECT_GE(grains, 3) << "a handful of grains is on its way";
}

}  // namespace
