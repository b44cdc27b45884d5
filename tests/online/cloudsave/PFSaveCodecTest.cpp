/*
 * Checks the packed form of a save, which is Base64 over gzip, and the summary that tells which of
 * two saves is further along. The codec tests need no game, while the summary tests run on the
 * online fixture for its registered content.
 */
#include <gtest/gtest.h>

#include "engine/data/Encoding.h"
#include "engine/data/Gzip.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "save/SaveData.h"
#include "tests/online/OnlineFixture.h"

namespace {

TEST(PFSaveCodecTest, PacksAndUnpacksAnyTextAndLeavesForeignTextAsItIs) {
  for (const std::string& text :
       {std::string("{\"picks\":1}"), std::string("ünf Blöcke ⛏"), std::string(100000, 'x')}) {
    const auto packed = PFSaveCodec::Compress(text);
    ASSERT_TRUE(packed);
    EXPECT_EQ(GzipDecompress(Base64Decode(*packed)), text) << "a standard gzip reader must accept it";
    EXPECT_EQ(PFSaveCodec::Decompress(*packed), text);
  }
  // Empty input gives no value in either direction, unlike foreign text, which comes back
  // unchanged.
  EXPECT_FALSE(PFSaveCodec::Compress(""));
  EXPECT_FALSE(PFSaveCodec::Decompress(""));
  // A plain JSON save, and Base64 that holds no gzip stream.
  EXPECT_EQ(PFSaveCodec::Decompress("{\"picks\":1}"), "{\"picks\":1}");
  EXPECT_EQ(PFSaveCodec::Decompress("aGVsbG8="), "aGVsbG8=");
}

TEST(PFSaveCodecTest, AStreamThatWouldUnpackPastTheBoundIsNotUnpacked) {
  // One byte past the bound. A run of one character packs so well that the result stays under 1
  // MiB, so the packed size alone does not show how much would come out.
  const auto bomb = PFSaveCodec::Compress(std::string(PFSaveCodec::MAX_UNPACKED_BYTES + 1, '0'));
  ASSERT_TRUE(bomb);
  EXPECT_LT(bomb->size(), 1u << 20);
  EXPECT_EQ(PFSaveCodec::Decompress(*bomb), *bomb);
}

class PFSaveMetaTest : public OnlineTest {};

// The figures stand in the order in which they are compared. A count of 2 pickaxes becomes the
// entries test_pickaxe_0 and test_pickaxe_1, each at level 1.
SaveData SaveWith(int64_t ascension, int32_t prestige, int32_t pickaxes, int32_t chests, double blocks) {
  SaveData save;
  save.ascensionLevel = ascension;
  save.prestigeLevel = prestige;
  for (int i = 0; i < pickaxes; ++i) {
    save.pickaxeSaveDatas["test_pickaxe_" + std::to_string(i)] = {.id = "test_pickaxe_" + std::to_string(i),
                                                                  .level = 1};
  }
  save.chestsOpened = chests;
  save.recordDoubleDictionary[Record::LifetimeBlocks] = blocks;
  return save;
}

TEST_F(PFSaveMetaTest, OrdersSavesByTheFirstProgressFigureThatDiffers) {
  struct Case {
    SaveData further, behind;
  };
  // In each pair one figure decides and the later ones all speak for the other save. In the second
  // pair ascension ties at 1 and prestige 2 beats 1, although the save behind has 9 of everything
  // else. The last pair differs by half a block, which a comparison in whole numbers would miss.
  const Case cases[] = {
      {SaveWith(1, 0, 0, 0, 0), SaveWith(0, 9, 9, 9, 9)},     {SaveWith(1, 2, 0, 0, 0), SaveWith(1, 1, 9, 9, 9)},
      {SaveWith(1, 1, 3, 0, 0), SaveWith(1, 1, 2, 9, 9)},     {SaveWith(1, 1, 2, 5, 0), SaveWith(1, 1, 2, 4, 9)},
      {SaveWith(1, 1, 2, 4, 10.5), SaveWith(1, 1, 2, 4, 10)},
  };
  for (const Case& c : cases) {
    const auto meta = PFSaveMeta::FromSaveData(&c.further, "blob");
    EXPECT_TRUE(meta->IsFurtherThan(&c.behind));
    EXPECT_FALSE(PFSaveMeta::FromSaveData(&c.behind, "blob")->IsFurtherThan(&c.further));
    EXPECT_TRUE(SaveProgress::Of(c.further).IsFurtherThan(SaveProgress::Of(c.behind)));
  }
  SaveData same = SaveWith(1, 1, 1, 1, 1);
  SaveData other = SaveWith(1, 1, 1, 1, 1);
  // Income and save time take no part in the order: with all five figures equal, neither a higher
  // rate nor a later save makes a save further.
  other.rawPPS = 1e9;
  other.lastSaveTime = 5;
  EXPECT_FALSE(PFSaveMeta::FromSaveData(&other, "blob")->IsFurtherThan(&same));
  EXPECT_TRUE(PFSaveMeta::FromSaveData(&same, "blob")->IsFurtherThan(nullptr));
}

TEST_F(PFSaveMetaTest, ASummaryRoundTripsAndKeepsANullDigestApartFromAnEmptyOne) {
  SaveData save = SaveWith(2, 3, 1, 4, 55);
  save.SAVE_VERSION = SaveData::CURRENT_SAVE_VERSION;
  save.rawPPS = 12.5;
  save.lastSaveTime = 1'700'000'000;
  save.activePickaxeID = "test_pickaxe_0";
  const auto meta = PFSaveMeta::FromSaveData(&save, "packed");
  // The digest is taken over the packed text handed in, not over the fields of the save.
  EXPECT_EQ(meta->sha256, PFSaveCodec::Sha256Hex("packed"));
  EXPECT_EQ(meta->sha256->size(), 64u);
  // The level is looked up in the save's pickaxe entries by the active id; SaveWith gave that
  // entry level 1.
  EXPECT_EQ(meta->activePickaxeLevel, 1);

  const auto back = PFSaveMeta::FromJson(meta->ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), meta->ToJson());
  EXPECT_EQ(back->lastSaveTimeUnix, 1'700'000'000);

  const auto unpacked = PFSaveMeta::FromSaveData(&save, std::nullopt);
  EXPECT_NE(unpacked->ToJson().find("\"sha256\":null"), std::string::npos) << unpacked->ToJson();
  EXPECT_FALSE(PFSaveMeta::FromJson(unpacked->ToJson())->sha256);
  EXPECT_EQ(PFSaveMeta::FromJson(R"({"sha256":""})")->sha256, "");
  EXPECT_FALSE(PFSaveMeta::FromJson("not json"));
  EXPECT_FALSE(PFSaveMeta::FromJson(""));
  EXPECT_EQ(PFSaveMeta::FromJson(R"({"saveVersion":5,"futureField":1})")->IsNewerClientVersionThan(4), true);
}

TEST_F(PFSaveMetaTest, TheDisplayStubCarriesWhatTheConflictScreenShows) {
  PFSaveMeta meta;
  meta.prestigeLevel = 7;
  meta.rawPPS = 3;
  meta.lastSaveTimeUnix = 99;
  meta.activePickaxeID = "test_pickaxe_0";
  meta.activePickaxeLevel = 4;
  meta.pickaxesUnlocked = 9;
  const auto stub = meta.ToDisplayStub();
  EXPECT_EQ(stub->prestigeLevel, 7);
  EXPECT_EQ(stub->lastSaveTime, 99);
  EXPECT_EQ(stub->pickaxeSaveDatas.at("test_pickaxe_0").level, 4);
  EXPECT_EQ(stub->pickaxeSaveDatas.size(), 1u) << "the count of unlocked pickaxes is not carried";
}

}  // namespace
