/*
 * Works out from the current biome and the held liquid what a use of the bucket does, then carries
 * it out. OutcomeOf makes that choice for both ActivateAbility, which acts on it, and HasUseHere,
 * which only reports it. The held liquid is a string in the save's dictionary, and
 * SetCurrentBucketState writes it and changes the icon along with it. Mixing replaces the blocks
 * of the wall first and empties the bucket afterwards, because the pouring liquid takes its colour
 * from the state still held. BuildLiquid and BuildPool set up the objects that ShowLiquid later
 * creates from templates, recolours and removes.
 */
#include "abilities/kinds/Bucket.h"

#include <memory>

#include "abilities/AbilitySaveData.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Bitmap.h"
#include "engine/data/Archive.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/animation/PixelWater.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "save/SaveData.h"

namespace {

/// What a use does: scoop up the biome's liquid, pour the bucket's own back, mix it into a block, or dump it.
enum class Use { Scoop, PourBack, Make, Dump };

struct Outcome {
  Use use = Use::Dump;
  /// The liquid scooped, or the block made.
  std::string scooped;
  // Null for every use but Make. Even with Make it can be null when the lookup of the ice block
  // gives nothing, so ActivateAbility tests it before use.
  const BlockData* made = nullptr;
};

/// The biome's liquid, or empty where there is none; the tundra takes water, but gives none.
std::string LiquidOf(const BiomeData* biome) {
  // An empty result leads OutcomeOf to Dump, so having no biome and being in a dry one come to the
  // same thing. Returning early also keeps a null biome from matching a lookup below that is null
  // itself.
  if (!biome) return {};
  if (biome == BiomeData::Ocean()) return BucketAbility::BUCKET_STATE_WATER;
  if (biome == BiomeData::LavaFields()) return BucketAbility::BUCKET_STATE_LAVA;
  if (biome == BiomeData::Wasteland()) return BucketAbility::BUCKET_STATE_RADIATION;
  if (biome == BiomeData::RududozeLair()) return BucketAbility::BUCKET_STATE_BBQ;
  return {};
}

/// The block two liquids make together, in either order; none for a pair that makes nothing.
const BlockData* MixOf(const std::string& one, const std::string& other) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return nullptr;
  // Tries the pair both ways round, so each mix needs only one line below. Lava held in the ocean
  // gives one = "lava" and other = "water", which matches the water and lava line through the
  // second half of the test.
  const auto pair = [&](const char* a, const char* b) { return (one == a && other == b) || (one == b && other == a); };
  using B = BucketAbility;
  if (pair(B::BUCKET_STATE_WATER, B::BUCKET_STATE_LAVA)) return blocks->Obsidian.Get();
  if (pair(B::BUCKET_STATE_WATER, B::BUCKET_STATE_RADIATION)) return blocks->DilutedWaste.Get();
  if (pair(B::BUCKET_STATE_WATER, B::BUCKET_STATE_BBQ)) return BlockData::GreaseBlock();
  if (pair(B::BUCKET_STATE_LAVA, B::BUCKET_STATE_RADIATION)) return blocks->NuclearWaste.Get();
  if (pair(B::BUCKET_STATE_LAVA, B::BUCKET_STATE_BBQ)) return BlockData::GlazeBlock();
  if (pair(B::BUCKET_STATE_RADIATION, B::BUCKET_STATE_BBQ)) return BlockData::ToxicBarbecueBlock();
  return nullptr;
}

/// What a use of a bucket holding `held` does in `biome`.
Outcome OutcomeOf(const BiomeData* biome, const std::string& held) {
  const bool empty = held == BucketAbility::BUCKET_STATE_EMPTY;
  // The tundra has to come before LiquidOf, which returns nothing for it and would turn held water
  // into a dump instead of ice. The null test keeps a missing biome from counting as the tundra if
  // that lookup is null too.
  if (biome && biome == BiomeData::Tundra()) {
    // Water freezes in the cold; the tundra has no liquid of its own.
    if (held == BucketAbility::BUCKET_STATE_WATER) return {.use = Use::Make, .made = BlockData::Ice()};
    return {.use = Use::Dump};
  }
  const std::string here = LiquidOf(biome);
  if (here.empty()) return {.use = Use::Dump};
  if (empty) return {.use = Use::Scoop, .scooped = here};
  // MixOf knows no pair of a liquid with itself, so without this test water held in the ocean
  // would fall through to Dump.
  if (held == here) return {.use = Use::PourBack};
  // Water held in the lava fields ends here with obsidian. A null mix, which also results when the
  // block manager data is absent, falls through to Dump.
  if (const BlockData* made = MixOf(held, here)) return {.use = Use::Make, .made = made};
  // A state of no known liquid mixes with nothing.
  return {.use = Use::Dump};
}

/// Where the liquid sways, and how long it shows.
const Vec3 LIQUID_AT(0, 1.4f, -1.2f), LIQUID_SCALE(1.6f, 0.3f, 1);
constexpr double LIQUID_SHOWS = 1.2;
/// Seconds the stream takes to come down to the pool, which shows only once it is filled.
constexpr float POOL_FILLS = 0.2f;
/// Where the pool lies that the liquid pours into, and how wide and deep it is.
const Vec3 POOL_AT(0, -2.2f, -1.4f);
constexpr float POOL_SIZE = 2.4f;

// Water's colour doubles as the fallback for any state not listed, "empty" included.
Pixel LiquidColor(const std::string& state) {
  if (state == BucketAbility::BUCKET_STATE_LAVA) return {255, 110, 30, 235};
  if (state == BucketAbility::BUCKET_STATE_RADIATION) return {120, 230, 60, 235};
  if (state == BucketAbility::BUCKET_STATE_BBQ) return {150, 70, 30, 235};
  return {60, 150, 235, 220};
}

}  // namespace

void BucketAbility::BuildLiquid(GameObject& root) {
  root.GetTransform().SetPosition(LIQUID_AT);
  root.GetTransform().SetLocalScale(LIQUID_SCALE);
  auto& renderer = root.AddComponent<MeshRenderer>();
  renderer.SetSortingOrder(31);
  auto& wavy = root.AddComponent<WavySprite>();
  wavy.staticSide = WavySprite::objSides::Top;
  wavy.waveForce = 0.06f;
  // Only a starting colour: ShowLiquid puts in the texture of the liquid actually poured or
  // scooped.
  wavy.texture = std::make_shared<Texture>(Bitmap(8, 8, LiquidColor(BUCKET_STATE_WATER)));
}

void BucketAbility::BuildPool(GameObject& root) {
  // Before the foot of the wall, tipped towards the view so that its surface shows.
  root.GetTransform().SetPosition(POOL_AT);
  root.GetTransform().SetEulerAngles(Vec3(-25, 0, 0));
  auto& surface = root.AddComponent<MeshRenderer>();
  surface.SetSortingOrder(30);
  surface.SetEnabled(false);
  auto& fills = root.AddComponent<DelayEnableDisableMeshRenderer>();
  fills.MeshRendererToEnableAfterDelay = surface;
  fills.DelaySeconds = POOL_FILLS;
  auto& water = root.AddComponent<PixelWaterController>();
  water.resolution = 16;
  water.scale = POOL_SIZE;
  water.material = std::make_shared<Material>("Custom/WavySprite");
  water.material->SetFloat("_WaveDirection", 1);
  water.material->SetFloat("_StaticSide", 0);
  water.material->SetFloat("_WaveFrequency", 6);
  water.material->SetFloat("_WaveForce", 0.06f);
  water.material->SetFloat("_WaveSpeed", 1.2f);
  water.material->SetTexture("_MainTex", std::make_shared<Texture>(Bitmap(8, 8, LiquidColor(BUCKET_STATE_WATER))));
  // The pour stirs the pool up, and its waves settle over the time it shows.
  auto& settle = root.AddComponent<ValueOverTimeMaterial>();
  // Works on the same material object that the water holds, so the changing wave force shows on
  // the pool's surface. The rate is 1 / 1.2, about 0.83 a second, which ties the settling to
  // LIQUID_SHOWS: change that constant and both follow.
  settle.MaterialToModify = water.material;
  settle.MaterialPropertyString = "_WaveForce";
  settle.MaterialMinMax = {0.14f, 0.04f};
  settle.MaterialPropertyRateOfChange = static_cast<float>(1 / LIQUID_SHOWS);
}

// Purely visual, so a missing template or component ends it quietly and the use of the bucket goes
// on. The stream and the pool share one texture, and each is destroyed by its own delayed call
// after 1.2 seconds.
void BucketAbility::ShowLiquid(const std::string& state) {
  if (!Resources::HasTemplate(LIQUID_TEMPLATE)) return;
  GameObject* made = Resources::Instantiate(LIQUID_TEMPLATE);
  auto* wavy = made ? made->GetComponent<WavySprite>() : nullptr;
  if (!wavy) return;
  const auto colour = std::make_shared<Texture>(Bitmap(8, 8, LiquidColor(state)));
  wavy->texture = colour;
  GameObject* gone = made;
  Tweens::Call(*made, LIQUID_SHOWS, Callback<>(*made, [gone] { Destroy(*gone); }));
  // The pool it pours into goes with it.
  if (!Resources::HasTemplate(POOL_TEMPLATE)) return;
  GameObject* pool = Resources::Instantiate(POOL_TEMPLATE);
  auto* water = pool ? pool->GetComponent<PixelWaterController>() : nullptr;
  if (!water) return;
  if (water->material) water->material->SetTexture("_MainTex", colour);
  Tweens::Call(*pool, LIQUID_SHOWS, Callback<>(*pool, [pool] { Destroy(*pool); }));
}

void BucketAbilityEntity::Describe(Archive& archive) {
  AbilityEntity::Describe(archive);
  archive("EmptyBucket", EmptyBucket);
  archive("WaterBucket", WaterBucket);
  archive("LavaBucket", LavaBucket);
  archive("RadiationBucket", RadiationBucket);
  archive("BBQBucket", BBQBucket);
}

// Null when the entity is of another type; SetCurrentBucketState then leaves the icon alone but
// still saves the state.
const BucketAbilityEntity* BucketAbility::Definition() const {
  return dynamic_cast<const BucketAbilityEntity*>(&Entity());
}

// Although const, the first read writes "empty" into the save when the key is absent, so later
// reads find an entry.
std::string BucketAbility::CurrentBucketState() const {
  auto& strings = Save().stringDictionary;
  const auto found = strings.find(BUCKET_STATE_KEY);
  if (found != strings.end()) return found->second;
  strings.insert_or_assign(BUCKET_STATE_KEY, BUCKET_STATE_EMPTY);
  return BUCKET_STATE_EMPTY;
}

void BucketAbility::SetCurrentBucketState(const std::string& state) {
  if (const BucketAbilityEntity* definition = Definition()) {
    const std::map<std::string, const Picture*> pictures{{BUCKET_STATE_EMPTY, &definition->EmptyBucket},
                                                         {BUCKET_STATE_WATER, &definition->WaterBucket},
                                                         {BUCKET_STATE_LAVA, &definition->LavaBucket},
                                                         {BUCKET_STATE_RADIATION, &definition->RadiationBucket},
                                                         {BUCKET_STATE_BBQ, &definition->BBQBucket}};
    // A state without a picture keeps the icon shown before, yet it is still stored below.
    if (const auto picture = pictures.find(state); picture != pictures.end()) SetAbilityIcon(picture->second->Name());
  }
  Save().stringDictionary.insert_or_assign(BUCKET_STATE_KEY, state);
}

void BucketAbility::StartEquipped() {
  Ability::StartEquipped();
  // Writing the saved state back changes nothing in the save; it is done for the icon, which is
  // set as part of the write.
  SetCurrentBucketState(CurrentBucketState());
}

bool BucketAbility::IsDroppableInChests() const {
  if (const BiomeData* ocean = BiomeData::Ocean()) {
    const auto& records = SaveData::Instance().biomeSaveDatas;
    // Only a record that says nothing of the ocean is unlocked holds the bucket back. With no
    // ocean or no record for it, the base class decides alone.
    if (const auto record = records.find(ocean->id); record != records.end() && record->second.unlockedAmount == 0) {
      return false;
    }
  }
  return Ability::IsDroppableInChests();
}

bool BucketAbility::CanCarryLiquid(const std::string& state) const {
  const auto needed = BucketStateLevelRequirements.find(state);
  // A state missing from the table needs level 0 and so is not held back by it. With a pick-up
  // level of 2, lava (2) can be carried but radiation (3) cannot.
  const int level = needed == BucketStateLevelRequirements.end() ? 0 : needed->second;
  return GetAbilityStatTypeValue(AbilityStatType::BucketPickUpLevel) >= static_cast<float>(level);
}

bool BucketAbility::HasUseHere() const {
  const Biome* biome = BiomeController::CurrentBiome();
  const Outcome outcome = OutcomeOf(biome ? biome->biomeLocation : nullptr, CurrentBucketState());
  // Scooping is the one use that the level can refuse, since pouring back and mixing both end in
  // "empty", which needs level 0. An empty bucket of level 2 in the wasteland therefore has no use
  // here.
  return outcome.use != Use::Dump && (outcome.use != Use::Scoop || CanCarryLiquid(outcome.scooped));
}

bool BucketAbility::SetStateOfBucket(const std::string& state, bool, bool fromAutoCast) {
  if (!CanCarryLiquid(state)) {
    if (!fromAutoCast) RaiseFailureEvent(NOT_HIGH_ENOUGH);
    return false;
  }
  if (state == BUCKET_STATE_EMPTY) {
    // Emptying is what counts as a use and starts the cooldown, so the base activation is called
    // here and not for a scoop. Its result is not looked at: the state changes to empty either
    // way.
    Ability::ActivateAbility(true, fromAutoCast);
  } else {
    ShowLiquid(state);
    TweenLiquidDown();
    Sounds::Play(BucketScoopEffect);
  }
  SetCurrentBucketState(state);
  return true;
}

bool BucketAbility::CheckForEmptyState(bool fromAutoCast) {
  // The message goes out before the bucket is emptied. An automatic use dumps the liquid just the
  // same, only without the message, and the dump still passes through the base activation although
  // this returns false.
  if (CurrentBucketState() != BUCKET_STATE_EMPTY) {
    if (!fromAutoCast) RaiseFailureEvent(LIQUID_DUMPED);
    SetStateOfBucket(BUCKET_STATE_EMPTY, false, fromAutoCast);
  } else if (!fromAutoCast) {
    RaiseFailureEvent(NO_LIQUID);
  }
  return false;
}

void BucketAbility::TweenLiquidDown() {
  // Works on whichever liquid is the current WavySprite instance, so callers run ShowLiquid first.
  // Only the height is stretched, from the template's 0.3 towards 8 and back; width and depth keep
  // their resting values.
  WavySprite* liquid = WavySprite::Instance.Get();
  if (!liquid) return;
  Transform& transform = liquid->GetTransform();
  const Vec3 rest = transform.LocalScale();
  Tweens::Value<Vec3>(
      *liquid, [&transform] { return transform.LocalScale(); },
      [&transform](Vec3 scale) { transform.SetLocalScale(scale); }, Vec3(rest.x, 8, rest.z), 0.5)
      .Ease(Ease::OutCirc)
      .PingPong(1);
}

void BucketAbility::TransformBlockToNewBlock(const BlockData& block, int count) {
  // What the bucket held pours out onto the wall.
  ShowLiquid(CurrentBucketState());
  TweenLiquidDown();
  Sounds::Play(SizzleEffect);
  BlockLevelManager::ClearBlockStack(false);
  const Biome* biome = BiomeController::CurrentBiome();
  // The new block inherits the base health of the block it replaces, so this is read before
  // ChangeCurrentBlock puts the new one there. Without a current block it gets 1.
  const double health = biome && biome->currentBlock ? biome->currentBlock->BlockBaseHealth : 1;
  auto made = std::make_shared<Block>(&block, health);
  BlockLevelManager::AddBlocksToStack(made, count);
  BlockLevelManager::ChangeCurrentBlock(made);
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const AchievementManagerData* named = AchievementManagerData::Instance();
  // Compared by address, so only the manager's own obsidian definition unlocks the achievement.
  if (blocks && named && &block == blocks->Obsidian.Get()) {
    if (const AchievementEntity* obsidian = named->createObsidianBucketAchievement.Get()) obsidian->Unlock();
  }
}

bool BucketAbility::ActivateAbility(bool, bool fromAutoCast) {
  const float extra = GetAbilityStatTypeValue(AbilityStatType::AdditionalBucketBlock);
  // Readiness is tested here because the emptying below calls the base activation with force set,
  // and a scoop does not call it at all.
  if (CurrentAbilityState() != AbilityState::Ready) return false;
  const Biome* biome = BiomeController::CurrentBiome();
  const Outcome outcome = OutcomeOf(biome ? biome->biomeLocation : nullptr, CurrentBucketState());
  switch (outcome.use) {
    case Use::PourBack:
      return SetStateOfBucket(BUCKET_STATE_EMPTY, false, fromAutoCast);
    case Use::Scoop:
      // A scoop is no use of the ability: it starts no cooldown.
      SetStateOfBucket(outcome.scooped, false, fromAutoCast);
      return false;
    case Use::Make:
      // The stat counts blocks beyond the first, and the cast drops any fraction: 0 gives a count
      // of 1, and 2.5 gives 3. This must come before the bucket is emptied, or the poured liquid
      // would be shown in the colour for "empty".
      if (outcome.made) TransformBlockToNewBlock(*outcome.made, static_cast<int>(extra) + 1);
      return SetStateOfBucket(BUCKET_STATE_EMPTY, false, fromAutoCast);
    case Use::Dump:
      return CheckForEmptyState(fromAutoCast);
  }
  return false;
}
