#include "pickaxes/scripts/ThemedPowers.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockHelpers.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerObjects.h"
#include "pickaxes/scripts/DigPowers.h"
#include "pickaxes/scripts/LightAndTimePowers.h"
#include "pickaxes/scripts/LookPowers.h"
#include "pickaxes/scripts/PowerSteps.h"
#include "pickaxes/scripts/RewardPickaxeScripts.h"
#include "pickaxes/scripts/WorldPowers.h"
#include "presentation/animation/AnimationAction.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/Emitters.h"

namespace {

using PowerSteps::Call;
using PowerSteps::Wait;

/// Twelve seconds of violet haze in which the chest rumbles and rolls for a pearl or a chest every three seconds.
void BuildEnderChest(GameObject& root) {
  PickaxePower& power = PowerSteps::Base(root, 12);
  root.AddComponent<MessageTextHelper>();
  auto& haze = Emitters::AddQuiet(root, "EnderHaze", Vec3(0, 0, -0.3f), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(haze, {.rate = 30,
                            .lifetime = {0.8f, 1.6f},
                            .speed = {0.2f, 0.8f},
                            .size = {0.1f, 0.3f},
                            .radius = 0.8f,
                            .spread = 180,
                            .colorMin = Color::Hex(0x7a2fb0),
                            .colorMax = Color::Hex(0xd27cff),
                            .gravity = -0.05f});
  power.shouldLoop = true;
  power.actionsToRunDuringPickaxePower = {Call(root, &EnderChestPickaxeScript::StartRumble),
                                          Call(root, &EnderChestPickaxeScript::RollForEnderOrChest), Wait(3)};
  power.OnPickaxePowerStart += {root, [&haze] { haze.Play(); }};
  power.OnPickaxePowerEnd += {root, [&haze] { haze.Stop(); }};
}

/// The default fire, and as it catches the gears wind every ability's wait back by a minute.
void BuildClockGear(GameObject& root) {
  constexpr int32_t WOUND_BACK_SECONDS = 60;
  PickaxePowerTemplates::BuildDefaultPower(root);
  auto wind = std::make_shared<ReduceAbilityCooldownsAnimationActionEntity>();
  wind->cooldownSeconds = WOUND_BACK_SECONDS;
  AnimationActionConfig step;
  step.animationActionEntity = std::move(wind);
  root.GetComponent<PickaxePower>()->actionsToRunDuringPickaxePower = {step};
}

/// The default fire, and a jolt of coffee: while it burns the pickaxe taps the wall by itself, a few times a second.
void BuildCoffee(GameObject& root) {
  constexpr float TAPS_A_SECOND = 4;
  PickaxePowerTemplates::BuildDefaultPower(root);
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<StatChangeAnimationActionEntity>();
  step.statToAdd = Stat::AutoclickingEnabled;
  step.statValue = TAPS_A_SECOND;
  root.GetComponent<PickaxePower>()->actionsToRunDuringPickaxePower = {step};
}

/// The default fire, and the anchor drops the player to the sea floor for a minute, after which a timed visit ends
/// as every one does, in the plains. A player already at sea stays put: a timer there would send them away.
void BuildAnchor(GameObject& root) {
  constexpr int32_t SECONDS_UNDER = 60;
  PickaxePowerTemplates::BuildDefaultPower(root);
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* sea = biomes ? biomes->oceanBiome.Get() : nullptr;
  if (!sea) return;
  auto dive = std::make_shared<ChangeBiomeAnimationActionEntity>();
  dive->hasDuration = true;
  dive->seconds = SECONDS_UNDER;
  AnimationActionConfig step;
  step.animationActionEntity = dive;
  const auto aim = [dive, sea] {
    const Biome* here = BiomeController::CurrentBiome();
    dive->biomeDataToSwapTo = here && here->biomeLocation == sea ? nullptr : sea;
  };
  root.GetComponent<PickaxePower>()->actionsToRunDuringPickaxePower = {PowerSteps::Do({root, aim}), step};
}

/// The default fire, and while it burns a present bursts open every few seconds: a few blocks of one kind fly from
/// it, iron most often and pearls seldom; through the winter season each one also holds winter candy.
void BuildPresent(GameObject& root) {
  constexpr float SECONDS_BETWEEN = 3;
  constexpr int BLOCKS_A_PRESENT = 3;
  PickaxePowerTemplates::BuildDefaultPower(root);
  auto& present = root.AddComponent<BlockAwardHelper>();
  if (const BlockManagerData* blocks = BlockManagerData::Instance()) {
    const auto weighted = [](const ContentRef<BlockData>& block, int32_t weight) {
      return BlockIndexQuantityMap{.blockData = block, .Weight = weight, .SkipMobDropAdder = true};
    };
    present.blockTypeAward = {weighted(blocks->Iron, 6), weighted(blocks->Lapis, 3), weighted(blocks->Gold, 2),
                              weighted(blocks->Pearl, 1)};
    present.eventBlockTypeAward = present.blockTypeAward;
    present.eventBlockTypeAward.push_back(
        {.blockData = blocks->WinterCandy, .ShouldAlwaysDrop = true, .SkipMobDropAdder = true});
  }
  present.shouldAwardCurrencyDuringEvent = true;
  if (const SeasonEntity* winter = SeasonEntity::WinterSeasonEntity()) present.seasonEntities = {winter};
  PickaxePower& power = *root.GetComponent<PickaxePower>();
  power.shouldLoop = true;
  power.actionsToRunDuringPickaxePower = {Wait(SECONDS_BETWEEN),
                                          PowerSteps::Do({root, [&present] { present.AwardBlock(BLOCKS_A_PRESENT); }})};
}

/// The default fire, and the mine goes dim around the candle's flame while it burns, the gear working the harder
/// for it by half again; the light and the usual pace come back after, also when the candle is put away mid-fire.
void BuildCandle(GameObject& root) {
  constexpr float CANDLELIGHT = 0.45f;
  constexpr float PPS_PERCENT = 50;
  PickaxePowerTemplates::BuildDefaultPower(root);
  auto& light = root.AddComponent<LightHelper>();
  light.OffPercent = CANDLELIGHT;
  auto& harder = root.AddComponent<StatAdderHelper>();
  harder.StatToUse = Stat::OverallPPSPercent;
  harder.StatValue = PPS_PERCENT;
  auto& power = root.AddComponent<PickaxePowerHelper>();
  // Only a fire that dimmed the mine lights it again: an end heard without its start leaves the light alone.
  auto lit = std::make_shared<bool>(false);
  power.OnPickaxePowerActive += {power, [&light, &harder, lit] {
                                   if (*lit) return;
                                   *lit = true;
                                   light.FadeOutLightIntensityToValue();
                                   harder.ApplyStat();
                                 }};
  power.OnPickaxePowerEnd += {power, [&light, &harder, lit] {
                                if (!*lit) return;
                                *lit = false;
                                light.FadeInLightIntensityToValue();
                                harder.RemoveStat();
                              }};
}

/// The head of the pickaxe in hand, from the pivot at the end of its handle.
constexpr Vec3 HEAD{-1.6f, 2.5f, -0.1f};

/// The default fire, and time stands still in the lair while it burns: the block on the wall comes back after every
/// break, until the fire goes out or the pickaxe is put away. Motes of golden sand hang about the head meanwhile.
void BuildChronosLair(GameObject& root) {
  PickaxePowerTemplates::BuildDefaultPower(root);
  auto& still = root.AddComponent<BlockBreakHelper>();
  auto& sand = Emitters::AddQuiet(root, "TimeSand", HEAD, Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sand, {.rate = 18,
                            .lifetime = {1.2f, 2.2f},
                            .speed = {0.05f, 0.25f},
                            .size = {0.08f, 0.2f},
                            .radius = 1.1f,
                            .spread = 180,
                            .colorMin = Color::Hex(0xd8c070),
                            .colorMax = Color::Hex(0xfff2b0)});
  auto& power = root.AddComponent<PickaxePowerHelper>();
  const Ref<ParticleEmitter> falling = sand;
  power.OnPickaxePowerActive += {power, [&still, falling] {
                                   still.FreezeCurrentBlock();
                                   if (falling) falling->Play();
                                 }};
  power.OnPickaxePowerEnd += {power, [&still, falling] {
                                still.UnFreezeCurrentBlock();
                                if (falling) falling->Stop();
                              }};
}

/// The default fire, and the redstone engine digs by itself while it burns: a block every half second, each with a
/// clank and a spray of red sparks from the head.
void BuildRedstoneMech(GameObject& root) {
  constexpr float SECONDS_A_BLOCK = 0.5f;
  PickaxePowerTemplates::BuildDefaultPower(root);
  GameObject& engine = GameObject::Create("Engine", &root);
  engine.SetActive(false);
  auto& digger = engine.AddComponent<AutoBlockBreakHelper>();
  digger.TimerName = "RedstoneEngine";
  digger.DelayInSecondsBeforeStarting = SECONDS_A_BLOCK;
  digger.IntervalInSeconds = SECONDS_A_BLOCK;
  digger.AudioClipToPlayForBreaking = AudioManager::ClipOrNone("redstone_clank");
  auto& sparks = Emitters::AddQuiet(engine, "Sparks", HEAD, Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(sparks, {.rate = 24,
                              .lifetime = {0.3f, 0.6f},
                              .speed = {1.5f, 3},
                              .size = {0.05f, 0.12f},
                              .radius = 0.4f,
                              .spread = 70,
                              .colorMin = Color::Hex(0xd0201a),
                              .colorMax = Color::Hex(0xff7a50),
                              .gravity = 0.5f});
  auto& power = root.AddComponent<PickaxePowerHelper>();
  const Ref<GameObject> running = engine;
  const Ref<ParticleEmitter> spraying = sparks;
  power.OnPickaxePowerActive += {power, [running, spraying] {
                                   if (running) running->SetActive(true);
                                   if (spraying) spraying->Play();
                                 }};
  power.OnPickaxePowerEnd += {power, [running] {
                                if (running) running->SetActive(false);
                              }};
}

/// The enabled block the biome's table weighs heaviest; none when fewer than two are enabled, so that weeding never
/// leaves a wall with nothing to roll.
const BlockData* CommonestBlock(const Biome& biome) {
  const Block* commonest = nullptr;
  int enabled = 0;
  for (const BlockPtr& block : biome.biomeBlockDrop.defaultBlocksDropTable) {
    if (!block || block->isDisabled) continue;
    ++enabled;
    if (!commonest || block->BlockCurrentWeight > commonest->BlockCurrentWeight) commonest = block.get();
  }
  return enabled >= 2 ? commonest->blockData : nullptr;
}

/// The default fire, and as it catches the commonest block of the biome at hand is weeded out: it stays off the wall
/// for the next fifty breaks, so that the rarer ones come up.
void BuildClover(GameObject& root) {
  constexpr int32_t BREAKS_WEEDED = 50;
  PickaxePowerTemplates::BuildDefaultPower(root);
  auto& weeds = root.AddComponent<BlockTrackerHelper>();
  weeds.amountToTrack = BREAKS_WEEDED;
  root.GetComponent<PickaxePower>()->actionsToRunDuringPickaxePower = {
      PowerSteps::Do({root, [&weeds] {
                        const Biome* biome = BiomeController::CurrentBiome();
                        const BlockData* commonest = biome ? CommonestBlock(*biome) : nullptr;
                        if (!commonest) return;
                        weeds.biomeData = biome->biomeLocation;
                        weeds.blockData = commonest;
                        weeds.RemoveBlockFromBiome();
                      }})};
}

}  // namespace

void ThemedPowers::Register() {
  Resources::RegisterTemplate(EnderChest, &BuildEnderChest);
  Resources::RegisterTemplate(ClockGear, &BuildClockGear);
  Resources::RegisterTemplate(Coffee, &BuildCoffee);
  Resources::RegisterTemplate(Anchor, &BuildAnchor);
  Resources::RegisterTemplate(Present, &BuildPresent);
  Resources::RegisterTemplate(Clover, &BuildClover);
  Resources::RegisterTemplate(Candle, &BuildCandle);
  Resources::RegisterTemplate(ChronosLair, &BuildChronosLair);
  Resources::RegisterTemplate(RedstoneMech, &BuildRedstoneMech);
  WorldPowers::Register();
  LightAndTimePowers::Register();
  DigPowers::Register();
  LookPowers::Register();
}
