/*
 * Plays the block discovery and block randomizer abilities through a running game, from activation
 * to the block that ends up in the wall. A test unlocks the ability and activates it through the
 * controller, steps a frame so that its popup can be looked up by screen name, then compares three
 * places that have to agree: the ability's own fields, the popup, and the current block with the
 * stack behind it. The wall takes the chosen block a little after the choice, so frames are run
 * before it is read. The last two tests need no popup and check the weighted draw and the list of
 * blocks the roulette can show.
 */
#include <gtest/gtest.h>

#include <set>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/BlockDiscovery.h"
#include "abilities/ui/UIBlockDiscoveryPopup.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/RectTransform.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "save/SaveSystem.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/MainGame.h"
#include "tests/support/Screens.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Parts.h"

namespace {

/// Every tutorial done as the save loads, so that no tutorial's tap area stands over the popups.
struct PastTheTutorials {
  // `finish` is a member with its own initialiser, so it is ready before this body runs. The event
  // outlives the object, which is why the destructor has to take the handler off again.
  PastTheTutorials() { SaveSystem::OnLoadCompleted += finish; }
  ~PastTheTutorials() { SaveSystem::OnLoadCompleted -= finish; }
  // Kept as a member so that the very same callback goes into `+=` and later into `-=`; a second
  // lambda written out in the destructor would be a different callback.
  const Callback<> finish = Callback<>::Unowned([] {
    for (const ContentRef<TutorialEntity>& tutorial : TutorialManagerData::Instance()->tutorialEntities) {
      // A reference that resolves to nothing is passed over.
      if (const TutorialEntity* entity = tutorial.Get()) entity->SetAsUnlock();
    }
  });
};

class BlockDiscoveryTest : public testing::Test {
 protected:
  template <class T>
  static T& Unlocked(const ContentRef<AbilityEntity>& entity) {
    auto* ability = dynamic_cast<T*>(AbilityController::Instance()->GetAbilityForEntity(entity.Get()));
    EXPECT_TRUE(ability);
    ability->UnlockAbility();
    return *ability;
  }
  static const Block& Current() { return *BiomeController::CurrentBiome()->currentBlock; }
  /// The references to `block` waiting on the stack of coming blocks.
  static int64_t Waiting(const Block& block) {
    // Compares addresses, not block data: the extra copies are further pointers to one Block, so
    // another Block object of the same kind is not counted.
    return std::ranges::count_if(BlockLevelManager::Instance()->BlockStack,
                                 [&block](const BlockPtr& next) { return next.get() == &block; });
  }
  template <class T>
  static T* Popup(const std::string& name) {
    // Null when no such screen is active, so the tests also use this as their check for whether
    // the popup is open.
    UIScreen* screen = UIScreenManager::Instance()->GetActiveScreen(name);
    return screen ? screen->Object().GetComponent<T>() : nullptr;
  }
  static void TapOn(std::string_view name) {
    const CanvasQuery::TapPoint found = CanvasQuery::Locate(name);
    // A failed ASSERT leaves just this helper, and the calling test runs on. The caller therefore
    // has to check for itself that the tap had its effect.
    ASSERT_EQ(found.problem, "");
    CanvasFixture::Tap(found.point);
  }

  // Has to stay above `game`: members are built in order of declaration, so the handler is
  // subscribed before the game starts up, and it is removed after the game has been torn down.
  PastTheTutorials pastTheTutorials;
  MainGame game;
};

TEST_F(BlockDiscoveryTest, TheTappedChoiceComesStrongWithItsCopiesAndASecondTapChoosesNothing) {
  auto& discovery = Unlocked<BlockDiscoveryAbility>(AbilityManagerData::Instance()->blockDiscoveryAbility);
  AbilityController::Instance()->ActivateAbility(&discovery, false, false);
  Frames::Step();
  auto* popup = Popup<UIBlockDiscoveryPopup>(UIBlockDiscoveryPopup::ScreenName);
  ASSERT_TRUE(popup);
  // A copy, so the later comparisons hold to what was offered at the start, whatever the ability
  // does with its list after the choice.
  const std::vector<const BlockData*> offered = discovery.RandomChosenBlocks;
  // Stops the test here on an empty offer, because `front()` and `back()` are called on the list
  // further down.
  ASSERT_FALSE(offered.empty());
  EXPECT_LE(offered.size(), 3U);
  // A set drops duplicates, so the sizes match exactly when the blocks differ: three offers with
  // one repeated would give 2 against 3.
  EXPECT_EQ(std::set(offered.begin(), offered.end()).size(), offered.size()) << "no block offered twice";
  const BlockData* runic = BlockManagerData::Instance()->Runic.Get();
  for (const BlockData* block : offered) {
    EXPECT_NE(block, runic);
    EXPECT_FALSE(block->IsSeasonal);
  }

  PressBack();
  ASSERT_TRUE(Popup<UIBlockDiscoveryPopup>(UIBlockDiscoveryPopup::ScreenName)) << "the back key leaves it open";
  Frames::RunFor(1);
  // The choices come in under a shower of confetti over the whole popup.
  GameObject* confetti = popup->Object().Find("Confetti");
  ASSERT_TRUE(confetti);
  const auto shower = RectOf(*confetti).WorldCorners(), window = RectOf(popup->Object()).WorldCorners();
  for (int corner : {0, 2}) {
    EXPECT_NEAR(shower[corner].x, window[corner].x, 0.5f);
    EXPECT_NEAR(shower[corner].y, window[corner].y, 0.5f);
  }
  TapOn("DiscoveryChoice1");
  // The tap marks the popup finished at once, while its object is still there. That leaves a
  // moment in which a second choice can be tried.
  ASSERT_TRUE(popup->m_finished);
  // Called directly, since this is about the popup's own refusal of a second choice. The last
  // offer differs from the first whenever more than one block was offered, so a choice that got
  // through would show in the wall.
  popup->SelectBlock(offered.back());
  Frames::RunFor(0.5);
  EXPECT_FALSE(Popup<UIBlockDiscoveryPopup>(UIBlockDiscoveryPopup::ScreenName));
  EXPECT_EQ(Current().blockData, offered.front()) << "the first choice holds";
  // The chosen block comes with six times the pickaxe's greatest damage as health; a greatest
  // damage of 10 would give 60.
  EXPECT_DOUBLE_EQ(Current().BlockCurrentHealth, PickaxeController::GetMaxDamage() * 6);
  // The copy in the wall is not on the stack, so with two extra copies the player digs the block
  // three times: once now and twice from the stack.
  EXPECT_EQ(Waiting(Current()), discovery.additionalBlocks);
  EXPECT_EQ(discovery.additionalBlocks, 2) << "the first level's extra copies";
}

TEST_F(BlockDiscoveryTest, AChoiceWithNoExtraCopiesStillTakesTheWall) {
  auto& discovery = Unlocked<BlockDiscoveryAbility>(AbilityManagerData::Instance()->blockDiscoveryAbility);
  // Overrides the level's value after the unlock, to reach the case where nothing is pushed for
  // later and the current block still has to change.
  discovery.additionalBlocks = 0;
  // Without this the final check could pass on a wall that happened to show clay from the start.
  ASSERT_NE(Current().blockData, BlockManagerData::Instance()->clay.Get());
  // Enters behind the popup, with the block already chosen.
  discovery.StartEffectForBlock(*BlockManagerData::Instance()->clay.Get());
  Frames::RunFor(0.5);
  EXPECT_EQ(Current().blockData, BlockManagerData::Instance()->clay.Get());
  EXPECT_EQ(Waiting(Current()), 0);
}

TEST_F(BlockDiscoveryTest, TheRouletteStopsOnTheDrawnBlockWhichThenTakesTheWall) {
  auto& randomizer = Unlocked<BlockRandomizerAbility>(AbilityManagerData::Instance()->blockRandomizerAbility);
  AbilityController::Instance()->ActivateAbility(&randomizer, false, false);
  Frames::Step();
  auto* roulette = Popup<UIBlockRoullettePopup>(UIBlockRoullettePopup::ScreenName);
  ASSERT_TRUE(roulette);
  // The block is drawn on activation, before the pictures run. The roulette is handed the result
  // and has no draw of its own, so both sides can be compared right away.
  ASSERT_TRUE(randomizer.randomizedBlock);
  EXPECT_EQ(roulette->finalBlock, randomizer.randomizedBlock);
  PressBack();
  EXPECT_TRUE(Popup<UIBlockRoullettePopup>(UIBlockRoullettePopup::ScreenName)) << "nothing closes it early";
  // A second's wait, pictures for three seconds and at most one more, then the drawn block stays.
  double waited = 0;
  // The name appears when the roulette stops, which makes it the signal to wait for. The limit of
  // 8 keeps a roulette that does not stop from hanging the test.
  for (; waited < 8 && !roulette->blockName->Object().ActiveSelf(); waited += 0.1) Frames::RunFor(0.1);
  // The lower bound is the second's wait plus the three seconds of pictures: 1 + 3 = 4.
  EXPECT_GT(waited, 4);
  EXPECT_LT(waited, 6.2) << "one more picture may follow once the three seconds are up";
  ASSERT_TRUE(Popup<UIBlockRoullettePopup>(UIBlockRoullettePopup::ScreenName));
  int completions = 0;
  // Subscribed while the popup is still up, as it completes when it closes. The callback writes to
  // a local, and the popup is gone before that local is.
  roulette->OnPopupComplete += Callback<>::Unowned([&completions] { ++completions; });
  for (waited = 0; waited < 4 && Popup<UIBlockRoullettePopup>(UIBlockRoullettePopup::ScreenName); waited += 0.1) {
    Frames::RunFor(0.1);
  }
  EXPECT_FALSE(Popup<UIBlockRoullettePopup>(UIBlockRoullettePopup::ScreenName));
  Frames::RunFor(0.5);
  // A counter and not a flag, so that completing twice would fail as well.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Current().blockData, randomizer.randomizedBlock);
  EXPECT_EQ(Waiting(Current()), randomizer.AdditionalBlocks);
}

TEST_F(BlockDiscoveryTest, CandidatesComeOnceAndADrawOverNoWeightDrawsNothing) {
  BlockCandidates candidates;
  candidates.Collect(false, true);
  ASSERT_FALSE(candidates.BlockCollection.empty());
  int64_t weight = 0;
  for (const auto& [data, block] : candidates.BlockCollection) weight += block->BlockCurrentWeight;
  // The total is stored apart from the blocks, so it has to match the sum of their weights after
  // collecting.
  EXPECT_EQ(candidates.totalWeight, weight);
  EXPECT_TRUE(candidates.Draw());

  // Blocks of no weight at all: nothing to draw, and no endless walk.
  for (auto& [data, block] : candidates.BlockCollection) {
    block->BlockCurrentWeight = 0;
  }
  // Setting the weights to zero does not touch this stored total, so it is cleared by hand to keep
  // the two in agreement.
  candidates.totalWeight = 0;
  EXPECT_EQ(candidates.Draw(), nullptr);
}

TEST_F(BlockDiscoveryTest, TheRouletteShowsEveryBlockOfTheBiomesOnceAndNoRunicDust) {
  const std::vector<const BlockData*> blocks = BlockLevelManager::GetValidBlocksThatCanAppearInABiome();
  ASSERT_FALSE(blocks.empty());
  // A block found in several biomes has to be listed once.
  EXPECT_EQ(std::set(blocks.begin(), blocks.end()).size(), blocks.size());
  EXPECT_EQ(std::ranges::find(blocks, BlockManagerData::Instance()->Runic.Get()), blocks.end());
  // A block that must be there shows that the list is not merely too short to contain the runic
  // one.
  EXPECT_NE(std::ranges::find(blocks, BlockManagerData::Instance()->dirt.Get()), blocks.end());
}

}  // namespace
