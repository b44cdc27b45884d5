#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "tests/engine/audio/Mix.h"

namespace fs = std::filesystem;

namespace {

constexpr double SILENT = 1e-4;

double Peak(const AudioClip& clip) {
  float peak = 0;
  for (float sample : clip.Samples()) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// A folder of recipe files, given as name and text.
fs::path SoundFolder(const std::vector<std::pair<std::string, std::string>>& files) {
  // Long sounds are read again while a test plays them, so the folders go only as the test program ends.
  struct Removed {
    fs::path root;
    ~Removed() {
      std::error_code ignored;
      fs::remove_all(root, ignored);
    }
  };
  static const Removed folders{fs::path(testing::TempDir()) / ("sounds-" + std::to_string(::getpid()))};
  const fs::path folder = folders.root / testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(folder);
  for (const auto& [name, text] : files) std::ofstream(folder / name) << text;
  return folder;
}

TEST(Sounds, TheShippedSetHasEverySoundTheGameUsesAndTapsStayShortAndSoft) {
  Sounds::Load(Paths::Asset("data/sound"));
  for (std::string_view material : {"stone", "dirt", "wood", "metal", "crystal", "ice", "sand", "organic"}) {
    const auto dig = Sounds::Clip(fmt::format("dig_{}", material));
    EXPECT_LT(dig->Length(), 0.1) << material;  // heard up to ten times a second
    EXPECT_LE(Peak(*dig), 0.3) << material;
    EXPECT_GT(Peak(*dig), 0.05) << material;
    const auto smash = Sounds::Clip(fmt::format("break_{}", material));
    EXPECT_LT(smash->Length(), 0.6) << material;
    EXPECT_GT(Peak(*smash), 0.1) << material;
  }
  for (std::string_view name :
       {"click", "popup_open", "popup_close", "coin", "level_up", "error", "chest_open", "power_fire", "music_mine"}) {
    const auto clip = Sounds::Clip(name);
    EXPECT_GT(Peak(*clip), 0.05) << name;
    EXPECT_LT(Peak(*clip), 0.7) << name;
  }
  EXPECT_LT(Peak(*Sounds::Clip("music_mine")), 0.3);  // quiet under the game
}

TEST(Sounds, APlayedRecipeIsHeardForItsLengthAndThenIsSilent) {
  Sounds::Load(SoundFolder({{"a.json", R"({"beep": {"notes": "C5", "step": 0.1, "release": 0}})"}}));
  Sounds::Play("beep");
  const Mix mix = Mix::Render(0.3);
  EXPECT_GT(mix.Loudness(0.005, 0.095), 0.1);
  EXPECT_LT(mix.Loudness(0.11, 0.3), SILENT);
  Sounds::Play("beep", 0.5);
  Sounds::Play("beep", 0.5);  // two at once add up
  EXPECT_NEAR(Mix::Render(0.1).Loudness(0.005, 0.095), mix.Loudness(0.005, 0.095), 0.01);
  Sounds::Play("beep");
  Mix::Render(0.02);
  Sounds::Stop("beep");
  EXPECT_LT(Mix::Render(0.1).Loudness(0.005, 0.1), SILENT);
}

TEST(Sounds, AnUnknownNameIsLoggedAsAnErrorAndPlaysNothing) {
  Sounds::Load(SoundFolder({{"a.json", R"({"beep": {"notes": "C5"}})"}}));
  std::vector<std::string> errors;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level == Log::Level::Error) errors.emplace_back(message);
  });
  Sounds::Play("bleep");
  Sounds::PlayMusic("bleep");
  Log::SetListener(nullptr);
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors.at(0), testing::HasSubstr("\"bleep\""));
  EXPECT_LT(Mix::Render(0.1).Loudness(0, 0.1), SILENT);
  EXPECT_EQ(Sounds::Music(), "");
}

TEST(Sounds, MusicLoopsAndCrossFadesToTheNextTrack) {
  Sounds::Load(SoundFolder({{"music.json", R"({
      "low": {"loop": true, "notes": "A3 C4", "step": 0.25, "release": 0, "volume": 0.2},
      "high": {"loop": true, "notes": "A5", "step": 0.5, "release": 0, "volume": 0.2}})"}}));
  const double fade = Sounds::MUSIC_FADE_SECONDS;
  Sounds::PlayMusic("low");
  EXPECT_EQ(Sounds::Music(), "low");
  const Mix first = Mix::Render(fade + 2);
  EXPECT_GT(first.Loudness(fade + 1.1, fade + 1.4), 0.05);  // well past the clip's own half second
  EXPECT_NEAR(first.Crossings(fade, fade + 2), (220 + 261.6) / 2, 10);
  Sounds::PlayMusic("low");  // already playing: goes on
  Sounds::PlayMusic("high");
  const Mix change = Mix::Render(fade + 1);
  EXPECT_NEAR(change.Crossings(fade + 0.1, fade + 1), 880, 15);
  EXPECT_EQ(Sounds::Music(), "high");
  Sounds::StopMusic();
  EXPECT_EQ(Sounds::Music(), "");
  EXPECT_LT(Mix::Render(fade + 0.5).Loudness(fade + 0.1, fade + 0.5), SILENT);
}

TEST(Sounds, APreparedClipIsTheOneMadeOnTheSpotAndIsHandedOutEverAfter) {
  const fs::path folder = SoundFolder({{"music.json", R"({
      "tune": {"loop": true, "notes": "A3 C4 E4 - G4", "step": 0.25, "release": 0.2, "volume": 0.2},
      "rise": {"notes": "C4*4", "sweep": 12, "step": 0.25}})"}});
  Sounds::Load(folder);
  const auto tune = Sounds::Clip("tune");
  const auto rise = Sounds::Clip("rise");
  Sounds::Load(folder);
  Sounds::Prepare("tune");
  Sounds::Prepare("rise");
  Sounds::Prepare("tune");     // started already: left alone
  Sounds::Prepare("missing");  // unknown: nothing to make
  const auto preparedTune = Sounds::Clip("tune");
  const auto preparedRise = Sounds::Clip("rise");
  EXPECT_TRUE(std::ranges::equal(preparedTune->Samples(), tune->Samples()));
  EXPECT_TRUE(std::ranges::equal(preparedRise->Samples(), rise->Samples()));
  EXPECT_EQ(Sounds::Clip("tune"), preparedTune);
  Sounds::Prepare("tune");  // made already: left alone
  EXPECT_EQ(Sounds::Clip("tune"), preparedTune);
}

/// Three-second music tracks, over the length that the library keeps for good, and a short beep.
constexpr std::string_view TRACKS = R"({
    "tune": {"loop": true, "notes": "A3*12", "step": 0.25, "release": 0, "volume": 0.2},
    "other": {"loop": true, "notes": "C4*12", "step": 0.25, "release": 0, "volume": 0.2},
    "beep": {"notes": "C5", "step": 0.1, "release": 0}})";

/// Renders the mix for `seconds`, then lets the players give up what they finished with.
void RenderAndCollect(double seconds) {
  Mix::Render(seconds);
  Sounds::Collect();
}

TEST(Sounds, ALongSoundIsFreedOnceNothingPlaysItAndMadeAgainForTheNextPlay) {
  Sounds::Load(SoundFolder({{"music.json", std::string(TRACKS)}}));
  RenderAndCollect(Sounds::MUSIC_FADE_SECONDS + 0.1);
  const size_t before = AudioClip::BytesInMemory();
  const double fade = Sounds::MUSIC_FADE_SECONDS;
  Sounds::Play("beep");
  const std::weak_ptr<const AudioClip> beep = Sounds::Clip("beep");
  // A track not made yet is made beside the game and starts once it is ready; here it is taken at once.
  Sounds::PlayMusic("tune");
  std::weak_ptr<const AudioClip> tune;
  {
    const auto clip = Sounds::Clip("tune");
    tune = clip;
    Sounds::Collect();
  }
  const int tuneFrames = tune.lock()->Frames();
  RenderAndCollect(0.5);
  EXPECT_FALSE(tune.expired()) << "playing";
  Sounds::PlayMusic("other");
  {
    // Held until the music takes it: a clip let go of first would be made again beside the game, and be still
    // in the making, or ready but untaken, when the music stops below.
    const auto other = Sounds::Clip("other");
    Sounds::Collect();
  }
  RenderAndCollect(fade / 2);
  EXPECT_FALSE(tune.expired()) << "still fading out";
  RenderAndCollect(fade / 2 + 0.1);
  EXPECT_TRUE(tune.expired()) << "faded out";
  EXPECT_FALSE(beep.expired()) << "a short sound is kept";
  Sounds::StopMusic();
  RenderAndCollect(fade + 0.1);
  EXPECT_EQ(AudioClip::BytesInMemory() - before, beep.lock()->Frames() * beep.lock()->Channels() * sizeof(int16_t))
      << "only the beep is left";

  Sounds::PlayMusic("tune");
  EXPECT_EQ(Sounds::Music(), "tune");
  // Made again beside the game; the first frame that finds it ready starts it, fading in.
  for (int frame = 0; frame < 1000 && Mix::Render(0.02).Loudness(0, 0.02) == 0; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Sounds::Collect();
  }
  EXPECT_EQ(Sounds::Clip("tune")->Frames(), tuneFrames);
  const Mix again = Mix::Render(fade + 0.5);
  EXPECT_NEAR(again.Crossings(fade, fade + 0.5), 220, 10);
  Sounds::StopMusic();
  RenderAndCollect(fade + 0.1);
}

TEST(Sounds, SoundsMadeOnTheSpotAreKeptUpToTheirShareTheLeastLatelyAskedForGoingFirst) {
  struct Case {
    const char* what;
    double seconds;
    size_t share;
  };
  // Short sounds, and long ones asked for without being prepared: a chest's loop, an upgrade's chimes.
  for (const Case& test :
       {Case{"short", 1.5, Sounds::KEPT_SHORT_SOUND_BYTES}, Case{"long", 2.5, Sounds::KEPT_LONG_SOUND_BYTES}}) {
    SCOPED_TRACE(test.what);
    std::string recipes = "{";
    constexpr int COUNT = 12;
    for (int i = 0; i < COUNT; ++i) {
      recipes += fmt::format(R"({}"s{}": {{"notes": "{}", "step": {}, "release": 0}})", i ? "," : "", i, 200 + 10 * i,
                             test.seconds);
    }
    Sounds::Load(SoundFolder({{"a.json", recipes + "}"}}));
    const size_t before = AudioClip::BytesInMemory();
    const auto playing = Sounds::Clip("s0");
    const std::vector<int16_t> second(Sounds::Clip("s1")->Steps().begin(), Sounds::Clip("s1")->Steps().end());
    std::vector<std::weak_ptr<const AudioClip>> made;
    for (int i = 0; i < COUNT; ++i) made.push_back(Sounds::Clip(fmt::format("s{}", i)));
    ASSERT_GT(COUNT * second.size() * sizeof(int16_t), test.share) << "more than their share";
    EXPECT_LE(AudioClip::BytesInMemory() - before, test.share);
    EXPECT_TRUE(made[1].expired()) << "asked for least lately";
    EXPECT_FALSE(made[COUNT - 1].expired());
    EXPECT_EQ(Sounds::Clip("s0"), playing) << "held meanwhile, so kept";
    EXPECT_TRUE(std::ranges::equal(Sounds::Clip("s1")->Steps(), second)) << "made again as it was";
  }
}

TEST(Sounds, APreparedLongSoundThatNothingTakesIsDropped) {
  Sounds::Load(SoundFolder({{"music.json", std::string(TRACKS)}}));
  const size_t before = AudioClip::BytesInMemory();
  Sounds::Prepare("tune");
  for (int wait = 0; wait < 500 && AudioClip::BytesInMemory() == before; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int frame = 1; frame < Sounds::UNTAKEN_PREPARATION_FRAMES; ++frame) Sounds::Collect();
  EXPECT_GT(AudioClip::BytesInMemory(), before) << "kept for a while for the play it was made for";
  Sounds::Collect();
  EXPECT_EQ(AudioClip::BytesInMemory(), before);
}

// The shipped set read ahead at a start must not come in later over a folder read meanwhile.
TEST(Sounds, AFolderLoadedWhileTheShippedSetIsReadAheadIsTheOneThatPlays) {
  const Sounds::ReadingAhead ahead;
  Sounds::Load(SoundFolder({{"a.json", R"({"beep": {"notes": "C5"}})"}}));
  EXPECT_TRUE(Sounds::Has("beep"));
  EXPECT_FALSE(Sounds::Has("click"));
}

// A sound named to the reading ahead is made there: its first play makes nothing, and an unknown name spoils nothing.
TEST(Sounds, ASoundMadeWhileTheShippedSetIsReadAheadIsReadyForItsFirstPlay) {
  {
    const Sounds::ReadingAhead ahead({"no such sound", "Audio/gui/TutorialNotification"});
  }
  const size_t made = AudioClip::BytesInMemory();
  EXPECT_GT(made, 0u);
  const auto chime = Sounds::Clip("Audio/gui/TutorialNotification");
  EXPECT_EQ(AudioClip::BytesInMemory(), made);
  EXPECT_FALSE(Sounds::Has("no such sound"));
  EXPECT_EQ(Sounds::Clip("Audio/gui/TutorialNotification"), chime);
}

TEST(Sounds, LoadingNamesTheFileAndEntryOfAFault) {
  const fs::path bad =
      SoundFolder({{"a.json", R"({"tap": {"notes": "C4"}})"}, {"b.json", R"({"tap": {"notes": "D4"}})"}});
  EXPECT_THAT([&] { Sounds::Load(bad); }, testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                                              testing::HasSubstr("b.json: \"tap\""), testing::HasSubstr("a.json"))));
  std::ofstream(bad / "b.json") << R"({"knock": {"wave": "drum", "notes": "C4"}})";
  EXPECT_THAT([&] { Sounds::Load(bad); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("b.json: \"knock\": \"wave\"")));
}

}  // namespace
