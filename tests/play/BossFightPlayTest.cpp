#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeinfo>

#include "chests_bosses/BossData.h"
#include "chests_bosses/BossDataStructVO.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/WitchBoss.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/data/Enum.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

struct FightCase {
  BossType boss;
  /// The fight's own behaviour, as the compiler names its type.
  const char* fight;
  Record wins;
  const char* music;
};

/// The fights that began in the child, by their types' names.
std::vector<std::string>& FightsStarted() {
  static std::vector<std::string> started;
  return started;
}

/// Whether each fight that ended was won, in the order they ended.
std::vector<bool>& FightsEnded() {
  static std::vector<bool> ended;
  return ended;
}

/// The music each fight played as it began, and whether the biome's had made way for it.
std::vector<std::string>& FightMusic() {
  static std::vector<std::string> music;
  return music;
}

/// Where the witch was found each time she hid: "plain<-desert" when she fled from the desert to the plains.
std::vector<std::string>& WitchFinds() {
  static std::vector<std::string> finds;
  return finds;
}

/// The id of the biome the player stands in.
std::string BiomeHere() {
  const Biome* here = BiomeController::CurrentBiome();
  return here && here->biomeLocation ? here->biomeLocation->id : "none";
}

/// Presses of a finger while a fight ran.
int& FightPresses() {
  static int presses = 0;
  return presses;
}

/// Rides on the fight's object and counts the presses it sees.
class PressCounter : public Component {
 protected:
  void Update() override {
    if (Input::WasPointerPressed()) ++FightPresses();
  }
};

class BossFightPlayTest : public testing::TestWithParam<FightCase> {};

/// Readies the child's game: past the tutorials, the boss ready, and the rotation's next boss the case's.
std::function<void()> PrepareFight(const FightCase c) {
  return [c] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([c] {
      SaveData& save = SaveData::Instance();
      save.bossBlocks = GameBalance::gameBalance().BossBlockRequirement;
      save.bossTimerRemaining = 0;
      // The witch comes only past the tundra, and flees to the biomes the player has opened.
      if (c.boss == BossType::Witch) {
        for (const char* biome : {"desert", "tundra", "cave"}) save.biomeSaveDatas[biome].unlocked = true;
      }
      // A boss outside the usual rotation is met in a season of the backend's schedule that names it.
      const auto& rotation = GameBalance::gameBalance().BossRotationDefault;
      if (std::ranges::find(rotation, EnumName(c.boss)) == rotation.end()) {
        save.bossPayload = std::make_unique<BossDataStructVO>();
        save.bossPayload->BossSeason.push_back({.eventMonthYear = 1,
                                                .startTime = 0,
                                                .endTime = INT32_MAX,
                                                .BossRotation = {std::string(EnumName(c.boss))}});
      }
    });
    // The boss controller is the main scene's, and its rotation is built by then.
    SceneController::OnMainSceneStart += Callback<>::Unowned([c] {
      BossControllerNew& bosses = *BossControllerNew::Instance();
      // The usual rotation's place of the boss; a season of its own has it first.
      const auto& rotation = GameBalance::gameBalance().BossRotationDefault;
      const auto at = std::ranges::find(rotation, EnumName(c.boss));
      SaveData::Instance().bossSummons = at == rotation.end() ? 0 : static_cast<int32_t>(at - rotation.begin());
      // A fight may keep its game in a behaviour beside its `BossScript`, so every behaviour of its object counts.
      bosses.OnBossStart += Callback<BossScript&>::Unowned([](BossScript& fight) {
        std::string names;
        for (const auto& owned : fight.Object().Components()) {
          const Component& component = *owned;
          names += std::string(typeid(component).name()) + " ";
        }
        FightsStarted().push_back(names);
        const bool playing = fight.MusicSource() && fight.MusicSource()->IsPlaying();
        FightMusic().push_back(fmt::format("{} {}", fight.BossBackgroundMusic,
                                           playing && Sounds::Music().empty() ? "in place of the biome's" : "silent"));
        fight.Object().AddComponent<PressCounter>();
        if (auto* witch = dynamic_cast<WitchBoss*>(&fight)) {
          auto fledFrom = std::make_shared<std::string>();
          witch->OnEnterEscapePhase += {fight, [fledFrom] { *fledFrom = BiomeHere(); }};
          witch->OnReenterMatchingPhase +=
              {fight, [fledFrom] { WitchFinds().push_back(fmt::format("{}<-{}", BiomeHere(), *fledFrom)); }};
        }
      });
      bosses.OnBossCompleted +=
          Callback<BossType, bool>::Unowned([](BossType, bool won) { FightsEnded().push_back(won); });
    });
  };
}

/// The boss souls the player holds, of every boss.
int64_t SoulsHeld() {
  int64_t souls = 0;
  for (const BlockData* soul : BlockManagerData::Instance()->soulBlocks) souls += GameData::GetInventoryCount(*soul);
  return souls;
}

/// The number that stands before `what` on its line of the answers; -1 when no line has it.
int64_t NumberBefore(const std::string& answers, const std::string& what) {
  const size_t at = answers.find(what);
  if (at == std::string::npos) return -1;
  const size_t start = answers.rfind('\n', at);
  return std::stoll(answers.substr(start == std::string::npos ? 0 : start + 1));
}

/// Reports the souls held, whether the first fight was the boss's own, the boss's win record and whether a fight still
/// runs.
std::function<void(int, std::ostream&)> ReportFight(const FightCase c) {
  return [c](int, std::ostream& answers) {
    const auto& started = FightsStarted();
    const bool running = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
    answers << fmt::format("{} souls held\n", SoulsHeld());
    answers << fmt::format("{} presses in fights\n", FightPresses());
    if (!FightMusic().empty()) answers << "music " << FightMusic().front() << "\n";
    for (const std::string& find : WitchFinds()) answers << "witch found " << find << "\n";
    const auto& ended = FightsEnded();
    answers << fmt::format("{} fights ended, {} won, the first {}\n", ended.size(), std::ranges::count(ended, true),
                           ended.empty()   ? "running"
                           : ended.front() ? "won"
                                           : "lost");
    answers << fmt::format("{} {} {}\n",
                           started.empty()                                      ? "none"
                           : started.front().find(c.fight) != std::string::npos ? "own fight"
                                                                                : started.front(),
                           RecordsController::GetIntRecord(c.wins), running ? "running" : "over");
  };
}

fs::path FightFolder(const FightCase& c, const char* kind) {
  const fs::path folder =
      fs::temp_directory_path() / fmt::format("boss-fight-{}-{}-{}", kind, EnumName(c.boss), getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  return folder;
}

/// A player past the tutorials whose boss is ready and whose rotation's next boss is the case's: the tracker's summon
/// opens that boss's own fight, which looks right upright and sideways, and the automatic player wins it by taps.
TEST_P(BossFightPlayTest, TheTrackersSummonOpensTheBossesOwnFightAndAnAttentivePlayerWinsIt) {
  const FightCase c = GetParam();
  const std::string name = std::string(EnumName(c.boss));
  const fs::path folder = FightFolder(c, "play");
  const std::string script = fmt::format(R"(wait 5
press SummonBoss
wait 2
shot {0}/{1}.png
resize 960x540
wait 1
shot {0}/{1}-sideways.png
resize 540x960
autoplay 120
)",
                                         folder.string(), name);
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", PrepareFight(c), ReportFight(c));
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_TRUE(run.answers.ends_with("\nown fight 1 over\n")) << run.answers;
  // The witch flees to another listed place and is found there by travel.
  if (c.boss == BossType::Witch) {
    int travelled = 0;
    for (size_t at = run.answers.find("witch found "); at != std::string::npos;
         at = run.answers.find("witch found ", at + 1)) {
      const std::string find = run.answers.substr(at + 12, run.answers.find('\n', at) - at - 12);
      const size_t arrow = find.find("<-");
      travelled += find.substr(0, arrow) != find.substr(arrow + 2) ? 1 : 0;
    }
    EXPECT_GE(travelled, 1) << run.answers;
  }
  // Its own music, which stands in for the biome's while it lasts.
  EXPECT_NE(run.answers.find(fmt::format("\nmusic {} in place of the biome's\n", c.music)), std::string::npos)
      << run.answers;
  // The boss's chest opens after the win and leaves the souls its items and pickaxe are bought with.
  EXPECT_GE(NumberBefore(run.answers, " souls held\n"), 3) << run.answers;
  for (const std::string& shot : {name + ".png", name + "-sideways.png"}) EXPECT_GT(fs::file_size(folder / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

/// The same player summons the boss and then leaves the game alone: every fight runs out of time and the boss gets
/// away, but Rududoze's, whose sleeper left untouched is spared, which counts as a win once the player, back at the
/// game, has tapped through the chest it left: the trophy's popup waits for the chest's opening to end.
TEST_P(BossFightPlayTest, APlayerWhoLeavesTheFightAloneLosesItButSparesRududoze) {
  const FightCase c = GetParam();
  const fs::path folder = FightFolder(c, "idle");
  // Longer than the longest fight's clock; then taps in the middle of the screen, which open a chest, bring out its
  // rewards and end its scene, or dig.
  std::string script = "wait 5\npress SummonBoss\nwait 170\n";
  for (int tap = 0; tap < 15; ++tap) script += "tap 0.5 0.5\nwait 1\n";
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", PrepareFight(c), ReportFight(c));
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  const int wins = c.boss == BossType::Rududoze ? 1 : 0;
  const std::string last = run.answers.substr(run.answers.rfind('\n', run.answers.size() - 2) + 1);
  EXPECT_EQ(last, fmt::format("own fight {} over\n", wins)) << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

/// The same player fights carelessly: the first tap lands, and every later one goes beside its mark, onto nothing or
/// onto the wrong thing, through the same hit test as a finger. Every fight is lost, Rududoze's too: woken by that
/// first tap, he is no longer spared.
TEST_P(BossFightPlayTest, ACarelessPlayerWhoseTapsMissTheirMarkLosesEveryFight) {
  const FightCase c = GetParam();
  const fs::path folder = FightFolder(c, "careless");
  const std::string script = "wait 5\npress SummonBoss\nwait 1\nautoplay 170 careless\n";
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", PrepareFight(c), ReportFight(c));
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  // The automatic player takes the next fight as soon as it is offered, so whether a later one is still running when
  // the clock stops says nothing: what counts is that every fight that ended, the first among them, was lost.
  EXPECT_TRUE(run.answers.find(" 0 won, the first lost\nown fight 0 ") != std::string::npos) << run.answers;
  // Lost by its taps, not for want of them.
  int presses = 0;
  const size_t at = run.answers.rfind(" presses in fights");
  if (at != std::string::npos) presses = std::stoi(run.answers.substr(run.answers.rfind('\n', at) + 1));
  EXPECT_GE(presses, 5) << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFight, BossFightPlayTest,
    testing::Values(
        FightCase{BossType::Sono, "SonoBossScript", Record::BossSonoWins, "music_boss_sono"},
        FightCase{BossType::BoleMole, "BoleMoleBossScript", Record::BossMoleWins, "music_boss_bolemole"},
        FightCase{BossType::Rududoze, "RududozeBossScript", Record::BossRududozeWins, "music_boss_rududoze"},
        FightCase{BossType::GORG, "GorgBossScript", Record::BossGorgWins, "music_boss_gorg"},
        FightCase{BossType::FrankPie, "FrankPieBossScript", Record::BossFrankPieWins, "music_boss_frankpie"},
        FightCase{BossType::Larkspin, "LarkspinBossScript", Record::BossLarkspinWins, "music_boss_larkspin"},
        FightCase{BossType::LarkspinSnow, "LarkspinBossScript", Record::BossLarkspinWins, "music_boss_larkspin_snow"},
        FightCase{BossType::Chronos, "ChronosBossScript", Record::BossChronosWins, "music_boss_chronos"},
        FightCase{BossType::Bunny, "RabbitBossScript", Record::BunnyBossWins, "music_boss_bunny"},
        FightCase{BossType::Riptide, "RipTideBossScript", Record::BossRiptideWins, "music_boss_riptide"},
        FightCase{BossType::Paper, "PaperBossScript", Record::BossPaperWins, "music_boss_paper"},
        FightCase{BossType::Witch, "WitchBoss", Record::BossWitchWins, "music_boss_witch"},
        FightCase{BossType::VEZE, "VezeBossScript", Record::BossVEZEWins, "music_boss_veze"}),
    [](const testing::TestParamInfo<FightCase>& info) { return std::string(EnumName(info.param.boss)); });

}  // namespace
