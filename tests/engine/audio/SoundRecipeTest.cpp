#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundRecipe.h"

namespace {

constexpr int RATE = 48000;

SoundRecipe Parse(std::string_view entry) {
  const auto recipes = ParseSoundRecipes(fmt::format(R"({{"beep": {}}})", entry), "test.json");
  EXPECT_EQ(recipes.size(), 1u);
  return recipes.at(0);
}

double Peak(std::span<const float> samples, double from, double to) {
  float peak = 0;
  for (auto i = static_cast<size_t>(from * RATE); i < std::min(samples.size(), static_cast<size_t>(to * RATE)); ++i) {
    peak = std::max(peak, std::abs(samples[i]));
  }
  return peak;
}

double Crossings(std::span<const float> samples, double from, double to) {
  int count = 0;
  for (auto i = static_cast<size_t>(from * RATE) + 1; i < static_cast<size_t>(to * RATE); ++i) {
    count += samples[i - 1] < 0 && samples[i] >= 0;
  }
  return count / (to - from);
}

TEST(SoundRecipe, AToneHasItsNotesPitchEnvelopeAndLength) {
  const AudioClip clip = Synthesize(Parse(R"({"wave": "square", "notes": "A4 - A5*2", "step": 0.1,
      "attack": 0.02, "decay": 0.05, "sustain": 0.5, "release": 0.1, "volume": 0.4})"),
                                    RATE);
  EXPECT_EQ(clip.Channels(), 1);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.5);  // four steps, then the release
  const auto samples = clip.Samples();
  EXPECT_LT(Peak(samples, 0, 0.01), 0.25);  // still rising
  EXPECT_NEAR(Peak(samples, 0.015, 0.025), 0.4, 0.01);
  EXPECT_NEAR(Peak(samples, 0.075, 0.1), 0.2, 0.01);  // sustained
  EXPECT_NEAR(Crossings(samples, 0, 0.1), 440, 15);
  EXPECT_LT(Peak(samples, 0.2, 0.2), 1e-6);  // the rest, where the first note's release has ended
  EXPECT_NEAR(Crossings(samples, 0.2, 0.4), 880, 15);
  EXPECT_NEAR(Peak(samples, 0.449, 0.451), 0.1, 0.005);  // half way through the release
  EXPECT_LT(Peak(samples, 0.499, 0.5), 0.01);
}

TEST(SoundRecipe, ASweepSlidesEachNotesPitch) {
  const AudioClip clip = Synthesize(Parse(R"({"notes": "440", "step": 1, "release": 0, "sweep": 12})"), RATE);
  const auto samples = clip.Samples();
  EXPECT_NEAR(Crossings(samples, 0, 0.1), 440 * std::exp2(0.05), 20);
  EXPECT_NEAR(Crossings(samples, 0.9, 1), 880 * std::exp2(-0.05), 20);
}

TEST(SoundRecipe, VoicesPlayTogetherAndTakeTheirEntrysFields) {
  const SoundRecipe recipe = Parse(R"({"volume": 0.2, "release": 0, "voices": [
      {"notes": "C4"}, {"wave": "noise", "notes": "8000", "delay": 0.1, "volume": 0.3}]})");
  ASSERT_EQ(recipe.voices.size(), 2u);
  EXPECT_FLOAT_EQ(recipe.voices[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(recipe.voices[1].volume, 0.3f);
  EXPECT_EQ(recipe.voices[1].wave, Wave::Noise);
  EXPECT_DOUBLE_EQ(recipe.Length(), 0.2);
  const AudioClip clip = Synthesize(recipe, RATE);
  EXPECT_NEAR(Peak(clip.Samples(), 0.1, 0.2), 0.3, 0.05);
  const AudioClip again = Synthesize(recipe, RATE);
  EXPECT_TRUE(std::ranges::equal(clip.Samples(), again.Samples()));  // noise is the same every time
}

TEST(SoundRecipe, ALoopEndsWithItsNotesAndWrapsTheReleaseToTheStart) {
  const AudioClip clip = Synthesize(Parse(R"({"loop": true, "notes": "- C5", "step": 0.1, "release": 0.05})"), RATE);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.2);
  EXPECT_GT(Peak(clip.Samples(), 0, 0.02), 0.2);
  EXPECT_LT(Peak(clip.Samples(), 0.06, 0.1), 1e-6);
}

TEST(SoundRecipe, NotesAreNamedInPitchesOrHertz) {
  const auto notes = Parse(R"({"notes": "A4 C4 F#5 Bb3 261.5 -*3 G2*2"})").voices.at(0).notes;
  const std::vector<float> hertz{440, 261.6256f, 739.9888f, 233.0819f, 261.5f, 0, 97.99886f};
  ASSERT_EQ(notes.size(), hertz.size());
  for (size_t i = 0; i < hertz.size(); ++i) EXPECT_NEAR(notes[i].frequency, hertz[i], 0.01) << i;
  EXPECT_EQ(notes[5].steps, 3);
  EXPECT_EQ(notes[6].steps, 2);
}

TEST(SoundRecipe, AFaultNamesTheFileTheEntryAndTheProblem) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"beep": {"wave": "sinus", "notes": "C4"}})", R"(test.json: "beep": "wave" is "sinus")"},
      {R"({"beep": {"notes": "C4", "pich": 2}})", R"(test.json: "beep": unknown field "pich")"},
      {R"({"beep": {"wave": "sine"}})", R"(test.json: "beep": needs "notes")"},
      {R"({"beep": {"notes": "C4 H4"}})", R"(test.json: "beep": "H4" is no note)"},
      {R"({"beep": {"notes": "C4*0"}})", R"(test.json: "beep": note "C4*0" must end)"},
      {R"({"beep": {"notes": ""}})", R"(test.json: "beep": "notes" holds no notes)"},
      {R"({"beep": {"notes": "C4", "sustain": 2}})", R"(test.json: "beep": "sustain" is 2, but must lie in 0..1)"},
      {R"({"beep": {"notes": "C4", "step": "long"}})", R"(test.json: "beep": "step" must be a number)"},
      {R"({"beep": {"notes": "C4*999", "step": 1}})", R"(test.json: "beep": lasts)"},
      {R"({"beep": {"voices": [{"notes": "C4"}, {"notes": "C4", "decay": -1}]}})",
       R"(test.json: "beep": voice 2: "decay" is -1)"},
      {R"({"beep": {"notes": "C4", "voices": []}})", R"(test.json: "beep": "voices" must be a list of one or more)"},
      {R"({"beep": {"notes": "C4"}, "beep": {"notes": "D4"}})", R"(test.json: "beep" is there twice)"},
      {R"({"beep": {"notes": "C4",}})", "test.json: not valid JSON"},
      {R"(["beep"])", "test.json: must hold an object of named sounds"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseSoundRecipes(text, "test.json");
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), testing::StartsWith(std::string(message))) << text;
    }
  }
}

TEST(SoundRecipe, CommentsAreAllowed) {
  EXPECT_EQ(ParseSoundRecipes("// taps\n{\"tap\": {\"notes\": \"C4\"}}", "test.json").size(), 1u);
}

}  // namespace
