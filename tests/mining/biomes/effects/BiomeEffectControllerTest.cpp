/*
 * Follows a change of biome through what it shows and plays: the veil and its burst, the look
 * object, the wall's light, the weather and the pooled sounds. A test asks BiomeController for a
 * biome, lets frames run on a virtual clock, and then searches the world for the objects the
 * effect controller made or removed. The fixture brings up content, light, wall and controllers in
 * that order; tests that need particle bursts, the sound pool or a camera add those themselves.
 * Season and quality are shared state that the looks respond to, so most tests set them before
 * entering a biome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "content/ContentLoader.h"
#include "content/ContentRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Image.h"
#include "engine/core/Chance.h"
#include "engine/core/Color.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/WallFraming.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/biomes/effects/BiomeLook.h"
#include "mining/biomes/effects/MoonBiomeEffect.h"
#include "mining/biomes/effects/RainForestEffect.h"
#include "mining/biomes/effects/SnowEffect.h"
#include "mining/biomes/effects/TwilightForestEffect.h"
#include "mining/biomes/effects/VolcanoEffect.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "presentation/particles/ParticleSystems.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

/// The real biomes and looks, a wall, its light and the effect controller, in the home biome.
class BiomeEffectControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterBiomeEffectTemplates();
    // The light is given the main light's name, and the tests read it back through MainLight().
    GameObject::Create(std::string(LightComponent::mainName)).AddComponent<LightComponent>();
    BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
    // Called only to bring the controller into being; by the end of the step below, the home
    // biome's look stands.
    BiomeEffectController::Instance();
    Frames::Step();
  }

  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }
  static const BiomeData& Home() { return *Config().plainsBiome.Get(); }
  static const BiomeData& Desert() { return *Config().desertBiome.Get(); }
  static const BiomeData& Tundra() { return *Config().tundraBiome.Get(); }
  static const BiomeData* Current() { return BiomeController::CurrentBiome()->biomeLocation; }
  // Goes to a biome without a veil and runs one frame so that the new look is made. Tests that
  // watch the journey itself, or the moment before that frame, call SetBiome directly.
  static void Enter(const BiomeData& biome) {
    BiomeController::Instance()->UnlockBiome(biome);
    BiomeController::Instance()->SetBiome(biome, false, true, false);
    Frames::Step();
  }
  // Counts arrivals, which shows a journey made twice even though Current() would look the same.
  static int32_t TimesEntered(const BiomeData& biome) { return BiomeController::Record(biome).amountEntered; }
  static const TransitionLook& TransitionOf(const BiomeData& biome) {
    return BiomeEffectData::Instance()->LookFor(biome)->transition;
  }
};

TEST_F(BiomeEffectControllerTest, ATravelHappensOnceAtTheTransitionsMiddleAndARepeatedRequestIsDropped) {
  BiomeController& biomes = *BiomeController::Instance();
  biomes.UnlockBiome(Desert());
  biomes.SetBiome(Desert(), true, false, false);
  // The same request while the first is still under way; were it kept, the count below would end
  // at 2.
  biomes.SetBiome(Desert(), true, false, false);
  EXPECT_TRUE(BiomeEffectController::HasCurrentTransition());
  EXPECT_EQ(Current(), &Home()) << "the screen is covered before the biome changes";

  // A tenth of a second past the start-up time, so the change has happened but the veil has not
  // yet gone.
  Frames::RunFor(TransitionOf(Desert()).startUpTime + 0.1);
  EXPECT_EQ(Current(), &Desert());
  EXPECT_EQ(TimesEntered(Desert()), 1);
  EXPECT_TRUE(BiomeEffectController::HasCurrentTransition()) << "the veil is still lifting";

  // Runs past the veil's end, to show that nothing left over from the repeated request travels
  // again.
  Frames::RunFor(TransitionOf(Desert()).delayBeforeDestroy + 0.5);
  EXPECT_FALSE(BiomeEffectController::HasCurrentTransition());
  EXPECT_EQ(TimesEntered(Desert()), 1);
  EXPECT_EQ(GameObject::FindAnywhere("TransitionVeil"), nullptr);
  EXPECT_EQ(SaveData::Instance().activeBiomeID, Desert().id);
}

TEST_F(BiomeEffectControllerTest, ATravelThrowsOutABurstInTheNewBiomesColourThatOutlivesTheVeil) {
  // The fixture does not register the particle templates, so each test that looks for the burst
  // does it first.
  RegisterParticleTemplates();
  BiomeController& biomes = *BiomeController::Instance();
  biomes.UnlockBiome(Desert());
  biomes.SetBiome(Desert(), true, false, false);
  Frames::RunFor(TransitionOf(Desert()).startUpTime + 0.1);
  const auto bursts = World::Get().FindAll<psBiomeChange>();
  ASSERT_EQ(bursts.size(), 1u);
  const ParticleEmitter& motes = *bursts[0]->biomePS;
  EXPECT_GT(motes.System().Count(), 0);
  const Color sand = psBiomeChange::StartColorFor(Desert());
  // The burst's colour is the biome's, lightened towards white. The desert's blue of 0.4 becomes
  // 0.4 * 0.7 + 0.3 = 0.58, while dark green, with no blue, would give 0.3; the blue channel
  // therefore tells the two apart.
  EXPECT_NEAR(motes.System().settings.startColorMax.b, sand.b * 0.7f + 0.3f, 1e-4f) << "the desert's sand, not green";

  Frames::RunFor(TransitionOf(Desert()).delayBeforeDestroy + 0.1);
  EXPECT_EQ(GameObject::FindAnywhere("TransitionVeil"), nullptr);
  EXPECT_EQ(World::Get().FindAll<psBiomeChange>().size(), 1u) << "the motes finish their flight";
  // Three more seconds are enough for the motes to die, after which the burst must have removed
  // itself.
  Frames::RunFor(3);
  EXPECT_TRUE(World::Get().FindAll<psBiomeChange>().empty());
}

// The veil's burst makes the journey on its kind's own time: most biomes change half a second after the kind's sound
// and show, mesa and the moon later for shows of their own, and always while the veil still hides the wall. A journey
// that forces a locked biome open still arrives.
TEST_F(BiomeEffectControllerTest, TheVeilsBurstMakesTheJourneyOnItsKindsOwnTime) {
  RegisterParticleTemplates();
  struct Case {
    const BiomeData* biome;
    double change;
    bool locked;
  };
  BiomeController& biomes = *BiomeController::Instance();
  // Each time is checked from both sides: the desert must still be away at 0.5 s and reached at
  // 0.7 s, mesa at 0.9 s and 1.1 s, the moon at 2.15 s and 2.35 s. The tundra is left locked, and
  // its request carries the flag that forces it open.
  for (const Case& c : {Case{&Desert(), 0.6, false}, Case{Config().mesaBiome.Get(), 1.0, false},
                        Case{Config().moonBiome.Get(), 2.25, false}, Case{&Tundra(), 0.6, true}}) {
    if (!c.locked) biomes.UnlockBiome(*c.biome);
    biomes.SetBiome(*c.biome, true, c.locked, false);
    Frames::RunFor(c.change - 0.1);
    EXPECT_EQ(Current(), &Home()) << c.biome->id;
    const bool mesa = c.biome == Config().mesaBiome.Get();
    // Mesa's own show must already be running before the biome changes, and no other case may
    // bring it up.
    EXPECT_EQ(GameObject::FindAnywhere("MesaBiomeEffect") != nullptr, mesa) << c.biome->id;
    Frames::RunFor(0.2);
    EXPECT_EQ(Current(), c.biome) << c.biome->id;
    const BiomeEffectTransitionChild* veil = World::Get().FindFirst<BiomeEffectTransitionChild>();
    ASSERT_NE(veil, nullptr) << c.biome->id;
    EXPECT_GT(veil->Veil->GetColor().a, 0.8f) << c.biome->id << ": the change is out of sight";
    Frames::RunFor(3);
    EXPECT_FALSE(BiomeEffectController::HasCurrentTransition()) << c.biome->id;
    EXPECT_EQ(GameObject::FindAnywhere("MesaBiomeEffect"), nullptr) << "the sand has blown over";
    // Each case expects to set out from the home biome, so the player is put back there.
    Enter(Home());
  }
}

// Only the six first kinds burst in colours of their own; every later kind, and a biome of no kind, bursts dark green.
TEST_F(BiomeEffectControllerTest, TheBurstsColourIsItsKindsOrDarkGreen) {
  const Color green{0, 0.5f, 0, 1};
  EXPECT_EQ(psBiomeChange::StartColorFor(Home()), Color(0.08f, 0.5f, 0, 1));
  EXPECT_EQ(psBiomeChange::StartColorFor(Desert()), Color(0.87f, 0.87f, 0.4f, 1));
  EXPECT_EQ(psBiomeChange::StartColorFor(*Config().volcanoBiome.Get()), green);
  const BiomeData& noKind = *ContentRef<BiomeData>("RududozeLair").Get();
  // Makes sure this biome really has no kind; otherwise the line below would test the same rule as
  // the volcano above.
  ASSERT_FALSE(noKind.hasBiomeTypeForBackwardsCompatibility);
  EXPECT_EQ(psBiomeChange::StartColorFor(noKind), green);
}

TEST_F(BiomeEffectControllerTest, AnUnlockDuringATransitionRunsItsOwnAndBothTravel) {
  BiomeController& biomes = *BiomeController::Instance();
  biomes.UnlockBiome(Desert());
  biomes.SetBiome(Desert(), true, false, false);
  Frames::RunFor(0.2);
  biomes.UnlockBiome(Tundra());
  // The last flag is true only in this call; the repeated request that is dropped in the first
  // test passes false.
  biomes.SetBiome(Tundra(), true, false, true);
  Frames::RunFor(3);
  // Current() shows only the last arrival, so the counts are what prove that the desert's journey
  // was made as well and not replaced by the tundra's.
  EXPECT_EQ(TimesEntered(Desert()), 1);
  EXPECT_EQ(TimesEntered(Tundra()), 1);
  EXPECT_EQ(Current(), &Tundra());
  EXPECT_FALSE(BiomeEffectController::HasCurrentTransition());
}

TEST_F(BiomeEffectControllerTest, TheLookObjectAndTheWallsLightFollowTheBiome) {
  // Held as a Ref because it turns false when its object is destroyed, which is what is checked
  // after the journey.
  const Ref<GameObject> homeLook = BiomeEffectController::Instance()->CurrentBiomeEffect();
  ASSERT_TRUE(homeLook);
  BiomeController& biomes = *BiomeController::Instance();
  biomes.UnlockBiome(Desert());
  biomes.SetBiome(Desert(), false, false, false);
  Frames::Step();
  EXPECT_FALSE(homeLook) << "the old biome's look is gone";
  ASSERT_TRUE(BiomeEffectController::Instance()->CurrentBiomeEffect());
  const Lighting& light = MainLight()->Settings();
  const BiomeLook& desert = *BiomeEffectData::Instance()->LookFor(Desert());
  // Compared exactly, since the light takes its colour and intensity from the look's data as they
  // stand.
  EXPECT_EQ(light.color, *Color::Parse(desert.lightColor));
  EXPECT_EQ(light.intensity, desert.lightIntensity);
}

// A check of the content data, made without entering the biomes. An effect, an ambience and a
// transition sound may be left empty, but the transition's template must exist and each colour
// must parse; the messages carry the biome's id so that a bad entry can be found.
TEST_F(BiomeEffectControllerTest, EveryBiomeHasALookWhoseTransitionSoundsAndColoursExist) {
  for (const ContentRef<BiomeData>& ref : Config().biomeDataCollection) {
    const BiomeLook* look = BiomeEffectData::Instance()->LookFor(*ref.Get());
    ASSERT_NE(look, nullptr) << ref.Get()->id;
    EXPECT_TRUE(Resources::HasTemplate(look->transition.transitionTemplate)) << ref.Get()->id;
    // A transition without a sound of its own (the volcano's) plays its behaviour's sounds instead.
    EXPECT_TRUE(look->transition.sound.empty() || Sounds::Has(look->transition.sound)) << ref.Get()->id;
    EXPECT_TRUE(look->effect.empty() || Resources::HasTemplate(look->effect)) << ref.Get()->id;
    EXPECT_TRUE(look->ambience.empty() || Sounds::Has(look->ambience)) << ref.Get()->id;
    for (const std::string* colour : {&look->lightColor, &look->ambientColor, &look->transition.color}) {
      EXPECT_TRUE(Color::Parse(*colour)) << ref.Get()->id << ": " << *colour;
    }
    for (const WeatherLook& weather : look->weather) {
      EXPECT_TRUE(Color::Parse(weather.colorMin) && Color::Parse(weather.colorMax)) << ref.Get()->id;
    }
  }
}

TEST_F(BiomeEffectControllerTest, EveryBiomesWeatherReachesAcrossTheWholeWallInSight) {
  // The widest view is the landscape one. The weather's sheet hangs a little before the wall, where the camera, that
  // close, takes in about 85 % of the wall's width and height in sight.
  constexpr float HALF_WIDTH = WallFraming::LandscapeWidth / 2 * 0.85f;
  constexpr float HALF_HEIGHT = WallFraming::LandscapeMinimumHeight / 2 * 0.85f;
  // The particles' places are drawn from the cosmetic dice: a fixed roll keeps a rare gust from failing the run.
  Chance::Seed(20261231);
  for (const ContentRef<BiomeData>& ref : Config().biomeDataCollection) {
    const BiomeLook& look = *BiomeEffectData::Instance()->LookFor(*ref.Get());
    for (size_t index = 0; index < look.weather.size(); ++index) {
      GameObject& root = GameObject::Create("Look");
      // Builds one weather layer straight from its data under a bare root, so no travel and no
      // quality setting comes into it.
      ParticleSystem& weather = MakeWeather(root, look.weather[index]).GetComponent<ParticleEmitter>()->System();
      Frames::Step();
      // Sampled over a while in its steady state, in four strips side by side: none may hold less than a quarter of
      // the fullest, or one side of the wall stands bare.
      std::array<int, 4> strips{};
      // Forty samples half a second apart cover 20 seconds.
      for (int sample = 0; sample < 40; ++sample) {
        for (const Particle& particle : weather.Particles()) {
          const Vec3 at = weather.WorldPosition(particle);
          // Particles out of sight are left out, and this also keeps the strip index below within
          // 0 to 3.
          if (std::abs(at.x) >= HALF_WIDTH || std::abs(at.y) >= HALF_HEIGHT) continue;
          // A strip is half of HALF_WIDTH wide. At x = 0 the division gives 2, the first strip
          // right of the middle; just inside the left edge it gives 0, and just inside the right
          // edge a little under 4, which is cut to 3.
          ++strips[static_cast<size_t>((at.x + HALF_WIDTH) / (HALF_WIDTH / 2))];
        }
        // Steps this particle system alone, without running a frame for the rest of the world.
        weather.Step(0.5f);
      }
      const auto [sparsest, densest] = std::ranges::minmax(strips);
      // Multiplied rather than divided, so the integers lose nothing: 25 against 100 passes, 24
      // against 100 fails.
      EXPECT_GE(sparsest * 4, densest) << ref.Get()->id << " weather " << index << ": " << strips[0] << " " << strips[1]
                                       << " " << strips[2] << " " << strips[3];
      // Destroyed at once, so the next layer does not share the world with this one.
      DestroyImmediate(root);
    }
  }
}

}  // namespace

namespace {

TEST_F(BiomeEffectControllerTest, TheTundrasBlizzardBlowsOnlyInWinter) {
  EventController& events = *EventController::Instance();
  for (const bool winter : {false, true}) {
    events.ACTIVE_SEASON = winter ? SeasonEntity::WinterSeasonEntity() : nullptr;
    // Going by way of the desert makes the tundra's look anew in the second round too, when the
    // player already stands in the tundra and the season has changed.
    for (const BiomeData* biome : {&Desert(), &Tundra()}) {
      BiomeController::Instance()->UnlockBiome(*biome);
      BiomeController::Instance()->SetBiome(*biome, false, true, false);
      Frames::Step();
    }
    const auto snow = World::Get().FindAll<SnowEffect>();
    // Exactly one also shows that the look of the round before is gone.
    ASSERT_EQ(snow.size(), 1u) << "winter " << winter;
    EXPECT_EQ(snow[0]->BlizzardGameObject->ActiveSelf(), winter);
  }
}

TEST_F(BiomeEffectControllerTest, ABiomesWeatherGoesAndComesBackAsThePlayerChangesTheQuality) {
  GameData& game = *GameData::Instance();
  const BiomeData& desert = Desert();
  ASSERT_FALSE(BiomeEffectData::Instance()->LookFor(desert)->weather.empty()) << "the desert's dust is its weather";
  game.SetGFXQualityLevel(0, false);
  Enter(desert);
  // The same look object is kept through all the quality changes, so the weather must come and go
  // within it and not by a new look being made.
  const GameObject& look = *BiomeEffectController::Instance()->CurrentBiomeEffect();
  // Counts anew at each call, as the emitters are made and removed between the checks.
  const auto falling = [&look] { return look.GetComponentsInChildren<ParticleEmitter>().size(); };
  EXPECT_EQ(falling(), 0u) << "none at the lowest quality";
  game.SetGFXQualityLevel(1, false);
  EXPECT_GT(falling(), 0u) << "back as soon as the quality is raised, without travelling";
  game.SetGFXQualityLevel(0, false);
  EXPECT_EQ(falling(), 0u);
}

TEST_F(BiomeEffectControllerTest, TheLavaFieldsShimmerOnlyAtTheHighestQuality) {
  const BiomeData& lava = *FEntityManager::Get<BiomeData>("lavafields");
  for (const int quality : {1, 2}) {
    // Written straight into the save data instead of through SetGFXQualityLevel; the detour
    // through the desert below then has the lava fields' look made under the new setting.
    SaveData::Instance().gfxQualitySetting = quality;
    for (const BiomeData* biome : {&Desert(), &lava}) {
      BiomeController::Instance()->UnlockBiome(*biome);
      BiomeController::Instance()->SetBiome(*biome, false, true, false);
      Frames::Step();
    }
    const auto heat = World::Get().FindAll<VolcanoEffect>();
    ASSERT_EQ(heat.size(), 1u) << "quality " << quality;
    // Level 1 still has the effect object, only switched off, so it can be looked up in both
    // rounds.
    EXPECT_EQ(heat[0]->HeatWaveEffect->ActiveSelf(), quality == 2);
  }
}

TEST_F(BiomeEffectControllerTest, TheTwilightForestsGlowAndLightTurnWithTheClock) {
  LightComponent& light = *MainLight();
  // The script is handed the fixture's own light, the one whose intensity the checks below read.
  light.Object().AddComponent<MasterLightScript>().NonShadowLightObject = light;
  BiomeController& biomes = *BiomeController::Instance();
  // The clock is read again every second, so the time of day is turned by inverting it.
  const auto turnTo = [&biomes](TimeOfDay time) {
    // The first check brings the current time up to date, the override is flipped only if that
    // time is not the wanted one, and the second check applies it. This way the test does not
    // depend on the hour at which it runs.
    biomes.CheckDayNight();
    if (biomes.CurrentTimeOfDay() != time) biomes.OverrideOppositeTimeOfDay = !biomes.OverrideOppositeTimeOfDay;
    biomes.CheckDayNight();
  };
  turnTo(TimeOfDay::Day);
  const BiomeData& forest = *FEntityManager::Get<BiomeData>("twilightforest");
  biomes.UnlockBiome(forest);
  biomes.SetBiome(forest, false, true, false);
  Frames::Step();
  const auto glows = World::Get().FindAll<TwilightForestEffect>();
  ASSERT_EQ(glows.size(), 1u);
  const TwilightForestEffect& glow = *glows[0];
  EXPECT_TRUE(glow.DawnRay->ActiveSelf());
  EXPECT_FALSE(glow.DuskRay->ActiveSelf());
  const float full = BiomeEffectData::Instance()->LookFor(forest)->lightIntensity;
  EXPECT_FLOAT_EQ(light.Settings().intensity, full);
  turnTo(TimeOfDay::Night);
  EXPECT_FALSE(glow.DawnRay->ActiveSelf());
  EXPECT_TRUE(glow.DuskRay->ActiveSelf());
  // A little over the one second the dimming takes.
  Frames::RunFor(1.1);
  EXPECT_NEAR(light.Settings().intensity, full / 2, 0.05f) << "night halves the light over a second";
  turnTo(TimeOfDay::Day);
  // No frame runs between the turn and this check, so the return to daylight must be immediate,
  // unlike the slow dimming.
  EXPECT_FLOAT_EQ(light.Settings().intensity, full);

  // Leaving while the light dims gives the next biome its whole light.
  turnTo(TimeOfDay::Night);
  // Leaves the forest less than a third of the way through the dimming.
  Frames::RunFor(0.3);
  Enter(Desert());
  // Longer than the rest of the dimming would need; if it still ran on the shared light, the
  // desert's intensity would be off by now.
  Frames::RunFor(1.1);
  EXPECT_FLOAT_EQ(light.Settings().intensity, BiomeEffectData::Instance()->LookFor(Desert())->lightIntensity);
}

TEST_F(BiomeEffectControllerTest, TheMoonsSaucerSettlesBlinksAwayAndGoesAndStaysAwayAtLowQuality) {
  const BiomeData& moon = *FEntityManager::Get<BiomeData>("moon");
  SaveData::Instance().gfxQualitySetting = 2;
  Enter(moon);
  auto visitors = World::Get().FindAll<MoonBiomeEffect>();
  ASSERT_EQ(visitors.size(), 1u);
  // Refs to the visitor and its saucer, because both are asked about after the visitor may have
  // removed itself.
  const Ref<MoonBiomeEffect> visitor = *visitors[0];
  const Ref<GameObject> saucer = visitor->childParticleSystem->Object();
  EXPECT_GT(saucer->GetTransform().LocalPosition().y, MoonBiomeEffect::REST_HEIGHT) << "it comes down from above";
  EXPECT_FALSE(visitor->transitionParticleSystem->Object().ActiveSelf());
  // Its rim lights chase round it: three pictures in turn, a step at each frame a little over an eighth of a second.
  const auto& picture = *saucer->GetComponent<SpriteRenderer>();
  std::vector<const Sprite*> frames;
  for (int step = 0; step < 6; ++step) {
    // A step of 0.13 s is just over an eighth of a second, 0.125 s, so each one moves the lights
    // on by one picture.
    Frames::Step(0.13);
    frames.push_back(picture.GetSprite().get());
  }
  // Six steps over three pictures make two rounds: three different ones in all, each the same as
  // the one three steps later and unlike the one right after it.
  EXPECT_EQ(std::set(frames.begin(), frames.end()).size(), 3u);
  for (size_t i = 0; i + 3 < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i + 3]) << "the lights go round in order";
  for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_NE(frames[i], frames[i + 1]);

  // The six steps above have already used 0.78 s of the arrival, so that much is taken off; the
  // saucer is then seen 0.05 s after it should have settled.
  Frames::RunFor(MoonBiomeEffect::ARRIVAL_SECONDS + 0.05 - 6 * 0.13);
  EXPECT_FLOAT_EQ(saucer->GetTransform().LocalPosition().y, MoonBiomeEffect::REST_HEIGHT);
  EXPECT_TRUE(visitor->transitionParticleSystem->Object().ActiveSelf()) << "it blinks away in a flash";
  EXPECT_TRUE(saucer->ActiveSelf());
  // The saucer is hidden within a quarter of a second of the flash, while the visitor itself stays
  // for about another second.
  Frames::RunFor(0.25);
  EXPECT_FALSE(saucer->ActiveSelf());
  EXPECT_TRUE(visitor);
  Frames::RunFor(1.05);
  EXPECT_FALSE(visitor);

  SaveData::Instance().gfxQualitySetting = 0;
  // The moon is left and entered again so that its look is made under the lowest quality, where no
  // visitor may appear.
  Enter(Desert());
  Enter(moon);
  Frames::Step();
  EXPECT_TRUE(World::Get().FindAll<MoonBiomeEffect>().empty());
}

TEST_F(BiomeEffectControllerTest, TheWastelandsWelcomeIsHeardOnceAndItsSourceGoesBackOnLeaving) {
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);  // the pool is built in the frame after the first
  const auto welcome = Sounds::Clip("amb_wasteland");
  const auto playingWelcome = [&welcome]() -> AudioPoolChildScript* {
    for (AudioPoolChildScript* child : World::Get().FindAll<AudioPoolChildScript>()) {
      // The clip alone does not show that a source is sounding, so it must be playing as well.
      if (child->Source().Clip() == welcome && child->Source().IsPlaying()) return child;
    }
    return nullptr;
  };
  Enter(*FEntityManager::Get<BiomeData>("wasteland"));
  AudioPoolChildScript* lent = playingWelcome();
  ASSERT_NE(lent, nullptr);
  // It plays through once and is not repeated, unlike a biome's ambience loop.
  EXPECT_FALSE(lent->Source().Loop());
  Enter(Desert());
  Frames::Step();
  // The pointer can still be read after the biome is left, because the source is stopped and
  // switched off, not destroyed.
  EXPECT_FALSE(lent->Source().IsPlaying());
  EXPECT_FALSE(lent->Object().ActiveSelf()) << "the source is back in the pool";
}

/// The pool's source that plays `sound`, or none.
AudioPoolChildScript* Playing(const std::string& sound) {
  // The same search as the wasteland test's, for a sound given by name; it returns the first
  // match.
  const auto clip = Sounds::Clip(sound);
  for (AudioPoolChildScript* child : World::Get().FindAll<AudioPoolChildScript>()) {
    if (child->Source().Clip() == clip && child->Source().IsPlaying()) return child;
  }
  return nullptr;
}

TEST_F(BiomeEffectControllerTest, TheJunglesRainFallsOnlyAboveItsChanceAndSplashesWhereItMeetsTheWall) {
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);
  // A chance below every draw always rains; one of 1 never does, as the draw stays below 1.
  for (const float chance : {1.0f, -1.0f}) {
    GameObject& made = *Resources::Instantiate(RainForestEffect::TEMPLATE);
    RainForestEffect& rain = *made.GetComponent<RainForestEffect>();
    rain.ChanceOfRainPercent = chance;
    // Two seconds give the drops time to fall as far as the wall and start splashes.
    Frames::RunFor(2);
    EXPECT_EQ(rain.IsRaining(), chance < 0);
    EXPECT_EQ(rain.pRain->ActiveSelf(), chance < 0);
    EXPECT_EQ(Playing(rain.RainLoop) != nullptr, chance < 0);
    const ParticleEmitter& splashes = *made.Find("Splashes")->GetComponent<ParticleEmitter>();
    if (chance < 0) {
      // Without this count, the loop below would pass on an empty list and show nothing.
      EXPECT_GT(splashes.System().Count(), 0) << "drops land on the wall";
      for (const Particle& splash : splashes.System().Particles())
        EXPECT_NEAR(splashes.System().WorldPosition(splash).z, 0, 0.1f) << "on the wall's face";
    }
    // Looked up before the rain is destroyed, since afterwards it would no longer be found as
    // playing. In the dry round it is null, hence the test before it is read below.
    AudioPoolChildScript* loop = Playing(rain.RainLoop);
    Destroy(made);
    Frames::Run(2);
    if (loop) EXPECT_FALSE(loop->Object().ActiveSelf()) << "the loop's source goes back to the pool";
  }
}

TEST_F(BiomeEffectControllerTest, ArrivingAtTheLavaFieldsShakesTheCameraOnceAndRumblesBeforeTheRush) {
  // The fixture has no camera, so one is built here with its controller; the definitions are
  // filled in before Register is called.
  auto& camera = GameObject::Create(std::string(CameraComponent::mainName)).AddComponent<CameraComponent>();
  auto& cameras = camera.Object().AddComponent<CameraController>();
  cameras.CameraDefinitions = {{CameraController::CameraType::Main, camera}};
  cameras.Register();
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  RegisterParticleTemplates();
  Frames::Run(2);
  const BiomeData& lava = *FEntityManager::Get<BiomeData>("lavafields");
  BiomeController::Instance()->UnlockBiome(lava);
  // This journey goes through the transition, as it is the arrival that shakes and rumbles, not
  // the look of the lava fields.
  BiomeController::Instance()->SetBiome(lava, true, false, false);
  Frames::Step();
  const auto arrivals = World::Get().FindAll<VolcanoTransitionEffect>();
  ASSERT_EQ(arrivals.size(), 1u);
  ASSERT_NE(CameraShaker::Default(), nullptr);
  EXPECT_EQ(CameraShaker::Default()->ActiveShakes(), 1);
  EXPECT_NE(Playing(arrivals[0]->VolcanoRumble), nullptr) << "the rumble at once";
  // The shake lasts 1.5 + 1 = 2.5 seconds in all: after about 2 seconds it is still active, and
  // after about 3 it must be over.
  Frames::RunFor(2);
  EXPECT_EQ(Current(), &lava);
  EXPECT_EQ(CameraShaker::Default()->ActiveShakes(), 1) << "one shake of 1.5 s in and 1 s out";
  Frames::RunFor(1);
  EXPECT_EQ(CameraShaker::Default()->ActiveShakes(), 0);
}

TEST_F(BiomeEffectControllerTest, TheBiomesLoopWaitsForTheSoundPoolAtLaunchAndGoesTheMomentTheBiomeIsLeft) {
  // The home biome's look stood before the sound pool was made, as at launch.
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  // A few frames let the pool be built and the home look, which has been waiting for it, start its
  // loop.
  Frames::Run(3);
  const std::string& homeLoop = BiomeEffectData::Instance()->LookFor(Home())->ambience;
  ASSERT_FALSE(homeLoop.empty());
  AudioPoolChildScript* loop = Playing(homeLoop);
  ASSERT_NE(loop, nullptr) << "the home loop plays once the pool is there";
  EXPECT_TRUE(loop->Source().Loop());
  BiomeController::Instance()->UnlockBiome(Desert());
  // SetBiome is called directly because Enter would run a frame; the loop has to be let go within
  // this very call, before any frame passes.
  BiomeController::Instance()->SetBiome(Desert(), false, false, false);
  EXPECT_EQ(loop->Source().Clip(), nullptr) << "let go before the desert's sounds are made";
  // The desert's own loop, by contrast, is given two frames to start.
  Frames::Run(2);
  EXPECT_NE(Playing(BiomeEffectData::Instance()->LookFor(Desert())->ambience), nullptr);
}

}  // namespace
