/*
 * Exercises the wall through BlockLevelHit, its one entry for damage, and checks which block
 * stands there next, which events are raised and what is credited. Most tests run on a biome that
 * rolls only stone with 10 health, so any other block must have come from the stack, the freeze or
 * a transformation. The wall and the controllers are reached through shared instances, and the
 * fixture travels to its own biome before it listens. Later tests cover the low-quality burst
 * pool, the arithmetic of block yields and the cropping of the crack picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/ContentLoader.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/Renderer.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/particles/BlockExplosionSpriteScript.h"
#include "presentation/particles/ParticleSystems.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

// Blocks without pictures or sounds: the wall only compares and reports them.
const BlockData StoneData, GoldData, RubyData;
const BlockData* const Stone = &StoneData;
const BlockData* const Gold = &GoldData;
const BlockData* const Ruby = &RubyData;

/// Records the break events in the order they come.
struct BreakLog : Tracked {
  std::vector<std::string> events;
  // Holds the data each break reported, which need not be that of the block that stood on the
  // wall: a transformation replaces it.
  std::vector<const BlockData*> broken;
  void Interactive() { events.push_back("interactive"); }
  void Change() { events.push_back("change"); }
  void Break(const BlockData* data) {
    events.push_back("break");
    broken.push_back(data);
  }
  void Tagged(const BlockData*, const std::string& tag) { events.push_back("tag:" + tag); }
};

/// A wall over a biome whose only enabled block is stone with 10 health.
class BlockWallTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    wall = BlockLevelManager::Instance();
    auto made = std::make_unique<Biome>();
    BiomeBlockDrop tables;
    tables.Setup({std::make_shared<Block>(Stone, 10, 1)}, {std::make_shared<Block>(Stone, 10, 1)});
    made->RebuildTables(std::move(tables));
    // The biome is moved into the controller, which owns it from here on, so the fixture keeps the
    // address of the returned reference.
    biome = &BiomeController::Instance()->AddBiome(nullptr, std::move(made));
    BiomeController::Instance()->TravelTo(*biome);
    Frames::Step();
    // Subscribed last, after the travel and a frame, so that whatever the first block's arrival
    // raises stays out of the log.
    wall->BlockInteractiveChange += {log, &BreakLog::Interactive};
    wall->BlockChange += {log, &BreakLog::Change};
    wall->OnBlockBreak += {log, &BreakLog::Break};
  }

  // A touched, untagged hit with explosion. It dereferences the result, so it may be used only
  // while a block is on the wall.
  Block& Tap(double damage) { return *wall->BlockLevelHit(damage, false, "", true, false); }

  Ref<BlockLevelManager> wall;
  Biome* biome = nullptr;
  BreakLog log;
};

TEST_F(BlockWallTest, ABlockBreaksAtZeroHealthOrBelowAndAnyNegativeNaNOrInfiniteDamageBreaksIt) {
  struct Case {
    double damage;
    bool breaks;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // A block of 10 health keeps 0.001 after 9.999 and breaks at exactly 10. Zero damage comes last,
  // to show that it is not taken for one of the special values.
  for (const Case& c : {Case{9.999, false}, Case{10, true}, Case{-1, true}, Case{std::nan(""), true}, Case{inf, true},
                        Case{0, false}}) {
    log.broken.clear();
    Tap(c.damage);
    EXPECT_EQ(log.broken.size(), c.breaks ? 1u : 0u) << c.damage;
    // A break restores the block that leaves the wall (here it comes back); a miss leaves its damage.
    if (c.breaks) EXPECT_EQ(biome->currentBlock->BlockCurrentHealth, 10) << c.damage;
    // Without a reset here the 9.999 case would leave 0.001 health, and the next case would no
    // longer show that exactly 10 is enough.
    biome->CleanUpBlock();
  }
}

// A biome whose table is empty has nothing on the wall: taps, drills and powers must find nothing to hit.
TEST_F(BlockWallTest, AHitOnABiomeWithNoBlockHitsNothing) {
  Biome& empty = BiomeController::Instance()->AddBiome(nullptr, std::make_unique<Biome>());
  BiomeController::Instance()->TravelTo(empty);
  Frames::Step();
  // Damage of -1 breaks whatever block it meets, so a null result with an empty log means that
  // there was none.
  EXPECT_EQ(wall->BlockLevelHit(-1, false, "", true, false), nullptr);
  EXPECT_TRUE(log.broken.empty());
}

TEST_F(BlockWallTest, ABreakRaisesItsEventsInOrderAndOnlyATouchedBlockCountsForThePowerMeter) {
  wall->OnBlockBreakWithTag += {log, &BreakLog::Tagged};
  wall->BlockLevelHit(-1, false, "laser", true, false);
  EXPECT_EQ(log.events, (std::vector<std::string>{"interactive", "change", "break", "tag:laser"}));
  // The tag belongs to the block that was broken. The next one is stone again, and a tag left on
  // it would be reported with its own break.
  EXPECT_EQ(biome->currentBlock->blockTag, "") << "the new block starts untagged";

  log.events.clear();
  // The second argument marks the hit as idle, which drops the interactive event but keeps the
  // other three in order.
  wall->BlockLevelHit(-1, true, "", true, false);
  EXPECT_EQ(log.events, (std::vector<std::string>{"change", "break", "tag:"})) << "an idle break touches nothing";

  log.events.clear();
  wall->BlockLevelHit(-1, false, "", false, false);
  EXPECT_TRUE(log.events.empty()) << "a break without explosion is silent";
}

TEST_F(BlockWallTest, QueuedFrozenAndTransformedBlocksDecideWhatComesAndWhatIsCredited) {
  const auto gold = std::make_shared<Block>(Gold, 5);
  // One instance queued twice serves two breaks. It must be restored when it leaves the wall, or
  // it would come back with its health already spent instead of 5.
  BlockLevelManager::AddBlocksToStack(gold, 2);
  Tap(-1);
  EXPECT_EQ(biome->currentBlock, gold);
  Tap(-1);
  EXPECT_EQ(biome->currentBlock, gold) << "the same instance, twice";
  EXPECT_EQ(biome->currentBlock->BlockCurrentHealth, 5);
  Tap(-1);
  EXPECT_EQ(biome->currentBlock->blockData, Stone) << "then the rolls again";

  // The queue is used up, so stone stands on the wall when this break comes, yet ruby is what the
  // log receives.
  BlockLevelManager::AddBlockTransformation(std::make_shared<Block>(Ruby, 1));
  Tap(-1);
  EXPECT_EQ(log.broken.back(), Ruby) << "the transformation is reported in place of the stone";

  const auto frozen = std::make_shared<Block>(Gold, 7);
  wall->blockToFreeze = frozen;
  BlockLevelManager::AddBlocksToStack(std::make_shared<Block>(Ruby, 1), 1);
  Tap(-1);
  // The first tap brings the frozen block in place of stone, and the second breaks it and brings
  // it back. The queued ruby is still waiting after both.
  Tap(-1);
  EXPECT_EQ(biome->currentBlock, frozen);
  EXPECT_EQ(wall->BlockStack.size(), 1u) << "a frozen block comes before the stack";
}

TEST_F(BlockWallTest, ABiomeChangeForgetsQueuedAndTransformedBlocks) {
  BlockLevelManager::AddBlocksToStack(std::make_shared<Block>(Gold, 5), 3);
  BlockLevelManager::AddBlockTransformation(std::make_shared<Block>(Ruby, 1));
  // Raised directly, without travelling, and with both containers filled beforehand, so finding
  // them empty shows that the change itself clears them.
  BiomeController::Instance()->BiomeChange();
  EXPECT_TRUE(wall->BlockStack.empty());
  EXPECT_TRUE(wall->BlockTransformations.empty());
}

TEST_F(BlockWallTest, ChangingTheCurrentBlockWithoutPushingItShowsARoll) {
  // The gold passed in is not put on the wall by itself: with an empty stack the next block is
  // rolled, hence stone. The change raises none of the logged events either.
  BlockLevelManager::ChangeCurrentBlock(std::make_shared<Block>(Gold, 5));
  EXPECT_EQ(biome->currentBlock->blockData, Stone);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(BlockWallTest, AHitFromInsideABreakLowersTheNewBlockButCannotBreakIt) {
  struct Reentrant : Tracked {
    Ref<BlockLevelManager> wall;
    void Hit() { wall->BlockLevelHit(-1, false, "", true, false); }
  } reentrant;
  reentrant.wall = wall;
  // The handler runs after the new block has arrived, so its hit lands on that one. If the nested
  // hit could break it, the break would call the handler again and so on without end. The flag
  // must also be down once the outer break returns.
  wall->OnBlockBreak += {reentrant, &Reentrant::Hit};
  Tap(-1);
  EXPECT_EQ(log.broken.size(), 1u);
  EXPECT_LE(biome->currentBlock->BlockCurrentHealth, 0) << "hurt, but still on the wall";
  EXPECT_FALSE(wall->IsBreakInProgress());
}

// Skills, artifacts and the fire's heat hand out extra blocks through stats; the wall's own adder comes on top.
TEST_F(BlockWallTest, TheBlockStatsAddToWhatABreakPutsInTheInventory) {
  const int64_t before = GameData::GetInventoryCount(StoneData);
  StatController::UpdatePlayerStat(Stat::BlockAdder, "test", 1, false);
  // The wall's adder of 2.7 counts as 2: its fraction is cut off and not drawn for, which keeps
  // the expected sum of 4 exact.
  StatController::UpdatePlayerStat(Stat::BlockWallBlockAdder, "test", 2.7f, false);
  Tap(10);
  // The modifiers are removed before the second tap, which then adds a single block to the 4
  // already counted from the same starting point.
  StatController::RemoveAllStatModifiersForOrigin("test");
  EXPECT_EQ(GameData::GetInventoryCount(StoneData) - before, 2 + 2) << "(1 + 1) for the adder, 2 for the wall's";
  Tap(10);
  EXPECT_EQ(GameData::GetInventoryCount(StoneData) - before, 4 + 1) << "no stats, one block";
}

// The stage is the share of health gone times the ten stages, cut to a whole number and held
// between 0 and 9. Health 89 of 100 gives 1.1, so stage 1; 95 gives 0.5, so stage 0; health 0
// would give 10 and is held at 9, and 150 would fall below 0.
TEST(BlockWall, TheCrackShowsHowMuchOfTheBlockIsGone) {
  struct Case {
    double health;
    int sprite;
  };
  // A scratch too small for the first stage shows no crack yet.
  for (const Case& c :
       {Case{100, 0}, Case{50, 5}, Case{1, 9}, Case{0, 9}, Case{-5, 9}, Case{150, 0}, Case{89, 1}, Case{95, 0}}) {
    EXPECT_EQ(BlockLevelManager::CrackSpriteIndex(c.health, 100, 10), c.sprite) << c.health;
  }
}

/// The wall over the real content, at low quality.
class LowQualityWallTest : public BlockWallTest {
 protected:
  // Content, particle templates and the saved quality come before the base SetUp, which fetches
  // the wall. The quality check needs that wall, so it runs last and fills the pool.
  void SetUp() override {
    ContentLoader::RegisterContent();
    RegisterParticleTemplates();
    SaveData::Instance().gfxQualitySetting = 0;
    BlockWallTest::SetUp();
    wall->CheckForQualityChange(0);
  }
  // As a member it exists before SetUp touches the save data and lasts until the test has ended.
  TemporaryDataDirectory folder;
};

TEST_F(LowQualityWallTest, ABreakThrowsCopiesOfTheBlocksIconFromThePool) {
  Tap(10);
  // The pool holds 40 bursts, and one break takes one of them.
  EXPECT_EQ(wall->FreeSpriteExplosions(), 39u);
  const auto* burst = wall->Object().GetComponentInChildren<BlockExplosionSpriteScript>();
  ASSERT_NE(burst, nullptr);
  const ParticleEmitter& grains = *burst->thisParticleSystem;
  EXPECT_TRUE(grains.IsEmitting());
  EXPECT_EQ(grains.SharedMaterial(), BlockExplosionSpriteScript::IconMaterial(*Stone));
  // Runs a little past the delay, since the burst goes back to the pool only after it.
  Frames::RunFor(BlockLevelManager::blockExplosionSpriteDelay + 0.1);
  EXPECT_EQ(wall->FreeSpriteExplosions(), 40u) << "back in the pool";
}

TEST(BlockWall, ABreakYieldsOneBlockWithoutStatsAndRoundsFractionsAtRandom) {
  EXPECT_EQ(BlockLevelManager::FractionalBlockAdder(1, true, {}), 1);
  BlockAdderStats stats{.BlockAdder = 1, .CriticalBlockFortune = 2, .BlockAdderPercent = 50, .BlockMultiplier = 0};
  // One block with an adder of 1 and 50 percent gives (1 + 1) * 1.5 = 3. A multiplier of 0 leaves
  // that alone instead of wiping it out, and a multiplier of 2 makes it 6. The critical 12 equals
  // 2 * (1 + 1 + 2) * 1.5.
  EXPECT_FLOAT_EQ(BlockLevelManager::FractionalBlockAdder(1, false, stats), 3);
  EXPECT_FLOAT_EQ(BlockLevelManager::FractionalBlockAdder(2, true, stats), 12);
  stats.BlockMultiplier = 2;
  EXPECT_FLOAT_EQ(BlockLevelManager::FractionalBlockAdder(1, false, stats), 6);

  // The second argument is the draw, and it rounds up when it is no greater than the fraction:
  // 0.25 against 0.25 gives 3, 0.26 gives 2. A draw of 0 would meet a fraction of 0 in the same
  // way, so whole numbers have to be exempt.
  EXPECT_EQ(BlockLevelManager::RoundAtRandom(2.25f, 0.25f), 3);
  EXPECT_EQ(BlockLevelManager::RoundAtRandom(2.25f, 0.26f), 2);
  EXPECT_EQ(BlockLevelManager::RoundAtRandom(2.0f, 0.0f), 2) << "no fraction, no extra block";
}

TEST(BlockWall, TheLowQualityBurstPoolIsBuiltOnceAtQualityZeroAndTornDownAtAnyOther) {
  Frames::UseVirtualClock();
  TemporaryDataDirectory folder;
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  wall->CheckForQualityChange(0);
  // Repeated on purpose: a second call at the same quality must leave 40 bursts, not 80.
  wall->CheckForQualityChange(0);
  EXPECT_EQ(wall->SpriteExplosionsMade(), 40u);
  EXPECT_EQ(wall->FreeSpriteExplosions(), 40u);
  wall->CheckForQualityChange(1);
  EXPECT_EQ(wall->SpriteExplosionsMade(), 0u);
  // The count of bursts made drops at once, but the child objects are checked only after a frame
  // has let their removal finish.
  Frames::Step();
  EXPECT_EQ(wall->Object().ChildCount(), 0);
}

// The crack is drawn as the part of its picture that shows, which must land pixel for pixel where the whole picture
// put it, wherever the pivot and however the picture is scaled.
TEST(BlockWall, TheCrackDrawsOnlyTheShownPartOfItsPictureAndLooksTheSame) {
  const std::unique_ptr<OffscreenContext> context = OffscreenContext::Create({64, 64});
  if (!context) GTEST_SKIP() << "no GL context: " << OffscreenContext::Failure();
  // A clear 12 x 16 picture with a few pixels off its middle, beside a column of another picture in the same texture.
  Bitmap pixels(14, 16, Pixel{0, 0, 0, 0});
  // This column lies outside the sprite's 12-wide area. It is opaque so that a search over the
  // whole texture, or a cut reaching too far, would give a different result.
  for (int y = 0; y < 16; ++y) pixels.At(13, y) = Pixel{255, 255, 255, 255};
  pixels.At(3, 9) = pixels.At(4, 9) = Pixel{240, 89, 79, 255};
  pixels.At(5, 10) = pixels.At(6, 12) = Pixel{77, 184, 255, 160};
  Camera camera;
  camera.projection = Camera::Projection::Orthographic;
  camera.orthographicSize = 32;
  camera.position = {0, 0, -10};
  camera.clearColor = Color::Hex(0x14121f);
  struct Case {
    const char* what;
    Texture::Filter filter;
    Vec2 size, pivot;
    Vec3 position;
  };
  // The positions are off whole numbers, so edges fall between pixels and a small error in the
  // cut's size or pivot can change the outcome.
  const std::vector<Case> cases = {
      {"twice its size about its middle", Texture::Filter::Nearest, {24, 32}, {0.5f, 0.5f}, {0.3f, -1.7f, 0}},
      {"three times about a corner", Texture::Filter::Nearest, {36, 48}, {0, 1}, {-20.4f, 18.2f, 0}},
      {"smoothly stretched", Texture::Filter::Linear, {30, 37}, {0.4f, 0.6f}, {1.25f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto whole = std::make_shared<Sprite>(Sprite{std::make_shared<Texture>(pixels, c.filter), {0, 0, 12, 16}});
    const BlockLevelManager::CrackStage part = BlockLevelManager::ShownPartOfCrack(whole, c.size, c.pivot);
    // The coloured pixels span columns 3 to 6 and rows 9 to 12, which is the 4 by 4 area. Linear
    // filtering blends each pixel with its neighbours, so the cut keeps a margin of one on every
    // side.
    const PixelRect shown = c.filter == Texture::Filter::Linear ? PixelRect{2, 8, 6, 6} : PixelRect{3, 9, 4, 4};
    EXPECT_EQ(part.sprite->area, shown);
    Renderer renderer;
    auto draw = [&](const SpritePtr& sprite, Vec2 size, Vec2 pivot) {
      DrawList list;
      list.sprites.push_back({.sprite = *sprite, .position = c.position, .size = size, .pivot = pivot});
      renderer.BeginFrame(context->DrawableSize());
      renderer.Draw(camera, list);
      renderer.EndFrame();
      return renderer.Capture();
    };
    const Bitmap expected = draw(whole, c.size, c.pivot);
    // The cut brings its own size and pivot for the same position. In the first case it is 4
    // columns wide at twice the scale, so 8 wide, and the picture's middle at column 6 lies (6 -
    // 3) / 4 = 0.75 of the way across it.
    const Bitmap drawn = draw(part.sprite, part.size, part.pivot);
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y) {
      for (int x = 0; x < expected.Width(); ++x) differing += !(expected.At(x, y) == drawn.At(x, y));
    }
    EXPECT_EQ(differing, 0);
  }
  const auto clear = std::make_shared<Sprite>(Sprite{std::make_shared<Texture>(Bitmap(8, 8)), {0, 0, 8, 8}});
  // With no visible pixel to bound, the very sprite passed in comes back, not one with an empty
  // area.
  EXPECT_EQ(BlockLevelManager::ShownPartOfCrack(clear, {8, 8}, {0.5f, 0.5f}).sprite, clear) << "nothing to cut to";
}

}  // namespace
