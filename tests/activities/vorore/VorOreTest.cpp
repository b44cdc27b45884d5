/*
 * Drives Papa Dovuz's block-building feature through a running game, from the score of a single
 * block up to the picker, the reveal scene, its chest and the advert offer. Rule tests call the
 * scoring, tier, special combination and build functions directly, while screen tests push picks
 * into the shared pick list and run frames so that the screens react. Both kinds read their
 * results back from the save data, the records and the live screens. Badges and picks must be in
 * place before a build, and frames must run before a screen shows the new state. Much of this
 * state sits in singletons and static flags, so the fixture resets the parts that would change a
 * later build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "activities/vorore/VorOreBuild.h"
#include "activities/vorore/VororeData.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "economy/ads/AdsController.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/World.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "presentation/helpers/ColorHelpers.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Stack.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

// Throws on an unknown id, so a misspelt block fails its test with the id in the message instead
// of dereferencing null. The reference is to the registered entity and not to a copy, which is why
// its address can go into the pick list.
const BlockData& Block(const std::string& id) {
  const BlockData* block = FEntityManager::Get<BlockData>(id);
  if (!block) throw std::runtime_error("no block " + id);
  return *block;
}

// Looks the block up with find, because operator[] would add an empty entry to the save just by
// asking. A block with no entry counts as 0.
int64_t Held(const std::string& id) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

// Adds to what is already held instead of replacing it: 9 badges and then 1 more make 10. The
// entry is created on first use, so its id has to be filled in here as well.
void Give(const std::string& id, int64_t amount) {
  auto& entry = SaveData::Instance().blockSaveDatas[id];
  entry.id = id;
  entry.amount = entry.amount + amount;
}

// Scores a block as it counts on top of the given base. With isBase set it is scored as the base
// itself, so Score("diamond", "diamond") is a diamond used as middle or head, and adding true
// makes it the bottom one.
int32_t Score(const std::string& block, const std::string& base, bool isBase = false) {
  return VororeData::GetScoreForBlock(Block(block), Block(base), isBase);
}

float Legendary() { return VororeData::Instance()->Threshold(VorOreRarity::Legendary); }

// GoogleTest builds a new fixture for each test, so every test gets its own MainGame, already
// constructed when SetUp runs.
class VorOreTest : public testing::Test {
 protected:
  void SetUp() override {
    Terms::LoadFolder(Paths::Asset("data/text"));
    // An unlocked special is not made a second time, and a running wait keeps the picker shut, so
    // both must be cleared for a build to give the expected result. The advert flag is static and
    // would otherwise carry its value over from an earlier test.
    SaveData::Instance().vororeUnlocked.clear();
    SaveData::Instance().snowmonVisitTimer = 0;
    VororeDropData::canWatchSnowAd = true;
  }

  /// Picks three blocks in the picker as a player would, base first, and gives the scene that the third pick made.
  SnowMonzAnimation* PickAndBuild(const std::string& base, const std::string& middle, const std::string& head) {
    // The order here is base, middle, head, the reverse of BuildVorOre, which takes the head
    // first. The result is null if no scene is alive after the last frames, so callers check it
    // before use.
    UIScreenManager::Instance()->Show(SnowmonBlockSelect::ScreenName);
    Frames::Run(2);
    auto& picks = GameData::Instance()->snowmonBlockList;
    for (const std::string* id : {&base, &middle, &head}) {
      picks.push_back(&Block(*id));
      // The picker notices a pick during a frame, so it gets frames after each one and moves on a
      // step at a time. The third pick starts the build.
      Frames::Run(2);
    }
    return SnowMonzAnimation::Instance.Get();
  }

  MainGame game;
};

TEST_F(VorOreTest, BlocksScoreByTheirRarityAndTheBasesBiome) {
  // The multiplier is the biome's enum value plus one, so the first biome gives 1 and a biome with
  // value 2 gives 3. With a multiplier of 1 the comparisons below would hold without showing any
  // scaling, hence the assertion.
  const int32_t m = static_cast<int32_t>(Block("diamond").biomeDataAffinity->biomeType) + 1;
  ASSERT_GT(m, 1) << "the fixture needs a base from a later biome";
  // A base from a later biome multiplies every block by its m, and itself by m once more.
  const int32_t plainMiddle = Score("stone", "clay");
  // The scores are whole numbers, so a fraction lost before multiplying grows with m. An unrounded
  // 10.4 with m = 3 gives 31, against 3 * 10 = 30; a tolerance of m covers that.
  EXPECT_NEAR(Score("stone", "diamond"), plainMiddle * m, m) << "the middle takes the base's m";
  EXPECT_NEAR(Score("diamond", "diamond", true), Score("diamond", "diamond") * m, m);
  EXPECT_GT(Score("diamond", "clay"), 5 * Score("stone", "clay")) << "a rare block counts five times over";

  // Toys and the candy score a flat 150 times m; a block of no biome counts as the rarest.
  EXPECT_EQ(Score("toycave", "clay"), 150);
  EXPECT_EQ(Score("toycave", "diamond"), 150 * m);
  EXPECT_EQ(Score("toycave", "toycave", true), 150) << "no bonus for a toy base";
  EXPECT_EQ(Score("fishboot", "clay"), 10);

  // The candy head multiplies the whole score by 20 before the tier is chosen.
  Give("papadovuzbadge", 20);
  for (const char* id : {"toycave", "toyforest", "wintercandy"}) Give(id, 1);
  // Three toys on a base with m = 1 give 3 * 150 = 450. With the candy as head the sum is the same
  // 450, and times 20 it becomes 9000. The legendary threshold therefore has to lie above 450 and
  // at or below 9000 for the tier checks to pass.
  const VorOreBuildResult plain = BuildVorOre(Block("toyforest"), Block("toycave"), Block("toycave"));
  EXPECT_EQ(plain.score, 450);
  const VorOreBuildResult candy = BuildVorOre(Block("wintercandy"), Block("toycave"), Block("toycave"));
  EXPECT_EQ(candy.score, 9000);
  EXPECT_EQ(candy.scoreTier, VorOreRarity::Legendary);
  EXPECT_NE(plain.scoreTier, VorOreRarity::Legendary);
}

TEST_F(VorOreTest, TiersFollowTheFirstThresholdOfEachRarity) {
  VororeData& data = *VororeData::Instance();
  const float rare = data.Threshold(VorOreRarity::Rare), epic = data.Threshold(VorOreRarity::Epic);
  // The cases below need distinct, rising thresholds; if two were equal, one score would be
  // expected to give two tiers.
  ASSERT_TRUE(rare > 0 && epic > rare && Legendary() > epic);
  // A threshold belongs to the tier it opens: the nearest float below the rare one is still Cute,
  // the exact value is Rare. There is no upper end, so 1e30 stays Legendary.
  const std::pair<float, VorOreRarity> cases[] = {
      {0, VorOreRarity::Cute},    {std::nextafter(rare, 0.0f), VorOreRarity::Cute}, {rare, VorOreRarity::Rare},
      {epic, VorOreRarity::Epic}, {Legendary(), VorOreRarity::Legendary},           {1e30f, VorOreRarity::Legendary}};
  for (const auto& [score, tier] : cases) EXPECT_EQ(data.GetRarityForScore(score), tier) << score;
  // A later entry for a rarity already listed does not move its threshold.
  data.tierData.push_back({VorOreRarity::Rare, 1});
  data.Init();
  EXPECT_EQ(data.GetRarityForScore(rare - 1), VorOreRarity::Cute);
  data.tierData.pop_back();
}

TEST_F(VorOreTest, SpecialCombinationsComeOnceEachInTheirOrder) {
  // One row of the table: the blocks from top to bottom, the specials already made, and the
  // special expected, where nullopt means that the build falls back to its score's tier.
  struct Case {
    const char *top, *middle, *base;
    std::vector<VorOreRarity> made;
    std::optional<VorOreRarity> special;
  };
  using R = VorOreRarity;
  const Case cases[] = {
      {"duskstone", "dawnstone", "pearl", {}, R::Pearlscent},
      {"pearl", "dawnstone", "duskstone", {}, std::nullopt},  // the pearl's order matters
      {"duskstone", "dawnstone", "pearl", {R::Pearlscent}, std::nullopt},
      {"stone", "cheese", "bookcursed", {}, R::CheddaringCheesemonger},
      {"stone", "cheese", "bookcursed", {R::CheddaringCheesemonger}, R::AccursedBookkeeper},
      {"gold", "glass", "gravel", {}, R::GOOD},
      {"gold", "glass", "stone", {}, std::nullopt},
      {"toyshiny", "stone", "stone", {}, R::Shiny},
      {"toyrizore", "stone", "stone", {}, R::Ultra},
      {"toylegendary", "stone", "stone", {}, R::Ender},
      {"toydurable", "stone", "stone", {}, R::Strong},
      {"timestone", "static", "stone", {}, R::Gatekeeper},
      {"timestone", "static", "stone", {R::Gatekeeper}, std::nullopt},  // time blocks keep the void away
      {"nullblock", "stone", "stone", {}, R::Void},
      {"nullblock", "stone", "stone", {R::Void}, std::nullopt},
  };
  // The list of specials already made is passed in and not read from the save, so the rows do not
  // affect each other. The row with cheese and the cursed book fits two specials: the cheesemonger
  // comes first, and the bookkeeper once that one is in the list.
  for (const Case& each : cases) {
    EXPECT_EQ(SpecialCombination(Block(each.top), Block(each.middle), Block(each.base), each.made), each.special)
        << each.top << "/" << each.middle << "/" << each.base;
  }
}

TEST_F(VorOreTest, APaidBuildGrantsItsChestOnceAndAnUnpaidOneChangesNothing) {
  SaveData& save = SaveData::Instance();
  for (const char* id : {"cheese", "stone"}) Give(id, 1);
  Give("papadovuzbadge", 9);
  // Kept as a starting value, so the checks below measure the change and do not depend on the
  // record starting at zero.
  const int64_t total = RecordsController::GetIntRecord(Record::VorOreBuildTotal);

  // Nine badges: no badge, record, special or wait is spent, and no chest is rolled or shown.
  const int32_t shownBefore = GameBalance::ChestDef().numGenereatedItems();
  SnowMonzAnimation* scene = PickAndBuild("stone", "cheese", "stone");
  Frames::Run(3);
  EXPECT_EQ(Held("papadovuzbadge"), 9);
  EXPECT_TRUE(save.vororeUnlocked.empty()) << "the one-time VorOre is still to be made";
  EXPECT_EQ(RecordsController::GetIntRecord(Record::VorOreBuildTotal), total);
  EXPECT_EQ(save.snowmonVisitTimer, 0);
  EXPECT_EQ(GameBalance::ChestDef().numGenereatedItems(), shownBefore);
  // The pointer is compared with null and not dereferenced, as the scene is expected to be gone
  // after these frames.
  EXPECT_FALSE(SnowMonzAnimation::Instance) << "the scene left: " << (scene != nullptr);
  EXPECT_TRUE(World::Get().FindAll<ChestAnimationNew>().empty()) << "no chest shows drops that were never given";
  auto* popup = dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen());
  ASSERT_TRUE(popup) << "the player is told, over Papa Dovuz's screen";
  EXPECT_TRUE(UIScreenManager::Instance()->GetActiveScreen<UISnowmonBuildScreen>());
  // Closes the notice so that the second round of picks does not start underneath it.
  popup->Remove();

  // The tenth badge pays: the cheese VorOre is made, its chest is granted and the visitor leaves for his rounds.
  Give("papadovuzbadge", 1);
  // Read before the build, so the later comparison covers both the chest's cheese and any cheese
  // the build might take away.
  const int64_t cheese = Held("cheese");
  scene = PickAndBuild("stone", "cheese", "stone");
  ASSERT_TRUE(scene);
  const VorOreBuildResult& result = scene->Result();
  EXPECT_TRUE(result.paid);
  EXPECT_EQ(result.rarity, VorOreRarity::CheddaringCheesemonger);
  EXPECT_LT(Held("papadovuzbadge"), 10) << "ten badges paid, before the chest's own badges";
  EXPECT_GT(Held("cheese"), cheese) << "the cheesemonger's chest holds cheese, and the picked cheese is kept";
  EXPECT_EQ(save.vororeUnlocked, std::vector<VorOreRarity>{VorOreRarity::CheddaringCheesemonger});
  EXPECT_EQ(RecordsController::GetIntRecord(Record::VorOreBuildTotal), total + 1);
  EXPECT_EQ(save.snowmonVisitTimer, GameBalance::gameBalance().papaVuduvVisitCooldown);

  // Its name is revealed once the bar has filled, as one of a kind.
  auto* overlay = UIScreenManager::Instance()->GetActiveScreen<UISnowMonzAnimation>();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(overlay->oneOffText->Object().ActiveSelf());
  // The name is hidden through its alpha and not by switching the object off, so the colour has to
  // be checked here, while the one-off line is checked by its active state.
  EXPECT_EQ(overlay->tierTextPolaroid->GetColor().a, 0) << "no name before the bar has filled";
  Frames::RunFor(5);
  EXPECT_GT(overlay->tierTextPolaroid->GetColor().a, 0.9f);
  EXPECT_EQ(overlay->tierText->Text(), "Cheddaring Cheesemonger");
  EXPECT_TRUE(overlay->oneOffText->Object().ActiveSelf());
}

TEST_F(VorOreTest, TheVoidAndTheGatekeeperEndWaits) {
  SaveData& save = SaveData::Instance();
  // Pays for exactly three builds at ten badges each: two with the null block and one with the
  // time block.
  Give("papadovuzbadge", 30);
  for (const char* id : {"nullblock", "timestone", "stone"}) Give(id, 2);
  EXPECT_EQ(BuildVorOre(Block("nullblock"), Block("stone"), Block("stone")).rarity, VorOreRarity::Void);
  EXPECT_EQ(save.snowmonVisitTimer, 0) << "the void build may be followed at once";
  // The first build recorded the void as made, so the same blocks now give an ordinary tier and
  // the ordinary wait starts with it.
  const VorOreBuildResult again = BuildVorOre(Block("nullblock"), Block("stone"), Block("stone"));
  EXPECT_EQ(again.rarity, again.scoreTier) << "made once, the void gives way to the score's tier";
  EXPECT_EQ(save.snowmonVisitTimer, GameBalance::gameBalance().papaVuduvVisitCooldown);

  // The gatekeeper makes every unlocking chest ready at once.
  ASSERT_TRUE(ChestController::Instance()->TryAddChest(ChestManagerData::Instance()->ironChestEntity.Get()));
  ChestData* unlocking = nullptr;
  // Chest slots may be empty, so each is tested before its state is read. The chest just added is
  // looked up because TryAddChest reports success and not which slot was used.
  for (const auto& slot : ChestController::Instance()->chestDatas()) {
    if (slot && slot->State() == ChestState::Active) unlocking = slot.get();
  }
  ASSERT_TRUE(unlocking);
  unlocking->StartChestTimer();
  // Without time left on the clock, the check for zero after the build would pass even if the
  // gatekeeper did nothing.
  ASSERT_GT(unlocking->TimeLeft(), 0);
  // Clears the wait that the second null block build started.
  save.snowmonVisitTimer = 0;
  EXPECT_EQ(BuildVorOre(Block("timestone"), Block("stone"), Block("stone")).rarity, VorOreRarity::Gatekeeper);
  Frames::Step(2);
  EXPECT_EQ(unlocking->TimeLeft(), 0);
  EXPECT_EQ(unlocking->State(), ChestState::Ready);
}

// Each cube wears its block's first wall material.
TEST_F(VorOreTest, EachCubeWearsItsBlocksFirstWallMaterial) {
  Give("papadovuzbadge", 10);
  for (const char* id : {"diamond", "redstone", "stone"}) Give(id, 1);
  SnowMonzAnimation* scene = PickAndBuild("diamond", "redstone", "stone");
  ASSERT_TRUE(scene);
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  for (const auto& [cube, id] :
       {std::pair{scene->cubeBottom, "diamond"}, {scene->cubeMiddle, "redstone"}, {scene->cubeTop, "stone"}}) {
    ASSERT_TRUE(cube) << id;
    auto* swap = cube->Object().GetComponent<MaterialChangeHelper>();
    ASSERT_TRUE(swap) << id;
    // The helper's material and the cube's own must agree, so a cube whose material was set
    // directly, leaving the helper behind, would fail here.
    EXPECT_EQ(swap->materialToUse, cube->SharedMaterial()) << "the cube is dressed through its helper";
    const auto look = wall.GetBlockWallResource(&Block(id));
    ASSERT_TRUE(look && !look->blockWallConfigs.empty()) << id;
    EXPECT_EQ(cube->SharedMaterial(), look->blockWallConfigs.front().singleBlockWallMaterials.front()) << id;
  }
}

TEST_F(VorOreTest, TheBarFillsAsEachBlockLandsAndATapOpensTheChestAfterTheReveal) {
  // A base past 60% of the legendary score and a middle that passes 80% carry their overflow up the bar: the head's
  // segment fills to the end although the VorOre itself stays below legendary.
  const float R = Legendary();
  const int32_t base = Score("diamond", "diamond", true), middle = Score("redstone", "diamond"),
                head = Score("stone", "diamond");
  // These checks guard the fixture against balance changes. With a legendary score of 1000, a base
  // of 700 passes 600 and carries 100 on; a middle of 120 then reaches 600 + 120 + 100 = 820, past
  // 800; a head of 10 ends at 830, still below 1000.
  ASSERT_GT(base, 0.6f * R);
  ASSERT_GT(0.6f * R + middle + (base - 0.6f * R), 0.8f * R);
  ASSERT_LT(base + middle + head, R);
  Give("papadovuzbadge", 10);
  for (const char* id : {"diamond", "redstone", "stone"}) Give(id, 1);
  SnowMonzAnimation* scene = PickAndBuild("diamond", "redstone", "stone");
  ASSERT_TRUE(scene);
  auto* overlay = UIScreenManager::Instance()->GetActiveScreen<UISnowMonzAnimation>();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(scene->Result().scoreTier, VorOreRarity::Epic);
  scene->OnTap();
  EXPECT_FALSE(overlay->chestRoot->ActiveSelf()) << "a tap before the reveal does nothing";

  Frames::RunFor(4);
  ASSERT_EQ(overlay->scoreFillbar.size(), 3u);
  // Each lower segment has a small starting offset, and its share of the legendary score fills the
  // rest: 0.05 + 0.95 * 0.6 = 0.62 for the base and 0.1 + 0.9 * 0.8 = 0.82 for the middle.
  const float ends[] = {0.05f + 0.95f * 0.6f, 0.1f + 0.9f * 0.8f, 1.0f};
  for (size_t index = 0; index < 3; ++index) {
    EXPECT_NEAR(overlay->scoreFillbar[index]->FillAmount(), ends[index], 1e-3f) << index;
  }
  EXPECT_EQ(overlay->tierText->Text(), "Epic");
  EXPECT_EQ(overlay->emoteIndex, 2) << "Papa Dovuz moved on at each landing";
  Frames::RunFor(3);

  // The first tap opens the chest, further taps show its drops; then the advert is offered once.
  scene->OnTap();
  EXPECT_TRUE(overlay->chestRoot->ActiveSelf());
  // The number of taps is bounded, at most 40 with half a second before each, so a chest that
  // never finishes fails the assertion below instead of hanging the run.
  for (int tap = 0; tap < 40 && !scene->ChestDone(); ++tap) {
    Frames::RunFor(0.5);
    scene->OnTap();
  }
  ASSERT_TRUE(scene->ChestDone());
  Frames::RunFor(1);
  // With no advert to show and no subscription the tap does nothing more.
  scene->OnTap();
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>());
  // The flag must survive this tap, or the offer could not appear once an advert service is
  // installed.
  EXPECT_TRUE(VororeDropData::canWatchSnowAd);
  AdService::Install(std::make_unique<LocalAdService>());
  ASSERT_TRUE(AdsController::Instance()->IsAdReady(AdPlacements::VororeExtra));
  scene->OnTap();
  auto* offer = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(offer);
  // The flag falls when the offer is shown, before the player answers it, so declining uses up the
  // offer too.
  EXPECT_FALSE(VororeDropData::canWatchSnowAd);
  offer->OnOkayButton();
  // Runs one second past the advert's length, so that it has ended and its reward has been applied
  // before the checks.
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(SaveData::Instance().snowmonVisitTimer, 0) << "the advert ended the wait";
  EXPECT_TRUE(UIScreenManager::Instance()->GetActiveScreen<UISnowmonBuildScreen>());
  EXPECT_FALSE(SnowMonzAnimation::Instance);
}

TEST_F(VorOreTest, TheEntryScreenOpensThePickerOnlyWithTheBadgesOnceThePapaIsBack) {
  Give("papadovuzbadge", 9);
  auto* screen = UIScreenManager::Instance()->Show<UISnowmonBuildScreen>(UISnowmonBuildScreen::ScreenName);
  ASSERT_TRUE(screen);
  Frames::Run(2);
  EXPECT_EQ(screen->badgeCountText->Text(), "9 / 10");
  EXPECT_EQ(screen->badgeCountText->GetColor(), Theme::Unaffordable(Tone::Panel));
  // Four refused presses only raise the error count; the fifth opens the popup and sets the count
  // back to 0, so the next hint needs another five.
  for (int press = 0; press < 4; ++press) screen->OnButtonPress();
  EXPECT_FALSE(ResourceManager::PopupViewController->CurrentPopupType());
  screen->OnButtonPress();
  EXPECT_EQ(ResourceManager::PopupViewController->CurrentPopupType(), std::type_index(typeid(FlybyPopup)))
      << "the fifth refused press shows the badge";
  EXPECT_EQ(screen->errorCount, 0);
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen<SnowmonBlockSelect>());

  // Brings the total to 14, yet the text then reads "10": once the price can be paid, the price
  // alone is shown and not the amount held.
  Give("papadovuzbadge", 5);
  SaveData::Instance().snowmonVisitTimer = 65;
  screen->Show();
  Frames::Run(2);
  EXPECT_EQ(screen->badgeCountText->Text(), "10");
  EXPECT_TRUE(screen->timerText->Object().ActiveSelf());
  // Searches within the text, as the clock may stand among other words; 65 seconds are 1 minute
  // and 5 seconds.
  EXPECT_NE(screen->timerText->Text().find("00:01:05"), std::string::npos) << screen->timerText->Text();
  EXPECT_FALSE(screen->readyRoot->ActiveSelf());
  screen->OnButtonPress();
  EXPECT_FALSE(UIScreenManager::Instance()->GetActiveScreen<SnowmonBlockSelect>()) << "not while he is away";

  SaveData::Instance().snowmonVisitTimer = 0;
  Frames::Run(2);
  EXPECT_TRUE(screen->readyRoot->ActiveSelf()) << "the screen follows the timer by itself";
  screen->OnButtonPress();
  Frames::Run(2);
  auto* picker = UIScreenManager::Instance()->GetActiveScreen<SnowmonBlockSelect>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->titleTextLoc->Text(), "Pick the base");
  // Picks go straight into the shared list, as in PickAndBuild. The test stops at two, because a
  // third would start a build.
  GameData::Instance()->snowmonBlockList.push_back(&Block("stone"));
  Frames::Run(2);
  EXPECT_EQ(picker->titleTextLoc->Text(), "Pick the middle");
  EXPECT_TRUE(picker->midIndicator->ActiveSelf());
  GameData::Instance()->snowmonBlockList.push_back(&Block("stone"));
  Frames::Run(2);
  EXPECT_EQ(picker->titleTextLoc->Text(), "Pick the head");
}

TEST_F(VorOreTest, TheVisitorsClockAndItsReturn) {
  // Hours wrap at a full day: 90061 is 86400 + 3600 + 60 + 1, and the day is dropped, leaving
  // 01:01:01.
  const std::pair<int32_t, const char*> clocks[] = {{65, "00:01:05"}, {1800, "00:30:00"}, {90061, "01:01:01"}};
  for (const auto& [seconds, text] : clocks) EXPECT_EQ(VorOreClock(seconds), text);

  // The tick that ends the wait lets the advert be offered again, and the timer line shows only while he is away.
  kit::Stack column = kit::Column(kit::MakeCanvas("TimerTest"));
  UIVorOreTimer& line = AddVorOreTimer(column);
  SaveData& save = SaveData::Instance();
  // Starts at false, so a later true can only come from the end of the wait.
  VororeDropData::canWatchSnowAd = false;
  save.snowmonVisitTimer = 3;
  Frames::RunFor(1.2);
  EXPECT_GT(save.snowmonVisitTimer, 0);
  EXPECT_FALSE(VororeDropData::canWatchSnowAd);
  EXPECT_TRUE(line.timerRoot->ActiveSelf());
  // The last digit is left open, since it depends on how many ticks fell within the 1.2 seconds.
  // The next 3 seconds bring the total to 4.2, past the wait of 3.
  EXPECT_NE(line.timerText->Text().find("00:00:0"), std::string::npos) << line.timerText->Text();
  Frames::RunFor(3);
  EXPECT_TRUE(VororeDropData::canWatchSnowAd);
  EXPECT_EQ(save.snowmonVisitTimer, 0);
  EXPECT_FALSE(line.timerRoot->ActiveSelf());
}

TEST_F(VorOreTest, AChestCanBringPapaDovuzBackOnlyInWinter) {
  // A player who has prestiged, whose chests roll in full.
  SaveData::Instance().prestigeLevel = 1;
  SaveData& save = SaveData::Instance();
  ChestDropData lucky;
  // A chance of 1 takes luck out of the test, leaving the season as the one thing that differs
  // between the two passes.
  lucky.SEASONAL_TIMER_RESET_CHANGE = 1;
  const ChestEntity& free = *ChestManagerData::Instance()->freeChestEntity.Get();
  for (const SeasonEntity* season : {SeasonEntity::GardenSeasonEntity(), SeasonEntity::WinterSeasonEntity()}) {
    EventController::Instance()->ACTIVE_SEASON = season;
    // Both values are set again on each pass, so the winter result does not rest on what the
    // garden pass left behind.
    save.snowmonVisitTimer = 900;
    VororeDropData::canWatchSnowAd = false;
    ChestDrops drops;
    // The drops keep a pointer to lucky, which therefore lives outside the loop. It must be set
    // before CalculateRolls, and the rolls take effect on the save when handleChestDrops is
    // called.
    drops.overrideDropData = &lucky;
    drops.CalculateRolls(free);
    GameData::Instance()->handleChestDrops(drops);
    const bool winter = season == SeasonEntity::WinterSeasonEntity();
    EXPECT_EQ(save.snowmonVisitTimer, winter ? 0 : 900) << season->id;
    EXPECT_EQ(VororeDropData::canWatchSnowAd, winter) << season->id;
  }
}

}  // namespace
