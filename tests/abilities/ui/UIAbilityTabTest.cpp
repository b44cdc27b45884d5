#include <gtest/gtest.h>

#include "abilities/ui/AbilityStatLine.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityCooldownView.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "abilities/ui/UIAbilityTab.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "tests/abilities/ui/AbilityScreenFixture.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"

namespace {

class UIAbilityTabTest : public AbilityScreenFixture {
 protected:
  /// The hero menu on its ability tab, with the drill and the luck potion unlocked.
  UIAbilityTab& OpenTab() {
    BuildBar();
    drill = &Unlocked(Config().drillAbility);
    potion = &Unlocked(Config().luckPotionAbility);
    UIScreenManager::Instance()->Show("PlayerEquipMenu");
    Frames::Run(3);
    return *GameObject::FindAnywhere("AbilityTab")->GetComponent<UIAbilityTab>();
  }

  UIAbilityButtonv3& ListButton(const Ability& ability) {
    return *GameObject::FindAnywhere("Ability-" + ability.Entity().id)->GetComponent<UIAbilityButtonv3>();
  }
  static UIAbilityButtonv3& SlotButton(UIAbilityTab& tab, const std::string& slot) {
    return *tab.EquippedButtons().at(slot);
  }

  /// Taps the list button of `ability`, presses Equip in its info popup and taps the slot.
  static void EquipThroughTab(UIAbilityTab& tab, UIAbilityButtonv3& chosen, const std::string& slot) {
    chosen.OnButtonClick();
    auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIAbilityInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnUseButton();
    ASSERT_EQ(tab.state(), UIAbilityTab::AbilityTabState::Replacing);
    SlotButton(tab, slot).OnButtonClick();
  }

  Ability* drill = nullptr;
  Ability* potion = nullptr;
};

TEST_F(UIAbilityTabTest, EquipsIntoAnEmptySlotAndHidesTheChosenListButton) {
  UIAbilityTab& tab = OpenTab();
  UIAbilityButtonv3& drillButton = ListButton(*drill);
  EquipThroughTab(tab, drillButton, "abilityslot1");
  EXPECT_EQ(Slot("abilityslot1").abilityEquipped.Get(), drill);
  EXPECT_EQ(tab.state(), UIAbilityTab::AbilityTabState::Normal);
  EXPECT_FALSE(drillButton.Object().ActiveSelf());
  EXPECT_EQ(SlotButton(tab, "abilityslot1").targetAbility(), drill);
}

TEST_F(UIAbilityTabTest, WithoutTheSwapSkillABusySlotOrACoolingChoiceIsRefused) {
  UIAbilityTab& tab = OpenTab();
  AbilityController::Instance()->EquipAbility(drill, nullptr, "abilityslot1");
  AbilityController::Instance()->ActivateAbility(potion, false, false);
  tab.SetState(UIAbilityTab::AbilityTabState::Start);
  // The potion cools down after its run; the drill sits ready in the slot.
  potion->SetCoolDown(30);
  EquipThroughTab(tab, ListButton(*potion), "abilityslot1");
  EXPECT_EQ(Slot("abilityslot1").abilityEquipped.Get(), drill);
  EXPECT_EQ(tab.state(), UIAbilityTab::AbilityTabState::Normal);
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), UISimplePopup::DefaultScreen);

  // Into an empty slot the cooldown does not matter.
  UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()->OnOkayButton();
  Frames::Run(30);
  EquipThroughTab(tab, ListButton(*potion), "abilityslot2");
  EXPECT_EQ(Slot("abilityslot2").abilityEquipped.Get(), potion);
}

// A locked ability in the collection shows its padlock on its picture, not over its name: the longest names take two
// lines, and the name is what tells the player what the lock keeps.
TEST_F(UIAbilityTabTest, ALockedAbilitysPadlockLiesOnItsPictureAndLeavesItsNameReadable) {
  OpenTab();
  const auto screen = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  for (const auto* locked : {&Config().tntAbility, &Config().critChancePotionAbility}) {
    UIAbilityButtonv3& button = ListButton(Get(*locked));
    ASSERT_TRUE(button.lockRoot && button.lockRoot->ActiveInHierarchy()) << locked->Id();
    const Rect lock = screen(*button.lockRoot), picture = screen(button.icon->Object());
    const Rect name = screen(button.nameText->Object());
    EXPECT_TRUE(lock.Intersection(name).IsEmpty()) << locked->Id();
    EXPECT_EQ(lock.Intersection(picture), lock) << locked->Id() << ": within the picture";
  }
}

// The clock of an ability that runs or cools down takes the place of its count of cards at the foot of its picture,
// on a strip that hides the count; the caption of the cooldown stands over the picture above it, and the discs keep to
// the picture, so that the name under it reads whole. In the collection and in the equipped slots alike: the clock once
// lay over its caption, both over the count, under a disc that dimmed the name.
TEST_F(UIAbilityTabTest, AnAbilitysClockTakesThePlaceOfItsCountOfCardsAndLeavesItsNameWhole) {
  UIAbilityTab& tab = OpenTab();
  EquipThroughTab(tab, ListButton(*drill), "abilityslot1");
  Frames::Run(2);
  const auto screen = [](GameObject& object) {
    const auto corners = RectOf(object).WorldCorners();
    return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  };
  const auto area = [](const Rect& rect) { return rect.IsEmpty() ? 0.0f : rect.width * rect.height; };
  for (UIAbilityButtonv3* button : {&ListButton(*potion), &SlotButton(tab, "abilityslot1")}) {
    ASSERT_TRUE(button->fillRoot && button->fillRoot->ActiveInHierarchy());
    UIAbilityCooldownView& view = *button->cooldownView;
    const auto* countFade = button->fillRoot->GetComponent<CanvasGroup>();
    ASSERT_NE(countFade, nullptr);
    for (const AbilityState state : {AbilityState::OnCoolDown, AbilityState::InUse}) {
      view.UpdateView(state, true);
      EXPECT_EQ(countFade->Alpha(), 0) << "the count gives way to the clock: " << EnumName(state);
    }
    view.UpdateView(AbilityState::Ready, true);
    EXPECT_EQ(countFade->Alpha(), 1) << "and is back once the ability is ready";
    view.cooldownRoot->SetActive(true);
    view.inUseRoot->SetActive(true);
    Canvases::UpdateLayout();
    const Rect count = screen(*button->fillRoot), name = screen(button->nameText->Object());
    const Rect picture = screen(button->icon->Object());
    for (const Label* clock : {view.cooldownText.Get(), view.cooldownTextBigDigit.Get(), view.durationText.Get()}) {
      SCOPED_TRACE(clock->Object().Name());
      const Rect shown = screen(clock->Object());
      EXPECT_NEAR(area(shown.Intersection(count)), area(count), 1) << "in the count's place, over all of it";
      EXPECT_TRUE(shown.Intersection(name).IsEmpty());
    }
    GameObject* caption = view.cooldownRoot->Find("ReadyIn");
    ASSERT_NE(caption, nullptr);
    const Rect said = screen(*caption);
    EXPECT_TRUE(said.Intersection(count).IsEmpty()) << "the caption clear of the clock";
    EXPECT_TRUE(said.Intersection(name).IsEmpty()) << "and of the name";
    EXPECT_GT(said.height, 0);
    for (GameObject* state : {view.cooldownRoot.Get(), view.inUseRoot.Get()}) {
      for (const char* disc : {"Shade", "Circle"}) {
        if (GameObject* shown = state->Find(disc)) {
          EXPECT_NEAR(area(screen(*shown).Intersection(picture)), area(screen(*shown)), 1) << disc << " on the picture";
        }
      }
    }
  }
}

TEST_F(UIAbilityTabTest, ShardProgressReadsOwnedOverNeededInTheReadyColourOnceEnough) {
  UIAbilityTab& tab = OpenTab();
  UIAbilityButtonv3& button = ListButton(*drill);
  const int needed = drill->NextLevelQuantityCost;
  ASSERT_GT(needed, 1);
  drill->SetQuantity(needed - 1);
  button.UpdateView();
  EXPECT_EQ(button.fillbarImage->barImage->GetTone(), Tone::Picks);
  EXPECT_FLOAT_EQ(button.fillbarImage->barImage->Value(), static_cast<float>(needed - 1) / static_cast<float>(needed));
  drill->SetQuantity(needed + 2);
  button.UpdateView();
  EXPECT_EQ(button.fillbarImage->barImage->GetTone(), Tone::Go);
  static_cast<void>(tab);
}

// The price of the next level stands beside its caption, not alone over the Equip button.
TEST_F(UIAbilityTabTest, TheInfoPopupsPriceSaysWhatItPays) {
  OpenTab();
  ListButton(*drill).OnButtonClick();
  Frames::Run(2);
  const GameObject* price = GameObject::FindAnywhere("UpgradePrice");
  ASSERT_NE(price, nullptr);
  std::vector<std::string> texts;
  for (const Label* label : price->GetComponentsInChildren<Label>()) texts.push_back(label->Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"Next level costs", "260 picks"}));
}

TEST_F(UIAbilityTabTest, OnlyEverySixthRefusedTapExplainsItself) {
  OpenTab();
  UIAbilityButtonv3::s_errorCount = 0;
  UIAbilityButtonv3& button = ListButton(*drill);
  for (int tap = 0; tap < 5; ++tap) button.OnErrorClick();
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreenName(), UISimplePopup::DefaultScreen);
  button.OnErrorClick();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreenName(), UISimplePopup::DefaultScreen);
}

TEST_F(UIAbilityTabTest, LockedAbilitiesComeAfterUnlockedOnesOfTheSameOrder) {
  UIAbilityTab& tab = OpenTab();
  bool lockedSeen = false;
  int lastOrder = INT32_MIN;
  for (const auto& button : tab.ScrollviewButtons()) {
    const Ability* ability = button->targetAbility();
    if (!button->Object().ActiveSelf() || !ability) continue;
    if (ability->Entity().sortOrder != lastOrder) lockedSeen = false;
    EXPECT_GE(ability->Entity().sortOrder, lastOrder);
    EXPECT_FALSE(lockedSeen && ability->IsUnlocked()) << ability->Entity().id;
    lockedSeen = lockedSeen || !ability->IsUnlocked();
    lastOrder = ability->Entity().sortOrder;
  }
}

TEST(AbilityStatLineTest, RoundsHalvesToEvenAndShowsTheGainOnlyWhenItCanBeBought) {
  struct Case {
    AbilityStatType type;
    float current, next;
    bool canUpgrade, percent;
    std::string text;
  };
  const Case cases[] = {
      {AbilityStatType::Duration, 2.5f, 2.5f, false, false, "2s"},
      {AbilityStatType::Duration, 3.5f, 4.4f, true, false, "4s"},
      {AbilityStatType::CritPercent, 25, 30, true, true, "25% <color=#00D000>+5%</color>"},
      {AbilityStatType::CritPercent, 25, 30, false, true, "25%"},
      {AbilityStatType::Luck, INFINITY, 0, false, false, "Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AbilityStatLine::ValueText(c.type, c.current, c.next, c.canUpgrade, c.percent, false), c.text);
  }
  EXPECT_EQ(AbilityStatLine::ValueText(AbilityStatType::Luck, 12, 0, false, false, true),
            "<color=#8DC1FFFF>12</color>");
}

}  // namespace
