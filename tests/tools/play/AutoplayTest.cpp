#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Paths.h"
#include "save/SaveData.h"
#include "tests/support/PlayProcess.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

struct Outcome {
  int exitCode = -1;
  std::string answers;
  std::string errors;
};

/// The shipped game in the scripted player, a program of its own as players run it, from the data folder in
/// `folder`: fresh unless a save was laid there.
Outcome PlayFresh(const fs::path& folder, const std::string& script, const std::string& size = "540x960",
                  const std::string& seed = "5", const std::string& date = "") {
  std::ofstream(folder / "script") << script;
  const std::string program = (Paths::ExecutableDirectory() / "tunnelmancer-play").string();
  std::vector<std::string> arguments{program, "--data-dir", (folder / "data").string(), "--seed", seed, "--size", size};
  if (!date.empty()) arguments.insert(arguments.end(), {"--date", date});
  arguments.push_back((folder / "script").string());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, (folder / "answers").c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&files, 2, (folder / "errors").c_str(), O_WRONLY | O_CREAT, 0600);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed) return {-1, "", "cannot start " + program};
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "answers"), ReadFile(folder / "errors")};
}

/// A day between two seasons of the shipped calendar, for scripts whose taps must meet the screens they expect rather
/// than a season's introduction.
constexpr const char* BETWEEN_SEASONS = "2026-12-05T12:00:00Z";

/// Two minutes after `save` was written, as the launch date of a play from it: how long the player was away, and so
/// what came in meanwhile, must not depend on the day the test runs.
std::string SoonAfter(const char* save) {
  static const std::regex stamp("\"lastSaveTime\":([0-9]+)");
  std::smatch match;
  const std::string json = ReadFile(save);
  if (!std::regex_search(json, match, stamp)) throw std::runtime_error(fmt::format("{} has no lastSaveTime", save));
  const auto launch = static_cast<time_t>(std::stoll(match[1]) + 120);
  std::array<char, 32> iso{};
  std::strftime(iso.data(), iso.size(), "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&launch));
  return iso.data();
}

/// The same from a copy of the save `save`, in a folder of its own that is gone afterwards, launched on `date` or
/// else soon after the save was written.
Outcome PlayFromSave(const char* save, const std::string& script, const std::string& size = "540x960",
                     const std::string& date = "") {
  const fs::path folder =
      fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-{}-{}", fs::path(save).stem().string(), getpid());
  fs::create_directories(folder / "data");
  fs::copy_file(save, folder / "data" / fmt::format("quorvel-{}.json", fs::path(save).stem().string()));
  Outcome run = PlayFresh(folder, script, size, "5", date.empty() ? SoonAfter(save) : date);
  fs::remove_all(folder);
  return run;
}

// Attentive play reaches the first gear in its first seconds, and the player fails the run on any error the game
// logs on the way.
TEST(Autoplay, AFreshGameReachesItsFirstGearWithoutAnError) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Outcome run = PlayFresh(folder, "autoplay 30\n");
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  for (const char* milestone : {" tutorial fte1_swing done\n", " first gear\n", " longest stretch with nothing"}) {
    EXPECT_NE(run.answers.find(milestone), std::string::npos) << run.answers;
  }
}

// Before the furnace is found its tab is shut, though a tap on it still brings up a toast saying what opens it. The
// round through the menus reads the tab as shut and goes on, rather than tapping it and then waiting in vain for the
// furnace's controls behind it while the wall goes untapped.
TEST(Autoplay, AFreshGameLeavesTheShutFurnaceTabAlone) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-furnace-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Outcome run = PlayFresh(folder, "autoplay 30\n");
  const std::string log = ReadFile(folder / "data" / "tunnelmancer.log");
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(log.find("autoplay: finds Tab3 closed"), std::string::npos) << log;
  EXPECT_EQ(log.find("Furnace"), std::string::npos) << log;
}

// Hours in, the map's list is longer than a short window: the player who was sent back to the tundra drags the list
// down to the mesa, its newest place, below the fold, and travels there, rather than to a place that happens to show.
TEST(Autoplay, ScrollsTheMapToItsNewestPlaceBelowTheFold) {
  const Outcome run = PlayFromSave(LATE_SAVE,
                                   "wait 4\npress Collect\nwait 2\npress MapButton\nwait 1\n"
                                   "press Travel-tundra\nwait 3\nexpect /activeBiomeID == \"tundra\"\n"
                                   "autoplay 120\nexpect /activeBiomeID == \"mesa\"\n",
                                   "540x720", BETWEEN_SEASONS);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// From a save played hours in, only what happens in this play is a milestone: the gear and tutorials the save
// already holds are not news. A chest's popup whose opening cannot be paid, with no unlock to start while another
// chest times, is closed rather than tapped on, and the chest is left alone until it can be opened.
TEST(Autoplay, FromALoadedSaveNotesOnlyItsOwnPlayAndClosesAChestItCannotOpen) {
  const Outcome run = PlayFromSave(LATE_SAVE,
                                   "wait 2\npress Collect\nwait 2\npress ChestsButton\nwait 1\n"
                                   "press Slot-chestslot1\nwait 1\nui\nautoplay 8\nui\n",
                                   "540x960", BETWEEN_SEASONS);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const size_t before = run.answers.find("\"screens\""), after = run.answers.rfind("\"screens\"");
  ASSERT_NE(before, after) << run.answers;
  EXPECT_NE(run.answers.find("ChestOpenPopup", before), std::string::npos) << run.answers;
  EXPECT_EQ(run.answers.find("ChestOpenPopup", after), std::string::npos) << run.answers;
  for (const char* old : {" first gear\n", " second pickaxe\n", " tutorial fte1_swing done\n", " biome desert"}) {
    EXPECT_EQ(run.answers.find(old), std::string::npos) << old << "\n" << run.answers;
  }
}

// Just after a first prestige the player holds the mesa's red cactus pickaxe, the last it came to own, while every
// pickaxe below the level the prestige allows hits for a sliver of its strength. The wood pickaxe can be paid for
// within the minute: the player selects it, upgrades it to the top level, and keeps it in hand, now the strongest.
TEST(Autoplay, AfterAPrestigeUpgradesAPickaxeItCanPayForAndHoldsTheStrongest) {
  const Outcome run = PlayFromSave(PRESTIGED_SAVE,
                                   "wait 2\nexpect /activePickaxeID == \"redcactuspickaxe\"\nautoplay 60\n"
                                   "expect /pickaxeSaveDatas/oakwoodpickaxe/level == 2\n"
                                   "expect /activePickaxeID == \"oakwoodpickaxe\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// Days of visits in, after a fifth prestige, the player holds the sapphire pickaxe while the moon's hits harder, and
// can pay for levels of four pickaxes, the bamboo one below the fold of the list. Each upgrade plays out on the wall
// and closes the menu: the player opens it again for the next, drags the list to reach the bamboo pickaxe, and ends
// with the moon pickaxe in hand.
TEST(Autoplay, UpgradesEveryPickaxeItCanPayForInOneRoundThenHoldsTheStrongest) {
  const Outcome run = PlayFromSave(FIFTH_PRESTIGE_SAVE,
                                   "wait 2\nexpect /activePickaxeID == \"sapphirepickaxe\"\nautoplay 60\n"
                                   "expect /pickaxeSaveDatas/bamboopickaxe/level == 6\n"
                                   "expect /pickaxeSaveDatas/coralpickaxe/level == 6\n"
                                   "expect /pickaxeSaveDatas/diamondpickaxe/level == 6\n"
                                   "expect /pickaxeSaveDatas/sandstonepickaxe/level == 5\n"
                                   "expect /activePickaxeID == \"moonpickaxe\"\n",
                                   "540x960", BETWEEN_SEASONS);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// Ten prestiges in, the player ascends from the map's ascension tab at the next look round rather than prestige
// again, and notes it; the next prestige it takes counts from the start of the new ascension.
TEST(LongAutoplay, AscendsOnceThePrestigeLevelAllowsItAndNotesIt) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-ascend-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
  const auto tenth = [] {
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] { SaveData::Instance().prestigeLevel = 10; });
  };
  const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                            "5", "--offline", "--date", BETWEEN_SEASONS},
                                           "wait 2\nautoplay 120\nexpect /ascensionLevel == 1\n", folder / "answers",
                                           folder / "errors", tenth);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_NE(run.answers.find(" ascension 1\n"), std::string::npos) << run.answers;
  EXPECT_EQ(run.answers.find(" prestige 11"), std::string::npos) << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

/// Plays `script` from a copy of `save` in a process of its own, sideways or upright, with `adjust` run on the save
/// as it loads: a fixture a few steps from what the script shows.
PlayOutcome PlayAdjusted(const char* save, const std::string& name, const std::string& size,
                         const std::function<void()>& adjust, const std::string& script) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-{}-{}", name, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(save, folder / "data" / fmt::format("quorvel-{}.json", name));
  const auto onLoad = [adjust] { SaveSystem::OnLoadCompleted += Callback<>::Unowned([adjust] { adjust(); }); };
  const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                            "5", "--offline", "--size", size, "--date", BETWEEN_SEASONS},
                                           script, folder / "answers", folder / "errors", onLoad);
  if (run.exitCode == 0) fs::remove_all(folder);
  return run;
}

// Sideways the prestige panel is taller than the window and its button lies below the fold: with the price in hand
// the player drags the panel up to reach it and prestiges, where it once saved its picks for hours in front of it.
TEST(LongAutoplay, SidewaysDragsThePrestigePanelToItsButtonAndPrestiges) {
  const PlayOutcome run = PlayAdjusted(
      LATE_SAVE, "sideways-prestige", "960x540", [] { SaveData::Instance().currentPicks = 1e8; },
      "wait 2\nautoplay 120\nexpect /prestigeLevel == 1\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
}

// With the next place's unlock still out of reach, a player sent back to an older place (by a fight or an event's
// travel) goes back to the newest one, where the blocks for that unlock fall, rather than digging the older place's
// blocks for weeks.
TEST(LongAutoplay, GoesBackToTheNewestPlaceWhileTheNextUnlockIsOutOfReach) {
  const PlayOutcome run = PlayAdjusted(
      FIFTH_PRESTIGE_SAVE, "back-to-newest", "540x960",
      [] {
        SaveData::Instance().prestigeLevel = 6;
        SaveData::Instance().activeBiomeID = "moon";
      },
      "wait 2\nexpect /activeBiomeID == \"moon\"\nautoplay 120\n"
      "expect /activeBiomeID == \"mars\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
}

// The gift of picks stands at the foot of the gear store, which sideways runs to several times the height of its
// view. With the dust for it left once the chests in the slots are opened, the player scrolls down to it and buys it,
// four hours of picks at once, where sideways it never reached it and spent the dust on chests alone. The boss's skip
// of its wait is weighed against both: it takes only the dust they leave, where it once took the gift's dust twice.
TEST(LongAutoplay, SidewaysScrollsTheStoreDownToTheGiftOfPicksOnceTheChestsAreOpened) {
  // The save has earned about 1.5 million picks, at 424 a second: the gift alone brings 6 million.
  const PlayOutcome run = PlayAdjusted(
      CAVE_SAVE, "gift-of-picks", "960x540", [] { RunicDust::SetBalance(60); },
      "wait 2\nautoplay 60\nexpect /recordDoubleDictionary/LifetimePicks > 6000000\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
}

// The witch hides in a place whose travel row lies below the fold of the map's list, with the map left on its
// prestige tab: the player opens the places' tab, drags the list to her row and follows her, where a tap on the bar's
// map button closed the map again and every fight with her ran out.
TEST(LongAutoplay, FollowsTheWitchToAPlaceBelowTheMapsFold) {
  const PlayOutcome run = PlayAdjusted(
      FIFTH_PRESTIGE_SAVE, "witch-below-fold", "540x960",
      [] {
        SaveData& save = SaveData::Instance();
        // In the plains with the places between shut, she can only hide in the jungle or the ocean, low on the map.
        save.activeBiomeID = "plain";
        for (const char* shut : {"desert", "tundra", "cave", "mesa"}) save.biomeSaveDatas[shut].unlocked = false;
        save.currentPicks = 0;
        save.bossBlocks = 100;
      },
      "wait 2\nexpect /recordIntDictionary/BossWitchWins == 3\npress MapButton\nwait 1\npress Tab2\nwait 1\n"
      "press MapButton\nwait 1\nautoplay 150\n"
      "expect /recordIntDictionary/BossWitchWins == 4\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
}

// The block sync's lesson fills the meter with ten blocks and then points at its chest: the player claims it before
// buying more, where it once bought the whole stock and every free refill onto a meter that holds no more than a
// chest's worth.
TEST(Autoplay, AFreshGameClaimsTheBlockSyncChestBeforeBuyingMoreBlocks) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-sync-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Outcome run = PlayFresh(folder,
                                "autoplay 150\nexpect /pickSyncSaveData/pickSinkBlocksLeft >= 40\n"
                                "expect /pickSyncSaveData/pickSinkFreeRefills == 0\n");
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_NE(run.answers.find(" tutorial fte6_pickstore done\n"), std::string::npos) << run.answers;
}

// During the boss's wait the tracker offers its skip for the picks the wait would bring in. The player, saving its
// picks for the next purchase, leaves that price alone, rather than tapping it and declining the question it asks
// three times every few minutes.
TEST(Autoplay, LeavesTheBossWaitsSkipInPicksAlone) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-skip-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(CAVE_SAVE, folder / "data" / "quorvel-boss-wait.json");
  const auto onLoad = [] {
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      SaveData::Instance().bossTimerRemaining = 900;
      SaveData::Instance().currentPicks = 1e9;
      RunicDust::SetBalance(0);
    });
  };
  const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                            "5", "--offline", "--size", "540x960", "--date", SoonAfter(CAVE_SAVE)},
                                           "wait 2\nautoplay 40\nexpect /bossTimerRemaining > 0\n", folder / "answers",
                                           folder / "errors", onLoad);
  const std::string log = ReadFile(folder / "data" / "tunnelmancer.log");
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_NE(log.find("autoplay: buys"), std::string::npos) << log;
  EXPECT_EQ(log.find("ResetBossTimerPicks"), std::string::npos) << log;
  EXPECT_EQ(log.find("declines \"Skip the wait\""), std::string::npos) << log;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

// A boss fight is won by tapping the moles as they come up. Sideways there are fifteen holes, and taps on the
// middle of the wall would let the first fight run out.
TEST(Autoplay, SidewaysWinsItsFirstBossFightByTappingTheMoles) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-autoplay-moles-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Outcome run = PlayFresh(folder, "autoplay 80\nexpect /recordIntDictionary/BossWins == 1\n", "960x540");
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// A monkey leaves the game as it happens to: a menu open, a question up, a price on show that the game refuses. On
// seed 24 it leaves the store's cooldown refresh, shown as payable in runic dust, which with nothing cooling down
// buys nothing; on seed 27 the block sync's refill for runic dust the player lacks; on seed 25 "Leave the mine?"
// over the items. Attentive play declines the question it did not ask, leaves alone what the game keeps refusing,
// and goes on buying. The store sells no runic dust, so after the monkey's spending a lull of up to two minutes is
// the game's own pace, not a player stuck.
TEST(LongAutoplay, PlaysOnWhateverAMonkeyLeftOnScreen) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-after-monkey-{}", getpid());
  for (const char* seed : {"24", "25", "27"}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Outcome run = PlayFresh(folder, "monkey 90\nautoplay 120\n", "540x960", seed);
    EXPECT_EQ(run.exitCode, 0) << seed << ": " << run.errors;
    const std::string stretch = "longest stretch with nothing to buy or open: ";
    const size_t at = run.answers.rfind(stretch);
    ASSERT_NE(at, std::string::npos) << seed << ": " << run.answers;
    EXPECT_LT(run.answers.substr(at + stretch.size(), 7), "0:02:00") << seed << ": " << run.answers;
  }
  fs::remove_all(folder);
}

constexpr std::array TUTORIAL_CHAIN = {
    "fte1_swing",      "fte2_buy",   "fte11_fire",         "fte5_ability",         "fte10_boss",      "fte6_pickstore",
    "fte7_cheststore", "fte3_skill", "fte8_explorebiomes", "fte12_furancepointer", "fte4_questchest", "fte9_runicgift"};

void ExpectEveryTutorialDone(const Outcome& run) {
  for (const char* tutorial : TUTORIAL_CHAIN) {
    EXPECT_NE(run.answers.find(fmt::format(" tutorial {} done\n", tutorial)), std::string::npos) << tutorial << "\n"
                                                                                                 << run.answers;
  }
}

// The tutorial chain of a first run, every tutorial of it in one game hour on the shipped content, upright and
// sideways, with nothing logged as an error on the way. An hour takes minutes under the sanitizers, so `./dev test`
// runs it in the optimised build.
TEST(LongFirstHour, AFreshGamePlaysThroughEveryTutorialWithinAnHourWithoutAnError) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-first-hour-{}", getpid());
  for (const char* size : {"540x960", "960x540"}) {
    SCOPED_TRACE(size);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Outcome run = PlayFresh(folder, "autoplay 3600\n", size);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ExpectEveryTutorialDone(run);
    // The second pickaxe within the first eight minutes: a round of the menus that spends its time on prices out of
    // reach and chests on their countdown leaves too little of it for digging.
    const size_t pickaxe = run.answers.find(" second pickaxe\n");
    ASSERT_NE(pickaxe, std::string::npos) << run.answers;
    const size_t line = run.answers.rfind('\n', pickaxe) + 1;
    EXPECT_LT(run.answers.substr(line, pickaxe - line), "0:08:00") << run.answers;
  }
  fs::remove_all(folder);
}

// Sideways the menus stand beside the wall with nothing to close them: play goes on through them, at the same pace
// as upright, through the first few minutes' tutorials.
TEST(Autoplay, SidewaysAFreshGamePlaysOnBesideAnOpenMenu) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-sideways-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Outcome run = PlayFresh(folder, "autoplay 240\n", "960x540");
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  for (const char* milestone : {" tutorial fte5_ability done\n", " tutorial fte3_skill done\n", " second pickaxe\n"}) {
    EXPECT_NE(run.answers.find(milestone), std::string::npos) << milestone << "\n" << run.answers;
  }
}

// Half an hour in, sideways, in the tundra: the glass pickaxe and the strength potion lie in the lower rows of their
// lists, below cards and slots that fill most of the narrow menu, and the chest tracker covers the middle of the wall.
// Within a minute the player has brought both rows into view and taken them up (the potion into the bar's empty
// slot), and has dug the wall where it shows rather than tapping the tracker.
TEST(Autoplay, SidewaysReachesTheLowerRowsOfAShortMenuAndDigsBesideTheTracker) {
  const Outcome run =
      PlayFromSave(TUNDRA_SAVE,
                   "wait 2\nexpect /activePickaxeID == \"cactuspickaxe\"\nautoplay 60\n"
                   "expect /activePickaxeID == \"glasspickaxe\"\n"
                   "expect /abilitySaveData/abilitiesEquippedDictionary/abilityslot2/abilityEquippedID == "
                   "\"potionofstrengthability\"\n"
                   "expect /recordDoubleDictionary/LifetimeTouches > 4400\n",
                   "960x540");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// An hour and a half in, sideways, in the cave: the gear store asks for clay, which the furnace makes. The block
// list opens at the plains, where the clay shows, and scrolls by itself to the cave's group: the player waits for it
// to come to rest before tapping the clay, rather than tapping a cell that slid under the finger, and leaves the
// cave's open header alone rather than folding it shut. Before that it buys what the save's blocks pay for (the mining
// lamp and the diamond pickaxe).
TEST(Autoplay, SidewaysPicksTheFurnacesBlockOnceItsListHasScrolledToTheCave) {
  const Outcome run = PlayFromSave(
      CAVE_SAVE, "wait 3\nautoplay 35\nexpect /furnaceSaveDatas/furnace/selectedBlockDataID == \"clay\"\n", "1280x720");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// A block sync panel left pulled down (by a monkey's taps) lies over the wall and the boss's fight button, and wall
// taps would land on its rate buttons: the player pushes it back up and digs. In a new game the pick-store tutorial
// opens it and leads on inside it, and there it stays open (see the sideways fresh game above).
TEST(Autoplay, SidewaysClosesABlockSyncPanelLeftOpenAndDigs) {
  const Outcome run = PlayFromSave(TUNDRA_SAVE,
                                   "wait 2\npress BlockSyncPull\nwait 1\nautoplay 30\n"
                                   "expect /recordDoubleDictionary/LifetimeTouches > 4340\n",
                                   "960x540");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// An egg bundle has no close button: it waits for its eggs to be cracked. The player cracks them and digs on, where
// it once stood before the bundle for the rest of a six-week run.
TEST(Autoplay, CracksTheEggsOfABundleAndPlaysOn) {
  const std::string scroll = "down 0.5 0.8\nmove 0.5 0.6\nmove 0.5 0.4\nmove 0.5 0.2\nup\nwait 0.6\n";
  const Outcome run =
      PlayFromSave(TUNDRA_SAVE, "wait 2\npress More\nwait 1\npress Tab2\nwait 1\n" + scroll + scroll + scroll +
                                    "press RedeemCodeButton\nwait 1\npress RedeemField\n"
                                    "type egg hunt\nkey return\npress Redeem\nwait 2\n"
                                    "expect /recordIntDictionary/EggBundlesOpened == 1\n"
                                    "autoplay 20\nexpect /recordIntDictionary/FestiveEggs >= 1\n"
                                    "expect /recordDoubleDictionary/LifetimeTouches > 4313\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// A whole first run: every tutorial, then the first prestige within the four hours a new player should need at
// most, with nothing logged as an error. Three game hours take too long under the sanitizers, so `./dev test` runs
// this one in the optimised build, where it takes a few minutes.
TEST(LongFirstRun, AFreshGamePlaysThroughEveryTutorialToItsFirstPrestigeWithoutAnError) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-first-run-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Outcome run = PlayFresh(folder, "autoplay 14400 prestige\n");
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ExpectEveryTutorialDone(run);
  EXPECT_NE(run.answers.find(" first prestige\n"), std::string::npos) << run.answers;
}

}  // namespace
