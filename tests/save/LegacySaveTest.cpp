/*
 * Checks that saves of the old XML format are read, verified, migrated and imported into the
 * current save. A record is parsed from XML text, its digest is compared with the one it carries,
 * release-specific migrations reshape it in place, and MigrateFromEncryptPrefs builds a new save
 * from it. Some tests run one migration on a small handmade record, others import whole fixture
 * files, and the loading tests put dated files into a temporary folder and run the load over them.
 * Content is registered first in the tests that read records, as names and old slot numbers have
 * to resolve to known items.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "content/ContentLoader.h"
#include "engine/core/Clock.h"
#include "engine/data/Digest.h"
#include "engine/data/Files.h"
#include "foundation/FEntityManager.h"
#include "game/PPSItem.h"
#include "progression/SkillEntity.h"
#include "save/legacy/EncryptPrefs.h"
#include "save/legacy/LegacyMigrations.h"
#include "tests/save/SaveTestFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path FIXTURES = LEGACY_FIXTURES;

std::string Fixture(const std::string& name) { return ReadFile(FIXTURES / name); }

// Parses without checking the digest, so handmade records that carry none can be used. Text that
// is no valid record throws.
std::unique_ptr<EncryptPrefs> ReadRecord(const std::string& xml) { return EncryptPrefs::FromXmlText(xml, "test.xml"); }

// The elements go in as they are, unescaped, so a caller can also build deliberately broken
// records.
std::string Prefs(const std::string& elements) {
  return R"(<?xml version="1.0" encoding="utf-8"?><Prefs>)" + elements + "</Prefs>";
}

/// Copies an old save into the data folder, dated `ageSeconds` ago.
void PlaceLegacy(const SaveTestFolder& test, const std::string& fixture, const std::string& name, double ageSeconds) {
  const fs::path file = test.folder / name;
  fs::copy_file(FIXTURES / fixture, file);
  // Sets the file time explicitly because copies made one after another would have nearly the same
  // time, and the load picks the newest file.
  const double when = Clock::Utc() - ageSeconds;
  // The first entry is the access time and the second the modification time. Fractions of a second
  // are cut off, so ages should differ by whole seconds.
  const timespec times[2] = {{static_cast<time_t>(when), 0}, {static_cast<time_t>(when), 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// Throws when the save has no entry for the pickaxe, so a result of 0 means an entry at level 0
// and not a missing one.
int32_t Level(const SaveData& save, const std::string& pickaxe) { return save.pickaxeSaveDatas.at(pickaxe).level; }

}  // namespace

TEST(LegacyRecord, AFileLeavesWhatItDoesNotMentionAtTheRecordsStartingValues) {
  ContentLoader::RegisterContent();
  const auto record = ReadRecord(Prefs("<SaveVersion>1.06</SaveVersion><totalPicks>5</totalPicks><salt>x</salt>"));
  // Values the file leaves out keep what the record starts with, which is not always zero: quality
  // 2, four timers of -2, season -1. The achievements list starts as missing altogether, not as
  // empty.
  EXPECT_EQ(record->gfxQualitySetting, 2);
  EXPECT_EQ(record->chestTimers, (std::vector<int32_t>{-2, -2, -2, -2}));
  EXPECT_TRUE(record->audioEnabled);
  EXPECT_EQ(record->pickaxeLevels->size(), 139u);
  EXPECT_EQ(record->lastBossSeasonId, -1);
  EXPECT_FALSE(record->achievementsEarned);
  // The pick total's element is "TotalPicks"; a field's own name is no element of the file.
  EXPECT_EQ(record->totalPicks, 0);
  // Nothing in the file gives a digest, and a missing list fails the computation: such a file never passes.
  EXPECT_THROW(EncryptPrefs::checkHash(*record), std::exception);
}

TEST(LegacyRecord, ReadsEachKindOfValueAndRefusesWhatIsNoRecord) {
  ContentLoader::RegisterContent();
  const auto record = ReadRecord(
      Prefs("<TotalPicks>INF</TotalPicks><audioVolume>0.25</audioVolume><activePickaxe>Torch</activePickaxe>"
            "<activeBiome>Mesa</activeBiome><BucketState>Lava</BucketState><pickAxesUnlocked><boolean>true</boolean>"
            "<boolean>false</boolean></pickAxesUnlocked><newsRead>2019-04-17T12:30:05Z</newsRead><customID></customID>"
            "<FavoritePickaxes><Pickaxe>Fire</Pickaxe></FavoritePickaxes><Kick>12</Kick>"));
  EXPECT_TRUE(std::isinf(record->totalPicks));
  EXPECT_EQ(record->audioVolume, 0.25f);
  // Enum values are written by name in the file and checked here by number, so reordering the
  // names behind them would show up as a failure.
  EXPECT_EQ(record->activePickaxe.value, 28);
  EXPECT_EQ(record->activeBiome, Biomes::Mesa);
  EXPECT_EQ(record->BucketState.value, 2);
  EXPECT_EQ(record->pickAxesUnlocked, (std::vector<bool>{true, false}));
  // 12:30:05 is 45,005 seconds into the day, and 1555459200 + 45005 = 1555504205. Reading the time
  // as local instead of UTC would shift it.
  EXPECT_EQ(record->newsRead.UnixTime(), 1555504205);
  EXPECT_EQ(record->customID, "");
  EXPECT_EQ(record->FavoritePickaxes->front().value, 24);
  // The file's element is called Kick, another case where element and field names differ.
  EXPECT_EQ(record->runicDust, 12);

  // In order: a name the enum lacks, a fraction for a whole number, a text that is no date, a
  // foreign root element, empty text, and XML that is not closed properly. Each must throw instead
  // of falling back to a starting value.
  for (const std::string& bad : {Prefs("<activePickaxe>Spoon</activePickaxe>"),
                                 Prefs("<chestsOpened>1.5</chestsOpened>"), Prefs("<newsRead>yesterday</newsRead>"),
                                 std::string("<Other/>"), std::string(""), std::string("<Prefs><unclosed></Prefs>")}) {
    EXPECT_THROW(ReadRecord(bad), std::exception) << bad;
  }
}

TEST(LegacyRecord, OurOldSavesPassTheirCheckAndAnyChangeOrUnknownReleaseFailsIt) {
  ContentLoader::RegisterContent();
  for (const std::string& name : {"tm-release-1.10.xml", "tm-release-3.9.xml", "tm-release-8.1.xml"}) {
    EXPECT_TRUE(EncryptPrefs::LoadSingleFileFromDisk((FIXTURES / name).string())) << name;
    std::string edited = Fixture(name);
    // Replacing zero characters inserts the element just before the stored digest. The digest
    // itself stays as it was, so the check fails because the computed one has changed.
    edited.replace(edited.find("<NotAHash>"), 0, "<Flick>1</Flick>");
    const auto record = ReadRecord(edited);
    EXPECT_FALSE(EncryptPrefs::checkHash(*record)) << name;
  }
  // An unknown release once verified against the digest of the empty text, which this file carries.
  EXPECT_FALSE(EncryptPrefs::LoadSingleFileFromDisk((FIXTURES / "tm-release-unknown.xml").string()));
  // A file that does not exist is reported like a failed check and not by an exception.
  EXPECT_FALSE(EncryptPrefs::LoadSingleFileFromDisk((FIXTURES / "missing.xml").string()));
}

TEST(LegacyRecord, EachReleaseDigestsTheMembersItKnew) {
  ContentLoader::RegisterContent();
  // Reads the fixture afresh for each call, so a change made for one comparison cannot leak into
  // the next.
  const auto digest = [](const std::string& fixture, auto change) {
    auto record = ReadRecord(Fixture(fixture));
    change(*record);
    return record->EncryptSalt();
  };
  // The unchanged record gives the digest that the altered ones are compared with.
  const auto same = [](EncryptPrefs&) {};
  // The oldest releases digest the pick totals and nothing of later releases.
  EXPECT_NE(digest("tm-release-1.10.xml", same),
            digest("tm-release-1.10.xml", [](EncryptPrefs& r) { r.totalPicks += 1; }));
  // The same change to the anvil count is ignored by 1.10 here and noticed by 3.9 below, so the
  // set of digested members depends on the release the file names.
  EXPECT_EQ(digest("tm-release-1.10.xml", same),
            digest("tm-release-1.10.xml", [](EncryptPrefs& r) { r.AnvilStackCount = 4; }));
  // The 3.x releases digest no pick totals at all.
  EXPECT_EQ(digest("tm-release-3.9.xml", same),
            digest("tm-release-3.9.xml", [](EncryptPrefs& r) { r.totalPicks = 1; }));
  EXPECT_NE(digest("tm-release-3.9.xml", same),
            digest("tm-release-3.9.xml", [](EncryptPrefs& r) { r.AnvilStackCount = 4; }));
  EXPECT_NE(digest("tm-release-8.1.xml", same),
            digest("tm-release-8.1.xml", [](EncryptPrefs& r) { r.unixLastSelectedTeamTime = 1; }));

  auto record = ReadRecord(Fixture("tm-release-8.1.xml"));
  record->isBetaSave = true;
  // The digest is taken over text, so number and flag formats matter: 1e16 must appear as 1E+16
  // and a flag as True, or old saves would no longer match.
  record->totalBlocks = 1e16;
  record->EncryptSalt();
  EXPECT_NE(record->BeforeHash().find("1E+16"), std::string::npos);
  EXPECT_NE(record->BeforeHash().find("True"), std::string::npos);
  record->fishRodLevelArray = std::vector<int32_t>{1, 2, 0, 0, 0};
  // The digest text is built by EncryptSalt, so it has to run again after the array changes and
  // before BeforeHash is read.
  record->EncryptSalt();
  // Each number is written twice and the pairs are joined by commas, so 1, 2, 0, 0, 0 becomes
  // 11,22,00,00,00. Old digests were made over this form, and a tidier one would not match them.
  EXPECT_NE(record->BeforeHash().find("11,22,00,00,00"), std::string::npos);
}

TEST(LegacyRecord, ReleaseGatesCompareExactTexts) {
  EXPECT_TRUE(EncryptPrefs::IsOlderThanV2(std::string("1.10")));
  EXPECT_TRUE(EncryptPrefs::IsOlderThanV35(std::string("3.1")));
  EXPECT_FALSE(EncryptPrefs::IsOlderThanV34(std::string("3.2")));
  EXPECT_FALSE(EncryptPrefs::IsOlderThanV39(std::string("3.9")));
  EXPECT_TRUE(EncryptPrefs::IsOlderThanV45(std::string("3.9")));
  EXPECT_TRUE(EncryptPrefs::IsOlderThanV81(std::string("8.0")));
  EXPECT_FALSE(EncryptPrefs::IsOlderThanV81(std::string("8.1")));
  // Not a numeric comparison: 3.90 is below 8.1 as a number, yet this text is none of the releases
  // the gate knows, so it does not count as older. A missing release does not either.
  EXPECT_FALSE(EncryptPrefs::IsOlderThanV81(std::string("3.90")));
  EXPECT_FALSE(EncryptPrefs::IsOlderThanV81(std::nullopt));
}

TEST(LegacyMigrations, OldPickaxeSlotsGrowTheArrayAndMoveToTheirNumbers) {
  ContentLoader::RegisterContent();
  // Only old slot 1 (Stone) set, in an array far shorter than the numbers it points at.
  auto record =
      ReadRecord(Prefs("<pickAxesUnlocked><boolean>false</boolean><boolean>true</boolean></pickAxesUnlocked>"));
  // Works on the record in place, so the list is read only afterwards.
  LegacyMigrations::V2Migrations(*record);
  const std::vector<bool>& unlocked = *record->pickAxesUnlocked;
  ASSERT_EQ(unlocked.size(), 139u);
  // Growing from 2 to 139 entries must leave just two set, numbers 1 and 5. The count catches any
  // stray flag that checking those two alone would miss.
  EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), true), 2);
  EXPECT_TRUE(unlocked[1] && unlocked[5]);
  EXPECT_EQ((*record->pickaxeLevels)[1], 1);
  EXPECT_EQ((*record->pickaxeLevels)[5], 1);
  // The levels follow the flags: the same two pickaxes are at level 1 and no other is.
  EXPECT_EQ(std::count(record->pickaxeLevels->begin(), record->pickaxeLevels->end(), 1), 2);
}

TEST(LegacyMigrations, TheGlassPickaxeAndLifetimeCountersGoToTheImportedSave) {
  ContentLoader::RegisterContent();
  auto record = ReadRecord(Fixture("tm-release-1.10.xml"));
  // The import returns a save of its own, which the last check relies on to show that the loaded
  // one stays empty.
  const auto imported = SaveData::MigrateFromEncryptPrefs(*record);
  EXPECT_EQ(Level(*imported, "glasspickaxe"), 1);
  EXPECT_EQ(imported->recordIntDictionary.at(Record::GlassPicksBroken), 1);
  EXPECT_EQ(imported->recordDoubleDictionary.at(Record::LifetimePicks), 123456);
  EXPECT_EQ(imported->recordIntDictionary.at(Record::ChestsOpened), 14);
  // The save that is loaded is not touched.
  EXPECT_TRUE(SaveData::Instance().recordIntDictionary.empty());
}

TEST(LegacyMigrations, CappingOneMythicalMachineKeepsTheOthers) {
  ContentLoader::RegisterContent();
  auto record = ReadRecord(Fixture("tm-release-3.9.xml"));
  LegacyMigrations::V40Migrations(*record);
  ASSERT_EQ(record->mythicalItems->size(), 2u);
  // Only the first machine is brought to the cap of 20; the second keeps its level 10 and its
  // type, so the cap is applied by entry and not to the whole list.
  EXPECT_EQ((*record->mythicalItems)[0].Level, 20);
  EXPECT_EQ((*record->mythicalItems)[1].Level, 10);
  EXPECT_EQ((*record->mythicalItems)[1].Type, MythicalPPSItemType::FabledGuantletOfFire);
}

TEST(LegacyMigrations, OldCountersAndLevelsAreRescaled) {
  ContentLoader::RegisterContent();
  auto record =
      ReadRecord(Prefs("<FuelMultiplier>0.35</FuelMultiplier><LighterMultiplier>1</LighterMultiplier>"
                       "<blockDoublerEnabled>true</blockDoublerEnabled><maxRewardStreak>37</maxRewardStreak>"
                       "<daysRewardedStreak>5</daysRewardedStreak>"));
  LegacyMigrations::V3Migrations(*record);
  // The old multipliers and the doubler flag turn into four relic levels. Nothing in this record
  // feeds the last relic, so it stays at 0.
  EXPECT_EQ(record->legacyRelicLevels, (std::vector<int32_t>{1, 3, 5, 0}));
  LegacyMigrations::V52Migrations(*record);
  // The longest streak, 37, takes the place of the running count of 5.
  EXPECT_EQ(record->daysRewardedStreak, 37);
}

TEST(LegacyImport, TheImportKeepsPicksBlocksPickaxesChestsAbilitiesAndTheFurnace) {
  ContentLoader::RegisterContent();
  auto record = ReadRecord(Fixture("tm-release-1.10.xml"));
  const auto save = SaveData::MigrateFromEncryptPrefs(*record);
  EXPECT_EQ(save->currentPicks, 5000);
  EXPECT_EQ(save->runic, 25);
  EXPECT_EQ(save->prestigeLevel, 2);
  EXPECT_EQ(save->prestigeAmount, 2);
  EXPECT_EQ(save->firstLaunchDate, 1555526400);
  // Old block slots: dirt was slot 2, stone 17, winter candy 42.
  EXPECT_EQ(int64_t(save->blockSaveDatas.at("dirt").amount), 500);
  EXPECT_EQ(int64_t(save->blockSaveDatas.at("stone").amount), 40);
  // The amount in hand and the total ever gathered are separate numbers, 40 and 60, and must not
  // be filled from one another.
  EXPECT_EQ(int64_t(save->blockSaveDatas.at("stone").total), 60);
  EXPECT_EQ(int64_t(save->blockSaveDatas.at("wintercandy").amount), 7);
  // Old pickaxe slots 8 and 10 are the bone and the black-and-white pickaxes.
  EXPECT_EQ(Level(*save, "bonepickaxe"), 1);
  EXPECT_EQ(Level(*save, "blackandwhitepickaxe"), 1);
  EXPECT_EQ(Level(*save, "oakwoodpickaxe"), 1);
  EXPECT_EQ(save->activePickaxeID, "bonepickaxe");
  // The import gives five chest slots, more than the four timers an old record starts with.
  EXPECT_EQ(save->chestSlotSaveDatas.size(), 5u);
  EXPECT_EQ(save->chestSlotSaveDatas.begin()->second.chestState, ChestState::Ready);
  EXPECT_EQ(save->chestSlotSaveDatas.begin()->second.chestID, "ironchest");
  // The fourth slot in the container's order, the one whose chest is still counting down with an
  // hour left.
  const auto timer = std::next(save->chestSlotSaveDatas.begin(), 3);
  EXPECT_EQ(timer->second.chestState, ChestState::Timer);
  EXPECT_EQ(timer->second.timeLeft, 3600);
  EXPECT_EQ(timer->second.chestID, "diamondchest");
  EXPECT_EQ(save->abilitySaveData->abilityEntitySaveDatas.at("drillability").rawLevel, 3);
  // The store discount was old skill 3.
  const auto discount = std::ranges::find_if(save->skillTreeSkillSaveDatas, [](const auto& entry) {
    return FEntityManager::Get<SkillEntity>(entry.first)->skillType == SkillType::StoreDiscount;
  });
  ASSERT_NE(discount, save->skillTreeSkillSaveDatas.end());
  EXPECT_EQ(int32_t(discount->second.level), 2);
  const FurnaceSaveData& furnace = save->furnaceSaveDatas.at("furnace");
  // Stops the test here when no operation was imported, since the next lines read through it.
  ASSERT_TRUE(furnace.furnaceOperationSaveData);
  EXPECT_EQ(furnace.furnaceOperationSaveData->furnaceBlockID, "stone");
  EXPECT_EQ(furnace.furnaceOperationSaveData->RemainingBlocksToCraft, 5);
  EXPECT_EQ(save->ppsItems.at("pps_seasonal_candycane").level, 3);
  EXPECT_FALSE(save->tutorialsCompleted.empty());
}

TEST(LegacyImport, AFirstStartConvertsTheOldSavesOnceAndLoadsTheNewest) {
  ContentLoader::RegisterContent();
  SaveTestFolder test;
  // Age and name order disagree on purpose: the first name is the newest file, the last name is
  // 200 seconds old and the middle one 300. A load that went by name from the end would pick the
  // wrong save.
  PlaceLegacy(test, "tm-release-8.1.xml", "tm-a.xml", 100);
  PlaceLegacy(test, "tm-release-1.10.xml", "tm-m.xml", 300);
  PlaceLegacy(test, "tm-release-3.9.xml", "tm-z.xml", 200);
  // The pickaxe name is unknown, so reading fails. The load must set this file aside under another
  // name and go on with the others.
  WriteFileAtomically(test.folder / "tm-broken.xml", "<Prefs><activePickaxe>Spoon</activePickaxe></Prefs>");
  // Starts with "tm" like the old saves but is none of them, so it has to stay where it is.
  WriteFileAtomically(test.folder / "tmp-notes.txt", "not a save");

  SaveTestFolder::Load();
  EXPECT_TRUE(fs::exists(test.folder / "quorvel-migrated-tm-a.json"));
  EXPECT_TRUE(fs::exists(test.folder / "quorvel-migrated-tm-m.json"));
  EXPECT_TRUE(fs::exists(test.folder / "quorvel-migrated-tm-z.json"));
  EXPECT_TRUE(fs::exists(test.folder / "invalidXML-tm-broken.xml"));
  // Converting writes a new file and leaves the old one in place.
  EXPECT_TRUE(fs::exists(test.folder / "tm-a.xml"));
  EXPECT_TRUE(fs::exists(test.folder / "tmp-notes.txt"));
  // The newest old save, though its name sorts first.
  EXPECT_EQ(SaveData::Instance().currentPicks, 4.5e6);
  EXPECT_EQ(Level(SaveData::Instance(), "torchpickaxe"), 7);
  // The entry exists at level 0, as a missing one would make the lookup throw.
  EXPECT_EQ(Level(SaveData::Instance(), "firepickaxe"), 0);
  EXPECT_EQ(SaveData::Instance().eventBadgeSaveDatas.at("Heart221").level, 2);
  EXPECT_EQ(int64_t(SaveData::Instance().blockSaveDatas.at("dirt").total), 642);

  // Two signs that the second load converts nothing: a deleted result does not come back, and the
  // write time of a kept one does not move.
  const auto converted = fs::last_write_time(test.folder / "quorvel-migrated-tm-a.json");
  fs::remove(test.folder / "quorvel-migrated-tm-m.json");
  SaveTestFolder::Load();
  EXPECT_FALSE(fs::exists(test.folder / "quorvel-migrated-tm-m.json"));
  EXPECT_EQ(fs::last_write_time(test.folder / "quorvel-migrated-tm-a.json"), converted);
}

TEST(LegacyImport, AConversionThatFailsStillEndsTheLoad) {
  ContentLoader::RegisterContent();
  SaveTestFolder test;
  // Artifact powers shorter than their ids: the record contradicts itself and its import throws.
  WriteFileAtomically(test.folder / "tm-1.xml",
                      Prefs("<artifactCreateId><int>1</int><int>2</int></artifactCreateId><artifactPower><int>3</int>"
                            "</artifactPower><artifactState><int>0</int><int>0</int></artifactState>"));
  // A static needs no capture and outlives the test body, so the handler never refers to a
  // variable that is gone.
  static int completions = 0;
  SaveSystem::OnLoadCompleted += [] { ++completions; };
  SaveTestFolder::Load();
  // Exactly one completion: a failed conversion must neither swallow the event nor raise it twice.
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(SaveSystem::loadSucceeded);
  // The failed file keeps its name. Unlike the unreadable one in the previous test it could be
  // parsed, and only its import failed.
  EXPECT_TRUE(fs::exists(test.folder / "tm-1.xml"));
}

TEST(LegacyImport, TheFolderWithTheMostPicksWinsAndOnlyOldSavesGoElsewhere) {
  ContentLoader::RegisterContent();
  SaveTestFolder test;
  const fs::path phone = test.folder / "phone", card = test.folder / "card";
  fs::create_directories(phone);
  fs::create_directories(card);
  fs::copy_file(FIXTURES / "tm-release-1.10.xml", phone / "tm1.xml");
  fs::copy_file(FIXTURES / "tm-release-8.1.xml", card / "tm1.xml");
  WriteFileAtomically(phone / "tmp-cache", "keep");
  SaveFiles files;
  // The fixture on the phone imports with 5000 current picks and the one on the card with 4.5
  // million. The card wins although it is listed second.
  EXPECT_EQ(SaveSystem::ChooseStoragePath({phone.string(), card.string()}, files), card.string());
  // Choosing has a lasting effect: old saves in the folder that lost are deleted, while its other
  // files stay.
  EXPECT_FALSE(fs::exists(phone / "tm1.xml"));
  EXPECT_TRUE(fs::exists(phone / "tmp-cache"));
  EXPECT_TRUE(fs::exists(card / "tm1.xml"));

  // Old files only in one: that one, and nothing is deleted. None valid anywhere: the first.
  fs::copy_file(FIXTURES / "tm-release-unknown.xml", phone / "tm2.xml");
  // The test folder itself holds only subfolders now, so the phone is the one place with an old
  // file. It is chosen even though that file would fail its digest check.
  EXPECT_EQ(SaveSystem::ChooseStoragePath({test.folder.string(), phone.string()}, files), phone.string());
  // The trailing slash makes the phone count as a second folder with old files. With more than one
  // candidate they are checked, none passes, and the first path listed is returned.
  EXPECT_EQ(SaveSystem::ChooseStoragePath({test.folder.string(), phone.string(), phone.string() + "/"}, files),
            test.folder.string());
  EXPECT_TRUE(fs::exists(phone / "tm2.xml"));
}

TEST(LegacyImport, SavedGamesAndOldCloudCopiesOfTheRecordImport) {
  ContentLoader::RegisterContent();
  // The bytes may hold the old XML as well as a current save, and the result is already converted.
  const auto fromSlot = QuorvelSaveData::CreateFromBytes(Fixture("tm-release-8.1.xml"));
  ASSERT_TRUE(fromSlot);
  EXPECT_EQ(fromSlot->currentPicks, 4.5e6);
  // An unknown biome name gives an empty result here instead of the exception that reading a
  // record throws.
  EXPECT_FALSE(
      QuorvelSaveData::CreateFromBytes("<?xml version=\"1.0\"?><Prefs><activeBiome>Nowhere</activeBiome></Prefs>"));

  const auto json = EncryptPrefs::CreateFromJson(R"({"SaveVersion":"8.1","currentPicks":12,"activeBiome":1})");
  ASSERT_TRUE(json);
  // Records from JSON do not get the starting values that XML ones do: the timers left out here
  // are missing, where XML would give four of -2.
  EXPECT_FALSE(json->chestTimers);
  // JSON carries enums as numbers, so 1 has to mean the same biome as it did in the old game.
  EXPECT_EQ(json->activeBiome, Biomes::Desert);
  EXPECT_EQ(SaveData::MigrateFromEncryptPrefs(*json)->currentPicks, 12);
  EXPECT_FALSE(EncryptPrefs::CreateFromJson("not json"));
}

TEST(LegacyImport, TheFeaturesKeptInTheirOwnFieldsComeOverToo) {
  ContentLoader::RegisterContent();
  auto record = ReadRecord(Prefs(
      "<lastDailyDayRewarded>37</lastDailyDayRewarded><lastGemRewardArray><int>0</int><int>15</int><int>9</int>"
      "</lastGemRewardArray><legacyRelicLevels><int>0</int><int>2</int><int>0</int><int>0</int></legacyRelicLevels>"
      "<mythicalItems><MythicalStruct><Level>4</Level><Type>DominatingDeviceOfIron</Type></MythicalStruct>"
      "<MythicalStruct><Level>0</Level><Type>MythicalMachineOfFrost</Type></MythicalStruct></mythicalItems>"
      "<eventChestsOpened><int>9</int><int>3</int></eventChestsOpened><eventMobsDefeated><int>0</int><int>8</int>"
      "</eventMobsDefeated><eventBadges><EventBadgeSaveData><specialEvent>Harvest</specialEvent><uniqueId>1019"
      "</uniqueId></EventBadgeSaveData></eventBadges><skillTreePrestigeLevels><int>2</int></skillTreePrestigeLevels>"
      "<PencilGesturesUnlocked><string>zigzag</string></PencilGesturesUnlocked><blockBreakEnabled>true"
      "</blockBreakEnabled><RecordIntList><RecordIntData><rEnum>AdViews</rEnum><rDat>1</rDat></RecordIntData>"
      "<RecordIntData><rEnum>AdViews</rEnum><rDat>4</rDat></RecordIntData></RecordIntList>"
      "<bossQueueList>not json</bossQueueList><ppsCompanionLevels><int>0</int><int>2</int></ppsCompanionLevels>"));
  const auto save = SaveData::MigrateFromEncryptPrefs(*record);

  const DailyRewardSaveData& daily = *save->dailyRewardSaveData;
  // The old counter keeps rising while the rewards repeat after 16 entries: 37 - 2 × 16 = 5. Entry
  // 4 is then claimed and entry 5 is not.
  EXPECT_EQ(daily.lastDayIndexClaimed, 5);
  ASSERT_EQ(daily.dailyRewardItemSaveDatas.size(), 16u);
  EXPECT_TRUE(daily.dailyRewardItemSaveDatas[4].isClaimed);
  EXPECT_FALSE(daily.dailyRewardItemSaveDatas[5].isClaimed);
  EXPECT_EQ(daily.dailyRewardItemSaveDatas[5].contentID, "");  // entry 0 names no block
  EXPECT_EQ(daily.dailyRewardItemSaveDatas[8].contentID, "diamond");
  EXPECT_EQ(daily.dailyRewardItemSaveDatas[7].quantity, 5);
  EXPECT_EQ(daily.dailyRewardItemSaveDatas[15].contentID, "diamondchest");

  // The relics come over at every level, 0 included; a machine only from level 1.
  EXPECT_EQ(save->ppsItems.at("pps_legacyrelic1").level, 0);
  EXPECT_EQ(save->ppsItems.at("pps_legacyrelic2").level, 2);
  EXPECT_EQ(save->ppsItems.at("dominatingdeviceofiron").level, 4);
  EXPECT_FALSE(save->ppsItems.contains("mythicalmachineoffrost"));

  // The old counters are lists with one place for each season. Harvest reads the second place, so
  // it gets 3 chests and 8 mobs, not the 9 and 0 before them.
  EXPECT_EQ(save->eventSaveDatas.at("harvestseasonentity").seasonChestsOpened, 3);
  EXPECT_EQ(save->eventSaveDatas.at("harvestseasonentity").seasonMobsDefeated, 8);
  // The key is the season's id followed directly by the badge's number, which keeps badges of one
  // season from different years apart.
  EXPECT_TRUE(save->eventBadgeSaveDatas.contains("harvestseasonentity1019"));
  EXPECT_EQ(save->skillTreeSaveDatas.begin()->second.transcendCount, 2);
  EXPECT_TRUE(save->PencilGestureUnlockedRegular.at("zigzag"));
  // The old game carried the flag over as it stood.
  EXPECT_TRUE(save->blockBreakDisabled);
  // The record is listed twice, with 1 and then 4. The result is one of the two values and not
  // their sum of 5.
  EXPECT_EQ(save->recordIntDictionary.at(Record::AdViews), 4);
  // A boss queue that cannot be parsed leaves the payload empty and does not stop the rest of the
  // import.
  EXPECT_FALSE(save->bossPayload);
  // The old companion levels: the cow at level 2.
  const auto cow = std::ranges::find_if(save->ppsItems, [](const auto& entry) {
    const PPSItem* item = FEntityManager::Get<PPSItem>(entry.first);
    // The lookup can give null, so it is tested before the item is read.
    return item && item->isCompanion && item->companion == PPSCompanion::Cow;
  });
  ASSERT_NE(cow, save->ppsItems.end());
  EXPECT_EQ(cow->second.level, 2);
}

TEST(LegacyMigrations, PrestigedSavesHaveTheirLaterItemsCappedByPrestige) {
  ContentLoader::RegisterContent();
  // Builds the same four items for each prestige level and release. The items are returned by
  // value, because the save that holds them is gone when the call ends.
  const auto items = [](int32_t prestige, const std::string& release) {
    auto record =
        ReadRecord(Prefs("<SaveVersion>" + release + "</SaveVersion><prestigeLevel>" + std::to_string(prestige) +
                         "</prestigeLevel><ppsItems>"
                         "<PPSItemSaveData><itemId>cloth_boots</itemId><level>4</level></PPSItemSaveData>"
                         "<PPSItemSaveData><itemId>leather_boots</itemId><level>9</level></PPSItemSaveData>"
                         "<PPSItemSaveData><itemId>sunstone_boots</itemId><level>10</level></PPSItemSaveData>"
                         "<PPSItemSaveData><itemId>unknown_boots</itemId><level>30</level></PPSItemSaveData>"
                         "</ppsItems>"));
    return SaveData::MigrateFromEncryptPrefs(*record)->ppsItems;
  };
  // Release 6.7: the Sun's boots start five below the lowest boots outside the prestige biomes, and nothing known
  // stays above the prestige level.
  const auto prestiged = items(7, "6.7");
  EXPECT_EQ(prestiged.at("cloth_boots").level, 4);
  EXPECT_EQ(prestiged.at("leather_boots").level, 6);
  // The lowest ordinary boots are at 4, and 4 - 5 = -1 is raised to 0.
  EXPECT_EQ(prestiged.at("sunstone_boots").level, 0);
  // An id that matches no content has no cap to apply, so its level passes through unchanged.
  EXPECT_EQ(prestiged.at("unknown_boots").level, 30);
  // Below prestige 6 nothing changes; release 7.0 only caps the Sun's items.
  EXPECT_EQ(items(5, "6.7").at("sunstone_boots").level, 10);
  // The old level of 10 drops to 3, which is 8 - 5, while the leather boots next to it keep 9
  // under this release.
  EXPECT_EQ(items(8, "7.0").at("sunstone_boots").level, 3);
  EXPECT_EQ(items(8, "7.0").at("leather_boots").level, 9);
}

TEST(LegacyMigrations, AnOldChainLevelIsDealtOutOverItsPiecesAndOldCountersFindTheirChestMemories) {
  ContentLoader::RegisterContent();
  // Five levels of boots: a level each to the boots outside the prestige biomes, in the chain's order, until none
  // is left.
  auto record =
      ReadRecord(Prefs("<SaveVersion>6.4</SaveVersion><ppsEquipmentLevels><int>0</int><int>0</int>"
                       "<int>0</int><int>5</int></ppsEquipmentLevels><chestMemory><int>3</int><int>1</int>"
                       "</chestMemory>"));
  // Run on its own first, so that the dealt-out items can be checked on the record before the
  // import turns it into a save.
  LegacyMigrations::V65Migrations(*record);
  const PPSEquipmentData* boots = FEntityManager::Get<PPSEquipmentData>("equipment_boots");
  ASSERT_TRUE(boots);
  // Five levels become five items, and the first in the list is the first of the chain at level 1,
  // not one item at level 5.
  ASSERT_EQ(record->ppsItems->size(), 5u);
  EXPECT_EQ(record->ppsItems->front().itemId, boots->ppsEquipments.front().Get()->id);
  EXPECT_EQ(record->ppsItems->front().level, 1);

  const auto save = SaveData::MigrateFromEncryptPrefs(*record);
  // The old counters have no names, only places: the first goes to the organic memory and the
  // second to the purchased one.
  EXPECT_EQ(save->chestMemorySaveDatas.at("pityorganic").count, 3);
  EXPECT_EQ(save->chestMemorySaveDatas.at("pityiap").count, 1);
}

TEST(LegacyMigrations, TheBadgesOfTheirReleasesPayTheChestsAndCardsTheyOwedOnce) {
  ContentLoader::RegisterContent();
  const std::string badge =
      "<EventBadgeSaveData><specialEvent>{}</specialEvent><uniqueId>{}</uniqueId><level>{}"
      "</level><missionsCompleted>{}</missionsCompleted></EventBadgeSaveData>";
  auto record = ReadRecord(Prefs(
      "<eventBadges>" + fmt::format(fmt::runtime(badge), "RududozeParty", 819, 3, 10) +
      fmt::format(fmt::runtime(badge), "Winter", 1219, 2, 6) + fmt::format(fmt::runtime(badge), "Winter", 1219, 1, 5) +
      fmt::format(fmt::runtime(badge), "Scroll", 821, 4, 10) + fmt::format(fmt::runtime(badge), "Scroll", 821, 4, 10) +
      "</eventBadges><AbilityContainers><AbilityContainerStruct><abilityType>TNT</abilityType><quantity>2</quantity>"
      "</AbilityContainerStruct></AbilityContainers>"));
  std::vector<std::string> owed;
  // The party's ninth goal promised two gold chests and gave one.
  LegacyMigrations::V61Migrations(*record, owed);
  // Ten finished missions are past the ninth goal, so the one missing gold chest is owed.
  EXPECT_EQ(owed, (std::vector<std::string>{"goldchest"}));
  // The winter badge's sixth goal gave a pickaxe chest without its silver chest; a badge short of it is owed nothing.
  owed.clear();
  LegacyMigrations::V64Migrations(*record, owed);
  // Of the two winter badges, the one with 6 missions is paid and the one with 5 is not. Clearing
  // the list first keeps the gold chest out of this comparison.
  EXPECT_EQ(owed, (std::vector<std::string>{"pickaxechest", "silverchest"}));
  // Only the first finished scroll badge pays its last goal's card.
  LegacyMigrations::V81Migrations(*record);
  // There were 2 cards, and two identical finished badges add only one: 2 + 1 = 3.
  EXPECT_EQ(record->AbilityContainers->front().quantity, 3);
}

TEST(LegacyImport, OldItemArraysAndExtraArtifactSlotsFindTheirItemsAndSlots) {
  ContentLoader::RegisterContent();
  // Writes a list whose last entry, at index `at`, holds the value and the rest 0, so ints(2, 5)
  // gives 0, 0, 5. The old arrays name an item by its index alone.
  const auto ints = [](size_t at, int32_t value) {
    std::string text;
    for (size_t i = 0; i <= at; ++i) text += fmt::format("<int>{}</int>", i == at ? value : 0);
    return text;
  };
  // The same for flags: flags(0) is a single true, and flags(16) is sixteen times false and then
  // true.
  const auto flags = [](size_t at) {
    std::string text;
    for (size_t i = 0; i <= at; ++i) text += i == at ? "<boolean>true</boolean>" : "<boolean>false</boolean>";
    return text;
  };
  // A release old enough to turn its treasure flags into items before the import looks at them again.
  auto record = ReadRecord(
      Prefs("<SaveVersion>6.9</SaveVersion><biomeItems>" + ints(38, 3) + "</biomeItems><seasonalItemLevels>" +
            ints(2, 5) + "</seasonalItemLevels><bossPPSItemLevels>" + ints(1, 4) +
            "</bossPPSItemLevels><seasonalTreasures>" + flags(16) + "</seasonalTreasures><rareKeyLevels>" + flags(0) +
            "</rareKeyLevels><artifactSlots>1</artifactSlots><ArtifactAdditionalSlots><AbilitySlotStruct><originSlot>"
            "SkillTree</originSlot><IsUnlocked>true</IsUnlocked></AbilitySlotStruct><AbilitySlotStruct><originSlot>"
            "EnderShop</originSlot><IsUnlocked>true</IsUnlocked></AbilitySlotStruct><AbilitySlotStruct><originSlot>"
            "EnderShop</originSlot><IsUnlocked>false</IsUnlocked></AbilitySlotStruct></ArtifactAdditionalSlots>"));
  const auto save = SaveData::MigrateFromEncryptPrefs(*record);
  struct Case {
    const char* item;
    int32_t level;
  };
  // Each row pairs an old place with its item: biome item 38 is the lantern, seasonal item 2 the
  // snowflake, boss item 1 the witch's. The treasure and the key were mere flags, so they arrive
  // at level 1, and a second conversion must not raise them to 2.
  for (const Case& c : {Case{"pps_biome_lantern", 3}, Case{"pps_seasonal_snowflake", 5}, Case{"pps_boss_witch", 4},
                        Case{"pps_seasonal_cornucopia", 1}, Case{"pps_asteroidkey", 1}}) {
    // Checked before the lookup, so that a missing item fails with its name and not with an
    // exception from at().
    ASSERT_TRUE(save->ppsItems.contains(c.item)) << c.item;
    EXPECT_EQ(save->ppsItems.at(c.item).level, c.level) << c.item;
  }
  // The locked entry must not add a usable slot, and the stored count has to agree with the number
  // of slot entries.
  EXPECT_EQ(save->artifactSlotSaveDatas.size(), 2u);
  EXPECT_EQ(save->artifactSlots, 2);
}
