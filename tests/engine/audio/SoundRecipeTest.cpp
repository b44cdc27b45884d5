/*
 * Checks sound recipes from text to samples: entries must parse into voices and notes or fail with
 * a message that says where, and the clips made from them must have the right pitch, loudness and
 * length. Tests of the sound itself write an entry inline, pass it through Parse and Synthesize,
 * and measure stretches of the clip with Peak and Crossings. The block test instead makes each
 * sound a second time with SummedWhole and compares the two step for step, so that reference has
 * to draw noise and round numbers just as the maker does. It also reads the shipped recipes, so it
 * needs the asset folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/Chance.h"
#include "engine/core/Math.h"
#include "engine/core/Paths.h"

namespace {

constexpr int RATE = 48000;

// Wraps the entry's body as the only sound of a file, under the name "beep"; the doubled braces
// are fmt's escape for single ones.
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

// Counts from the second sample, since each is compared with the one before. The window must end
// within the sound, as its end is not held to the number of samples. One crossing more or less in
// 0.1 s moves the result by 10, which the callers' tolerances allow for.
double Crossings(std::span<const float> samples, double from, double to) {
  int count = 0;
  for (auto i = static_cast<size_t>(from * RATE) + 1; i < static_cast<size_t>(to * RATE); ++i) {
    count += samples[i - 1] < 0 && samples[i] >= 0;
  }
  return count / (to - from);
}

/// A sound made the plain way, every note in turn summed into the whole sound in floats, then stepped: what the
/// maker must give, a block at a time, to the last step. A note's envelope and wave are the maker's own, checked
/// by the tone and wave tests below; what this checks is the blocks' bookkeeping of onsets, overlaps, wraps and noise.
std::vector<int16_t> SummedWhole(const SoundRecipe& recipe, int rate) {
  std::vector<float> samples(static_cast<size_t>(ToLong(std::ceil(recipe.Length() * rate))));
  const auto size = static_cast<int64_t>(samples.size());
  for (size_t index = 0; index < recipe.voices.size(); ++index) {
    const SoundVoice& voice = recipe.voices[index];
    // Each voice has its own dice, seeded by its place, so its noise does not depend on the other
    // voices. They outlive the note loop: a later note goes on with the sequence instead of
    // repeating it.
    Dice dice(index + 1);
    double onset = voice.delay;
    for (const Note& note : voice.notes) {
      // The onset is summed in seconds and rounded afresh for each note, so rounding errors do not
      // pile up along the tune. It moves on before a rest is skipped, or the rest would take no
      // time.
      const int64_t first = ToLong(RoundAway(onset * rate));
      onset += note.steps * voice.step;
      if (note.frequency <= 0) continue;
      const double gate = note.steps * voice.step, sounding = gate + voice.release;
      double phase = 0;
      float noise = dice.Range(-1.0f, 1.0f);
      for (int64_t i = 0; i < ToLong(std::ceil(sounding * rate)); ++i) {
        int64_t at = first + i;
        // Without a loop, a tail past the end is dropped. In a loop it wraps, perhaps many times:
        // three steps of 0.02 s make about 2880 samples at 48000, while one note with a release of
        // 0.5 s sounds for about 24960.
        if (at >= size && !recipe.loop) break;
        at %= size;
        const double t = static_cast<double>(i) / rate;
        // Floats round at every addition, so voices and notes must be added in this order for the
        // final steps to match exactly.
        samples[at] +=
            static_cast<float>(voice.volume * Envelope(voice, t, gate)) * Oscillate(voice.wave, phase, noise);
        // The sweep is in semitones, spread over the note and its release: 12 doubles the
        // frequency by the end of the release. The phase moves after the sample is written, so a
        // note starts at phase 0.
        phase += note.frequency * std::exp2(voice.sweep * t / sounding / 12) / rate;
        if (phase >= 1) {
          // A high note can pass more than one whole cycle in a sample, as 9000 Hz at a rate of
          // 8000 moves 1.125, so all whole cycles are taken off, yet only one new noise value is
          // drawn.
          phase -= std::floor(phase);
          noise = dice.Range(-1.0f, 1.0f);
        }
      }
    }
  }
  std::vector<int16_t> steps(samples.size());
  std::ranges::transform(samples, steps.begin(), AudioClip::ToStep);
  return steps;
}

TEST(SoundRecipe, ASoundMadeInBlocksIsTheSoundSummedWhole) {
  std::vector<SoundRecipe> recipes;
  for (const auto& file : std::filesystem::directory_iterator(Paths::Asset("data/sound"))) {
    if (file.path().extension() == ".json") std::ranges::move(ReadSoundRecipes(file.path()), back_inserter(recipes));
  }
  // Guards against a comparison that passes because hardly any recipes were found.
  ASSERT_GT(recipes.size(), 100u);
  // Noise running on through notes that ring under each other, a loop whose release wraps round it more than once,
  // and sweeping voices over several blocks.
  for (const std::string_view entry : {
           R"({"wave": "noise", "notes": "8000 - 3000*3 9000 200", "step": 0.05, "release": 0.2})",
           R"({"loop": true, "notes": "C5 - E5", "step": 0.02, "release": 0.5, "volume": 0.3})",
           R"({"loop": true, "voices": [{"wave": "noise", "notes": "4000*2 - 7000", "step": 0.1, "release": 0.3},
               {"wave": "saw", "notes": "A3 C4 E4", "step": 0.4, "sweep": -7, "delay": 0.05}]})",
       }) {
    // These are all named "beep", by which the loop below picks the full rate for them.
    recipes.push_back(Parse(entry));
  }
  for (const SoundRecipe& recipe : recipes) {
    // A low rate keeps the shipped sounds quick to make twice; their block edges and wraps fall all the same.
    const int rate = recipe.name == "beep" ? RATE : 8000;
    EXPECT_TRUE(std::ranges::equal(Synthesize(recipe, rate).Steps(), SummedWhole(recipe, rate))) << recipe.name;
  }
}

TEST(SoundRecipe, AToneHasItsNotesPitchEnvelopeAndLength) {
  // A square wave is always at 1 or -1, so Peak reads the envelope times the volume: 0.4 at the
  // top of the attack, 0.5 * 0.4 = 0.2 when sustained, and 0.1 half way through the release.
  const AudioClip clip = Synthesize(Parse(R"({"wave": "square", "notes": "A4 - A5*2", "step": 0.1,
      "attack": 0.02, "decay": 0.05, "sustain": 0.5, "release": 0.1, "volume": 0.4})"),
                                    RATE);
  EXPECT_EQ(clip.Channels(), 1);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.5);  // four steps, then the release
  const auto samples = clip.Samples();
  EXPECT_LT(Peak(samples, 0, 0.01), 0.25);  // still rising
  EXPECT_NEAR(Peak(samples, 0.015, 0.025), 0.4, 0.01);
  EXPECT_NEAR(Peak(samples, 0.075, 0.1), 0.2, 0.01);  // sustained
  // The wave starts high, so the first upward crossing comes with the second cycle: 43 of them in
  // 0.1 s, read as 430.
  EXPECT_NEAR(Crossings(samples, 0, 0.1), 440, 15);
  EXPECT_LT(Peak(samples, 0.2, 0.2), 1e-6);  // the rest, where the first note's release has ended
  EXPECT_NEAR(Crossings(samples, 0.2, 0.4), 880, 15);
  EXPECT_NEAR(Peak(samples, 0.449, 0.451), 0.1, 0.005);  // half way through the release
  EXPECT_LT(Peak(samples, 0.499, 0.5), 0.01);
}

TEST(SoundRecipe, EachWaveHasItsShapeOverACycle) {
  struct Case {
    Wave wave;
    // Values at phases 0, 1/4, 1/2 and 3/4. The square's also settle which side its jump belongs
    // to: at exactly 1/2 it is already low. Noise gives back the value handed in, whatever the
    // phase.
    std::array<float, 4> atQuarters;
  };
  for (const auto& [wave, atQuarters] : {
           Case{Wave::Sine, {0, 1, 0, -1}},
           Case{Wave::Square, {1, 1, -1, -1}},
           Case{Wave::Saw, {-1, -0.5f, 0, 0.5f}},
           Case{Wave::Triangle, {1, 0, -1, 0}},
           Case{Wave::Noise, {0.3f, 0.3f, 0.3f, 0.3f}},
       }) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      EXPECT_NEAR(Oscillate(wave, quarter / 4.0, 0.3f), atQuarters[quarter], 1e-6)
          << static_cast<int>(wave) << " at " << quarter << "/4";
    }
  }
}

TEST(SoundRecipe, ASweepSlidesEachNotesPitch) {
  const AudioClip clip = Synthesize(Parse(R"({"notes": "440", "step": 1, "release": 0, "sweep": 12})"), RATE);
  const auto samples = clip.Samples();
  // Each window is judged by the pitch at its middle: 0.05 s into a one-second octave is about 455
  // Hz, and 0.05 s before its end about 850. A release would stretch the sweep beyond the second.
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
  // With no release, C4 is over when the noise begins at 0.1 s, so this window holds the second
  // voice alone.
  EXPECT_NEAR(Peak(clip.Samples(), 0.1, 0.2), 0.3, 0.05);
  const AudioClip again = Synthesize(recipe, RATE);
  EXPECT_TRUE(std::ranges::equal(clip.Samples(), again.Samples()));  // noise is the same every time
}

TEST(SoundRecipe, ALoopEndsWithItsNotesAndWrapsTheReleaseToTheStart) {
  // C5 ends with the loop at 0.2 s, so its release sounds over the opening rest, until 0.05 s.
  const AudioClip clip = Synthesize(Parse(R"({"loop": true, "notes": "- C5", "step": 0.1, "release": 0.05})"), RATE);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.2);
  EXPECT_GT(Peak(clip.Samples(), 0, 0.02), 0.2);
  EXPECT_LT(Peak(clip.Samples(), 0.06, 0.1), 1e-6);
}

TEST(SoundRecipe, NotesAreNamedInPitchesOrHertz) {
  const auto notes = Parse(R"({"notes": "A4 C4 F#5 Bb3 261.5 -*3 G2*2"})").voices.at(0).notes;
  // Named notes are in equal temperament from A4: C4 lies nine semitones below, 440 * 2^(-9/12) =
  // 261.6256. A bare number is hertz, and a rest has frequency 0.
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
      // Only the start is compared, so a message may go on to say more. Voices are counted from 1
      // in it.
      EXPECT_THAT(error.what(), testing::StartsWith(std::string(message))) << text;
    }
  }
}

TEST(SoundRecipe, CommentsAreAllowed) {
  EXPECT_EQ(ParseSoundRecipes("// taps\n{\"tap\": {\"notes\": \"C4\"}}", "test.json").size(), 1u);
}

}  // namespace
