/*
 * Turns hits on the current block into breaks and moves the wall on to its next block, keeping the
 * cracks, sounds and bursts in step. A hit goes through `BlockLevelHit`, which lowers the health
 * and, at a break, works out the yield and stores it; `ChangeLevel` then swaps the block and
 * raises the break events. The silent moves call `ChangeLevel` directly with `explode` off.
 * `nextLevelInProgress` spans both steps, so that a handler that hits the wall again starts no
 * second break. Looks are built at first request and cached by block data, while low-quality
 * bursts circulate through a pool that exists only at quality 0.
 */
#include "mining/wall/BlockLevelManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/art/Art.h"
#include "engine/art/RecipeBook.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ScopeGuard.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/ActiveQuadManager.h"
#include "mining/wall/BlockHelpers.h"
#include "mining/wall/BlockWall.h"
#include "mining/wall/TapClickArea.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/biomes/FlowerBursts.h"
#include "presentation/particles/BlockBreakEffect.h"
#include "presentation/particles/BlockExplosionSpriteScript.h"
#include "presentation/potions/Potion.h"
#include "save/SaveData.h"
#include "ui/behaviours/UIWallOverlay.h"

namespace {

constexpr const char* FALLBACK_WALL_PICTURE = "blocks/stone/tile";

/// The stats that add to the blocks of a break, read now.
BlockAdderStats CurrentBlockAdderStats() {
  BlockAdderStats stats;
  stats.BlockAdder = StatController::Get(Stat::BlockAdder);
  stats.CriticalBlockFortune = StatController::Get(Stat::CriticalBlockFortune);
  stats.BlockAdderPercent = StatController::Get(Stat::BlockAdderPercent);
  stats.BlockMultiplier = StatController::Get(Stat::BlockMultiplier);
  return stats;
}

/// A sound recipe by name; none when it has none.
AudioClipPtr SoundOrNone(const SoundName& name) {
  // The name is looked up before the clip is asked for; the null result lets `MakeWallLook` leave
  // that sound out.
  return name.IsSet() && Sounds::Has(name.Name()) ? Sounds::Clip(name.Name()) : nullptr;
}

/// The picture a block shows on the wall: the flat tile of its recipe that repeats across the wall, else its icon.
/// A block whose recipe is missing shows plain stone (and says so once), so that the wall is never blank.
SpritePtr WallPicture(const BlockData& blockData) {
  std::string lowerId = blockData.id;
  // The lambda takes an unsigned char because `std::tolower` is undefined for a negative char,
  // which a non-ASCII byte in an id can be.
  std::ranges::transform(lowerId, lowerId.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string icon = blockData.Icon.Name();
  // The first recipe that exists wins, so the order is the preference. A block with id `Stone` and
  // an icon without recipes ends at `blocks/stone/tile`. The empty test skips the second candidate
  // when the block has no icon.
  for (const std::string& id : {icon + "/tile", icon, "blocks/" + lowerId + "/tile"}) {
    if (!id.empty() && Art::Recipes().Has(id)) return Art::Get(id);
  }
  Log::Warning("Block {} has no picture for the wall; it shows stone", blockData.id);
  return Art::Get(FALLBACK_WALL_PICTURE);
}

/// A block's wall look: one variant painted with its picture, whose break cubes take the same picture.
std::shared_ptr<const BlockWallScriptableObject> MakeWallLook(const BlockData& blockData) {
  const SpritePtr sprite = WallPicture(blockData);
  auto look = std::make_shared<BlockWallScriptableObject>();
  // `config` refers into the vector, so another variant may be added only once this reference is
  // no longer used.
  BlockWallConfig& config = look->blockWallConfigs.emplace_back();
  // The material takes the picture's page and place, not the sprite: the place stays the picture's.
  Art::Keep(sprite);
  config.singleBlockWallMaterials.push_back(SpriteMaterial(*sprite, "Lit"));
  config.blockBreakMaterial = config.singleBlockWallMaterials;
  if (AudioClipPtr dig = SoundOrNone(blockData.digSound)) config.blockDigAudio.push_back(dig);
  if (AudioClipPtr hit = SoundOrNone(blockData.breakSound)) config.blockBreakAudio.push_back(hit);
  look->BlockWallEffect = blockData.BlockWallEffect;
  // Only rare blocks get this gradient, which runs from white to gold and fades out at its end;
  // other looks keep the default one.
  if (blockData.isRareBlock) {
    look->gradientColor.keys = {
        {0, Color::White}, {0.4f, Color::Hex(0xfff2a8)}, {1, Color::Hex(0xffc83d).WithAlpha(0)}};
  }
  return look;
}

}  // namespace

void Block::LoadBlockResource() {
  // Without a manager the block keeps whatever look it had.
  if (!BlockLevelManager::IsAlive()) return;
  blockWallScriptableObject = BlockLevelManager::Instance()->GetBlockWallResource(blockData);
  if (!blockWallScriptableObject || blockWallScriptableObject->blockWallConfigs.empty()) return;
  const auto& configs = blockWallScriptableObject->blockWallConfigs;
  // `blockWallConfig` points into the look's own vector, so it is valid only as long as the look
  // held by `blockWallScriptableObject`. The two must change together, and the empty check above
  // keeps the index in range.
  blockWallConfig = &configs[Chance::Range(0, static_cast<int>(configs.size()))];
  BlockMesh = blockWallScriptableObject->BlockBreakMesh;
  if (blockWallScriptableObject->BlockWallEffect.empty()) return;
  // One for each block made ready; the effect itself keeps only the newest of a kind.
  if (GameObject* effect = Resources::Instantiate(blockWallScriptableObject->BlockWallEffect)) {
    if (auto* shown = effect->GetComponent<BlockEffectGameObject>()) shown->blockDataAffinity = blockData;
  }
}

void Block::UpdateStats() {
  LoadBlockResource();
  // Refilling the health here means that every caller of `UpdateStats` also undoes damage already
  // done to the block.
  BlockCurrentHealth = BlockBaseHealth;
}

void BlockLevelManager::Awake() {
  SingletonBehaviour::Awake();
  if (BlockManagerData* blocks = BlockManagerData::Instance()) blocks->SortByOrderRank();
  FindCrackOverlay();
}

void BlockLevelManager::OnQualityChange() { CheckForQualityChange(SaveData::Instance().gfxQualitySetting); }

void BlockLevelManager::Start() {
  if (GameData::IsAlive()) {
    // Taking the handler off first keeps it attached only once if it was already there.
    GameData::Instance()->QualityChange -= {this, &BlockLevelManager::OnQualityChange};
    GameData::Instance()->QualityChange += {this, &BlockLevelManager::OnQualityChange};
  }
  // The quality is set once at start-up, perhaps before this manager listens: take it as it stands now, so that a
  // game started at low quality has its bursts.
  if (SaveData::HasInstance()) CheckForQualityChange(SaveData::Instance().gfxQualitySetting);
  if (BiomeController::IsAlive()) {
    const Ref<BiomeController> biomes = BiomeController::Instance();
    // A biome change empties the stack and the transformations, but `blockToFreeze` stays set.
    biomes->BiomeChange += {this, &BlockLevelManager::ForgetQueuedBlocks};
  }
}

Block* BlockLevelManager::BlockLevelHit(double damage, bool passiveHit, const std::string& blockTag, bool shouldExplode,
                                        bool isCritical) {
  Biome* current = BiomeController::CurrentBiome();
  if (!current || !current->currentBlock) return nullptr;
  Biome& b = *current;
  // NaN needs its own test because every comparison with it is false. The replacement is the
  // health left, not the base health: a block at 30 of 100 takes 30.
  if (damage < 0 || std::isnan(damage)) damage = b.currentBlock->BlockCurrentHealth;
  Block& hit = b.hitCurrentBlockHealth(damage, passiveHit, blockTag);

  // While a break is running, a hit still lowers the health but ends here even at zero; the block
  // then waits for a later hit to break it.
  if (hit.BlockCurrentHealth > 0 || nextLevelInProgress) {
    AnimateCrack(false);
    if (!passiveHit) AudioManager::Play(b.getBlockDigAudio(), 0);
    return &hit;
  }

  // The flat bonus is cut to a whole number, so 1.9 adds 1. It is added after the multiplier and
  // the random rounding, and neither touches it.
  const int64_t extra = ToLong(std::trunc(StatController::Get(Stat::BlockWallBlockAdder)));
  const int64_t total = CalculateBlockAdder(1, isCritical, hit.blockData) + extra;
  // This pointer is a second hold on the block while `ChangeLevel` moves the biome on. A queued
  // transformation takes its place, last added first, and is used up only here, past the early
  // return, so hits that break nothing don't consume one.
  BlockPtr broken = b.currentBlock;
  if (!BlockTransformations.empty()) {
    broken = BlockTransformations.back();
    BlockTransformations.pop_back();
  }

  // Raised before the inventory and the events are touched, since their handlers may hit the wall
  // again.
  auto breaking = Raise(nextLevelInProgress);
  if (!SaveData::Instance().audioBlockBreakDisabled) {
    AudioManager::PlayRepeated(b.getBlockBreakAudio(), total);
    AudioManager::PlayRepeated(b.getBlockPickUpAudio(), total);
  }
  // The award comes before `ChangeLevel`, so handlers of the break events run after the blocks
  // were added.
  if (broken->blockData) GameData::AddBlockToInventory(*broken->blockData, total, true, 1, false);
  if (SaveData::Instance().vibrateEnabled) Input::Vibrate();
  AnimateCrack(true);
  // The touched flag comes from the block on the wall, not from `broken`: a transformation changes
  // what is awarded, not whether the player had a part in the break.
  ChangeLevel(b, *broken, shouldExplode, total, b.currentBlock->hasPlayerInteracted);
  return &hit;
}

void BlockLevelManager::ChangeLevel(Biome& b, Block& blockBroken, bool explode, int64_t iteration,
                                    bool playerHasInteractedWithBlock) {
  // Raised here as well because `setActiveLevel`, `ClearBlockStack` and `ChangeCurrentBlock`
  // arrive without passing through `BlockLevelHit`.
  auto changing = Raise(nextLevelInProgress);
  if (explode && !SaveData::Instance().blockBreakDisabled) {
    // The bursts follow the yield up to three: a yield of 2 shows two, a yield of 12 shows three.
    for (int64_t burst = 0; burst < std::min<int64_t>(iteration, 3); ++burst) BlockExplosionEffect(blockBroken);
  }
  b.CleanUpBlock();

  // The frozen block goes before the stack and leaves it untouched, so queued blocks wait until
  // the freeze ends. A roll is made only when neither offers a block.
  BlockPtr next;
  if (blockToFreeze) {
    next = blockToFreeze;
  } else if (!BlockStack.empty()) {
    next = BlockStack.back();
    BlockStack.pop_back();
  } else {
    next = b.GetNextLevel();
  }
  b.SetNextBlock(next);
  // A roll may give no block; the wall then keeps its material.
  if (ActiveQuadManager::Instance && next) ActiveQuadManager::Instance->ChangeBlockWallMaterial(*next);

  if (!explode) return;
  // The broken block may be the one that comes back (a frozen block, a one-block table): report it as it was.
  const BlockData* brokenData = blockBroken.blockData;
  // A copy, taken before any handler runs, so the tag reported is not affected by what a handler
  // does to the block.
  const std::string brokenTag = blockBroken.blockTag;
  if (playerHasInteractedWithBlock) BlockInteractiveChange();
  BlockChange();
  OnBlockBreak(brokenData);
  if (OnBlockBreakWithTag.HasHandlers()) {
    OnBlockBreakWithTag(brokenData, brokenTag);
    b.ResetBlockTag();
  }
  // Runs after the events, so a tracker that one of their handlers adds is already in the list.
  IncrementBlockTrackers();
}

void BlockLevelManager::setActiveLevel(Biome& b) {
  // With `explode` off, `ChangeLevel` reads neither the broken block, the count nor the touched
  // flag; these arguments only fill the places.
  if (b.currentBlock) ChangeLevel(b, *b.currentBlock, false, 1, false);
}

float BlockLevelManager::FractionalBlockAdder(int64_t initialBlockValue, bool isCritical,
                                              const BlockAdderStats& stats) {
  float adder = stats.BlockAdder + (isCritical ? stats.CriticalBlockFortune : 0.0f);
  float percent = stats.BlockAdderPercent / 100.0f;
  // A multiplier of zero or less counts as 1, so an unset stat doesn't wipe out the yield.
  float multiplier = stats.BlockMultiplier > 0 ? stats.BlockMultiplier : 1.0f;
  // With an adder of 1, a critical fortune of 2, 50 percent and a multiplier of 2, one block gives
  // 2 * 1.5 * 4 = 12 on a critical break and 2 * 1.5 * 2 = 6 otherwise.
  return multiplier * ((percent + 1) * (adder + 1)) * static_cast<float>(initialBlockValue);
}

float BlockLevelManager::CalculateFractionalBlockAdder(int64_t initialBlockValue, bool isCritical,
                                                       const BlockData* /*blockBroken*/) {
  return FractionalBlockAdder(initialBlockValue, isCritical, CurrentBlockAdderStats());
}

int64_t BlockLevelManager::RoundAtRandom(float value, float draw) {
  // A plain cast would be undefined for a float beyond the range of the integer.
  const int64_t whole = Saturate<int64_t>(value);
  const float fraction = std::fmod(value, 1.0f);
  // A value of 2.3 becomes 3 with a draw of 0.25 and 2 with a draw of 0.7. The test for a fraction
  // above zero keeps a whole value from rounding up on a draw of exactly 0.
  return fraction > 0 && draw <= fraction ? whole + 1 : whole;
}

int64_t BlockLevelManager::CalculateBlockAdder(int64_t initialBlockValue, bool isCritical,
                                               const BlockData* blockBroken) {
  const float value = CalculateFractionalBlockAdder(initialBlockValue, isCritical, blockBroken);
  // A whole value needs no chance, so no random draw is spent on it.
  if (std::fmod(value, 1.0f) <= 0) return Saturate<int64_t>(value);
  return RoundAtRandom(value, Chance::Value());
}

void BlockLevelManager::AddBlocksToStack(const BlockPtr& block, int quantity) {
  // Done once, before the pushes: all the entries share one block, so whatever happens to it shows
  // in each of them. A quantity of zero or less pushes nothing but still resets the block.
  block->UpdateStats();
  const Ref<BlockLevelManager> wall = Instance();
  for (int pushed = 0; pushed < quantity; ++pushed) wall->BlockStack.push_back(block);
}

void BlockLevelManager::ClearBlockStack(bool shouldUpdateCurrentBlock) {
  const Ref<BlockLevelManager> wall = Instance();
  // Emptied before the wall moves on, or `ChangeLevel` would take its next block from the stack.
  wall->BlockStack.clear();
  if (!shouldUpdateCurrentBlock) return;
  if (Biome* current = BiomeController::CurrentBiome(); current && current->currentBlock) {
    wall->ChangeLevel(*current, *current->currentBlock, false, 1, false);
  }
}

void BlockLevelManager::ChangeCurrentBlock(const BlockPtr& block) {
  // The block is reset even when there is no current biome to move on.
  block->UpdateStats();
  if (Biome* current = BiomeController::CurrentBiome()) Instance()->ChangeLevel(*current, *block, false, 1, false);
}

void BlockLevelManager::ResetBlockQuantitiesInSpecialEvent(const SeasonEntity& season) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks || !SaveData::HasInstance()) return;
  SaveData& save = SaveData::Instance();
  for (const auto& ref : blocks->blockDataCollection) {
    const BlockData* block = ref.Get();
    if (!block || !block->IsSeasonal) continue;
    const bool ofThisSeason =
        std::ranges::any_of(block->seasonEntities, [&](const auto& each) { return each.Get() == &season; });
    if (!ofThisSeason) continue;
    BlockSaveData& record = save.blockSaveDatas[block->id];
    // The id is written too, so that a record first made by this lookup carries it.
    record.id = block->id;
    record.amount = 0;
  }
}

std::vector<const BlockData*> BlockLevelManager::GetValidBlocksThatCanAppearInABiome() {
  std::vector<const BlockData*> blocks;
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BlockManagerData* catalogue = BlockManagerData::Instance();
  if (!biomes) return blocks;
  // Without a catalogue this is null, and nothing is left out of the result.
  const BlockData* runic = catalogue ? catalogue->Runic.Get() : nullptr;
  for (const ContentRef<BiomeData>& ref : biomes->biomeDataCollection) {
    if (!ref.Get()) continue;
    for (const BlockData* block : ref->GetBlockDatasThatCanDropForBiome()) {
      // Several biomes may drop the same block; the search keeps its first place in the list.
      if (block && block != runic && std::ranges::find(blocks, block) == blocks.end()) blocks.push_back(block);
    }
  }
  return blocks;
}

void BlockLevelManager::AddBlockTransformation(const BlockPtr& blockToAdd) {
  Instance()->BlockTransformations.push_back(blockToAdd);
}

void BlockLevelManager::ClearBlockTransformations() { Instance()->BlockTransformations.clear(); }

void BlockLevelManager::ForgetQueuedBlocks() {
  // The flag is off so that forgetting the queue doesn't itself move the wall on.
  ClearBlockStack(false);
  ClearBlockTransformations();
}

std::shared_ptr<const BlockWallScriptableObject> BlockLevelManager::GetBlockWallResource(const BlockData* blockData) {
  // The key is the address of the data, so a later change to a block's icon or sounds doesn't
  // reach a look already cached. Null is never stored and falls through to the check below.
  if (auto cached = BlockWallResources.find(blockData); cached != BlockWallResources.end()) return cached->second;
  if (!blockData) return nullptr;
  auto look = MakeWallLook(*blockData);
  if (look) BlockWallResources.emplace(blockData, look);
  return look;
}

int BlockLevelManager::CrackSpriteIndex(double currentHealth, double baseHealth, int spriteCount) {
  if (spriteCount <= 0) return 0;
  // With a base health of zero, no health left gives NaN, which counts as fully damaged, while any
  // health left gives infinity, which is clamped to unhurt.
  const float left = static_cast<float>(std::max(0.0, currentHealth) / baseHealth);
  const float lost = 1 - std::clamp(std::isnan(left) ? 0.0f : left, 0.0f, 1.0f);
  // With 8 stages, a block at 75 of 100 has lost 0.25 and shows stage 2. At zero health the
  // product is 8, one past the end, hence the cap at 7.
  return std::min(static_cast<int>(std::floor(lost * static_cast<float>(spriteCount))), spriteCount - 1);
}

void BlockLevelManager::AnimateCrack(bool broken) {
  const int stages = static_cast<int>(crackStages.size());
  const Biome* current = BiomeController::CurrentBiome();
  crackStage =
      broken || !current || !current->currentBlock
          ? 0
          : CrackSpriteIndex(current->currentBlock->BlockCurrentHealth, current->currentBlock->BlockBaseHealth, stages);
  if (!crackRenderer) return;
  // Stage 0 is the unhurt block, which shows no crack at all.
  crackRenderer->SetEnabled(crackStage > 0 && crackStage < stages);
  if (crackStage > 0 && crackStage < stages) {
    // Each stage was cut to its own shape, so sprite, size and pivot must be set together; one
    // left over from another stage would shift or stretch the crack.
    const CrackStage& stage = crackStages[static_cast<size_t>(crackStage)];
    crackRenderer->SetSprite(stage.sprite);
    crackRenderer->SetSize(stage.size);
    crackRenderer->SetPivot(stage.pivot);
  }
}

void BlockLevelManager::ResetCrack() { AnimateCrack(true); }

void BlockLevelManager::FindCrackOverlay() {
  GameObject* overlay = GameObject::FindAnywhere(CRACK_OVERLAY_NAME);
  if (auto* renderer = overlay ? overlay->GetComponent<SpriteRenderer>() : nullptr;
      renderer && renderer != crackRenderer.Get()) {
    // Size and pivot are read only when the renderer is a new one: `AnimateCrack` overwrites them
    // with those of a cut stage, and reading them back would cut later stages from the wrong
    // frame.
    crackRenderer = *renderer;
    crackSize = renderer->Size();
    crackPivot = renderer->Pivot();
  }
  crackStages.clear();
  const BlockManagerData* config = BlockManagerData::Instance();
  if (!config) return;
  for (const Picture& picture : config->blockCrackSprites) {
    if (Art::Recipes().Has(picture.Name()))
      crackStages.push_back(ShownPartOfCrack(Art::Get(picture.Name()), crackSize, crackPivot));
  }
  // All or nothing, because a stage is chosen by its position and the number of stages: one
  // missing picture would shift the ones after it.
  if (crackStages.size() != config->blockCrackSprites.size()) {
    Log::Warning("Some crack pictures have no recipe; the wall shows no cracks");
    crackStages.clear();
  }
}

BlockLevelManager::CrackStage BlockLevelManager::ShownPartOfCrack(const SpritePtr& whole, Vec2 size, Vec2 pivot) {
  CrackStage stage{whole, size, pivot};
  if (!whole || !whole->texture || whole->area.width <= 0 || whole->area.height <= 0) return stage;
  const PixelRect area = whole->area;
  const Bitmap& pixels = whole->texture->Pixels();
  // The bounds start inside out, so the first visible pixel sets all four; `right` stays -1 when
  // there is none.
  int left = area.width, top = area.height, right = -1, bottom = -1;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (pixels.At(area.x + x, area.y + y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // A picture without a pixel to show is drawn as it stands.
  if (right < 0) return stage;
  // A smoothly sampled picture blends its edge with the texel beyond, which must stay the clear one it was.
  if (whole->texture->filter == Texture::Filter::Linear) {
    // One pixel more on each side, held within the picture's area so that no neighbour on the same
    // texture comes in.
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, area.width - 1);
    bottom = std::min(bottom + 1, area.height - 1);
  }
  const int width = right - left + 1, height = bottom - top + 1;
  if (width == area.width && height == area.height) return stage;
  // A copy, so that the shared original keeps its full area.
  auto part = std::make_shared<Sprite>(*whole);
  part->area = {area.x + left, area.y + top, width, height};
  stage.sprite = std::move(part);
  // The same size for each of the picture's pixels, so that the renderer scales the part as it would the whole; the
  // pivot, counted from the part's bottom left, stays on the point of the whole picture that it marked.
  const Vec2 wholeSize(area.width, area.height), partSize(width, height);
  // Say a picture of 100 by 50 pixels is drawn at size 4 by 2, and columns 20 to 59 and rows 10 to
  // 34 remain. The part is 40 by 25 pixels, so its size is 1.6 by 1.
  stage.size = size * partSize / wholeSize;
  // Rows count down from the top while the pivot counts up from the bottom, so the gap below the
  // part is needed: 50 - 1 - 34 = 15 in that example.
  const Vec2 partFromBottomLeft(static_cast<float>(left), static_cast<float>(area.height - 1 - bottom));
  // A centre pivot there lies at pixel (50, 25) of the whole and (30, 10) of the part, which gives
  // (0.75, 0.4). The result may fall outside 0 to 1 when the marked point was cut away.
  stage.pivot = (pivot * wholeSize - partFromBottomLeft) / partSize;
  return stage;
}

Vec3 BlockLevelManager::BurstOrigin() {
  const auto corners = TapClickArea::WorldCorners();
  if (!TapClickArea::Instance) return Vec3(0);
  // The midpoint of two opposite corners is the centre of the area.
  return (corners[0] + corners[2]) * 0.5f;
}

void BlockLevelManager::BlockExplosionEffect(const Block& blockToExplode) {
  // Blocks still break behind a fight (the idle digging goes on), but the arena stands where the wall was: their
  // pieces would fly out over the fight.
  if (UIWallOverlay::FightShowing()) return;
  // Without a save the burst takes the path of the higher qualities.
  const int quality = SaveData::HasInstance() ? SaveData::Instance().gfxQualitySetting : 2;
  if (quality != 0) {
    // Blocks with a flower template show that effect in place of the cubes.
    if (const char* flowers = FlowerBursts::TemplateFor(blockToExplode.blockData)) {
      PotionEffects::Spawn(flowers, FlowerBursts::Seconds);
      return;
    }
    GameObject* burst = ResourceManager::blockExplosionFromPool();
    if (!burst) return;  // every burst is still in the air
    // The cubes land around the burst's origin plus half a unit, so the burst sits that much below and left.
    burst->GetTransform().SetPosition(BurstOrigin() - Vec3(0.5f, 0.5f, 0));
    burst->SetActive(true);
    auto* effect = burst->GetComponent<BlockBreakEffect>();
    if (!effect) return;
    // The burst comes from a pool and may still carry another block's material, so it is changed
    // before the animation starts.
    effect->changeMat(blockToExplode);
    effect->startAnimation();
    return;
  }
  // With every sprite burst in use the break simply shows none; the pool doesn't grow.
  if (BlockSpriteExplosionParticleSystemPool.empty()) return;
  const Ref<GameObject> burst = BlockSpriteExplosionParticleSystemPool.front();
  BlockSpriteExplosionParticleSystemPool.erase(BlockSpriteExplosionParticleSystemPool.begin());
  auto* sprites = burst ? burst->GetComponent<BlockExplosionSpriteScript>() : nullptr;
  if (sprites && blockToExplode.blockData) {
    burst->GetTransform().SetPosition(BurstOrigin());
    sprites->EmitBlock(BlockExplosionSpriteScript::IconMaterial(*blockToExplode.blockData));
  }
  // Started even when nothing was emitted, since the burst has already left the pool and would
  // otherwise never return to it.
  StartRoutine(AddBackToPool(burst));
}

Routine BlockLevelManager::AddBackToPool(Ref<GameObject> burst) {
  co_await Wait::Seconds(blockExplosionSpriteDelay);
  // The burst is a parameter by value, so the coroutine keeps its own reference across the wait.
  // It is tested afterwards because `RemoveSpriteExplosionPool` may have destroyed the object
  // meanwhile.
  if (burst) BlockSpriteExplosionParticleSystemPool.push_back(burst);
}

void BlockLevelManager::CheckForQualityChange(int quality) {
  if (quality == 0) {
    GenerateSpriteExplosionPool();
  } else {
    RemoveSpriteExplosionPool();
  }
}

void BlockLevelManager::GenerateSpriteExplosionPool() {
  // Quality 0 may be reported again while the pool stands; a full pool is left as it is.
  if (BlockSpriteExplosionGameObjectPool.size() >= BLOCK_SPRITE_POOL_COUNT) return;
  const BlockManagerData* config = BlockManagerData::Instance();
  // The conditional yields a temporary string in both cases, and the const reference keeps it
  // alive to the end of the function.
  const std::string& prefab = config ? config->BlockSpriteExplosionParticleSystemPrefab : std::string();
  if (!Resources::HasTemplate(prefab)) return;
  for (int made = 0; made < BLOCK_SPRITE_POOL_COUNT; ++made) {
    GameObject* burst = Resources::Instantiate(prefab, &Object());
    if (!burst) return;
    // One list holds every burst made, for the teardown; the other holds those ready to use and
    // shrinks while bursts are showing.
    BlockSpriteExplosionGameObjectPool.push_back(*burst);
    BlockSpriteExplosionParticleSystemPool.push_back(*burst);
  }
}

void BlockLevelManager::RemoveSpriteExplosionPool() {
  BlockSpriteExplosionParticleSystemPool.clear();
  // Walks the list of all bursts made, because those still showing are not in the ready pool and
  // would be left behind.
  for (const Ref<GameObject>& burst : BlockSpriteExplosionGameObjectPool) {
    if (burst) Destroy(*burst);
  }
  BlockSpriteExplosionGameObjectPool.clear();
}
