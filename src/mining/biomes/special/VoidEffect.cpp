/*
 * Switches the void's block drops by what the player owns and dresses the screen while the effect
 * object lives. Build fills in the phases, Start indexes them and applies the rules, and every
 * block break then tests the phases again. OnDestroy undoes the fixed block bans and the screen
 * effects. The phase lookup points into voidStates, so the two have to change together.
 */
#include "mining/biomes/special/VoidEffect.h"

#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/FEntityManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/GameLogicFlags.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/Quality.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraEffect.h"

// A phase without a requirement block is never met, even when the required count is 0.
bool VoidStateDefinition::HasMetRequirements(int32_t required) const {
  return blockDataRequirement && GameData::GetInventoryCount(*blockDataRequirement) >= required;
}

namespace {

const BiomeData* VoidBiome() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  return biomes ? biomes->theVoidBiome.Get() : nullptr;
}

}  // namespace

// The lookup keeps addresses of elements in voidStates. Adding or removing phases can leave them
// dangling, so call this again after any change to the list.
void VoidEffect::RefreshDictionary() {
  voidStateLookup.clear();
  // A later definition of a phase replaces an earlier one.
  for (const VoidStateDefinition& definition : voidStates) voidStateLookup[definition.voidState] = &definition;
}

// The last phase met in the order of the balance table becomes the current one. If Sigmoid and Lux
// are met but Null is not, and Lux comes last, the state is Lux, the awards of Sigmoid and Lux
// drop, and that of Null does not.
void VoidEffect::CheckBiomeStatus(bool forceShowState) {
  const VoidState previous = currentState;
  currentState = VoidState::Sigmoid;
  const VoidStateDefinition* shown = nullptr;
  const BiomeData* biome = VoidBiome();
  // Each phase is tested on its own, not as a ladder: an award drops exactly while its own requirement is met.
  for (const auto& [name, required] : GameBalance::gameBalance().blocksRequiredForVoidPhase) {
    // Each name in the balance table must be a VoidState with a definition in the lookup, because
    // at() throws for a missing one.
    const VoidState phase = ParseEnum<VoidState>(name).value();
    const VoidStateDefinition& definition = *voidStateLookup.at(phase);
    // Sigmoid is the fallback state, so its definition gives the banner when no requirement is
    // met.
    if (!shown && phase == VoidState::Sigmoid) shown = &definition;
    if (definition.HasMetRequirements(required)) {
      currentState = phase;
      BlockLevelManager::EnableBlockFromBiome(biome, definition.blockDataToAward);
      shown = &definition;
    } else {
      BlockLevelManager::DisableBlockFromBiome(biome, definition.blockDataToAward);
    }
  }
  // Any change counts, also a step back after the player has spent blocks. Breaks that leave the
  // phase as it was stay silent.
  if ((currentState != previous || forceShowState) && shown) ShowVoidState(*shown);
}

void VoidEffect::ShowVoidState(const VoidStateDefinition& definition) {
  // Recorded even when there is no banner to show it.
  lastAnnouncement = definition.termKey;
  if (UIBiomeIntro::Instance) UIBiomeIntro::Instance->SetupCustomMessage(definition.termKey, definition.phaseSprite);
}

std::vector<const BlockData*> VoidEffect::FixedBlocks() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks) return {};
  return {blocks->enumStoneBlock.Get(), blocks->nullBlock.Get(), blocks->structBlock.Get()};
}

void VoidEffect::Start() {
  // The lookup must be filled before the first check reads it.
  RefreshDictionary();
  // The state starts as Sigmoid, so without forcing, an arrival in that phase would look unchanged
  // and show no banner.
  CheckBiomeStatus(true);
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager& wall = *BlockLevelManager::Instance();
    // Removing first keeps the handler from being attached twice.
    wall.OnBlockBreak -= {this, &VoidEffect::OnBlockBreak};
    wall.OnBlockBreak += {this, &VoidEffect::OnBlockBreak};
  }
  for (const BlockData* block : FixedBlocks()) BlockLevelManager::DisableBlockFromBiome(VoidBiome(), block);
  if (GameData::IsAlive()) GameData::Instance()->QualityChange += {this, &VoidEffect::ShowDusk};
  // The void plays like an old reel: grain, flicker and the odd scratch over a faded picture.
  if (CameraEffect::Instance) CameraEffect::Instance->SetVoidAmbianceEffect(true);
  SetDusk(true);
}

void VoidEffect::OnDestroy() {
  CameraEffect::ShouldEnableVoidAmbianceEffect = false;
  // The dusk lives on the camera, which may outlast this object; it goes in every case.
  SetDusk(false);
  if (GameData::IsAlive()) GameData::Instance()->QualityChange -= {this, &VoidEffect::ShowDusk};
  // While quitting or loading a scene, the wall and its drops are left as they are; only the steps
  // above are needed then.
  if (GameLogicFlags::IsQuitting || GameLogicFlags::IsLoadingScene) return;
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->OnBlockBreak -= {this, &VoidEffect::OnBlockBreak};
  for (const BlockData* block : FixedBlocks()) BlockLevelManager::EnableBlockFromBiome(VoidBiome(), block);
  if (CameraEffect::Instance) CameraEffect::Instance->SetVoidAmbianceEffect(false);
}

void VoidEffect::SetDusk(bool on) {
  // The old filter goes before a new one is made, so repeated calls never stack two. This also
  // clears the dusk when the quality drops below 2.
  if (dusk) Destroy(*dusk);
  dusk = {};
  CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::Main);
  if (!on || !camera || GraphicsQuality() < 2) return;
  auto& edges = camera->Object().AddComponent<ScreenFilter>("Filter/Vignette");
  edges.Pass().SetFloat("intensity", 0.75f);
  edges.Pass().SetFloat("radius", 0.55f);
  edges.Pass().SetFloat("softness", 0.5f);
  edges.Pass().SetColor("color", Color::Hex(0x1a0a33));
  dusk = edges;
}

void VoidEffect::Build(GameObject& root) {
  auto& effect = root.AddComponent<VoidEffect>();
  // The effect is made as the player comes into the void, and the dark rises over the screen then.
  root.AddComponent<DarkMatterEffectHelper>().StartEffect();
  const auto block = [](const char* id) { return FEntityManager::Get<BlockData>(id); };
  const auto icon = [](const BlockData* data) { return data ? data->Icon.Name() : std::string(); };
  // In each pair the first id is the block to own and the second the block awarded. Sigmoid asks
  // for "bool", awards "struct" and announces "VOID/Sigmoid" with the award's icon.
  const std::pair<VoidState, std::pair<const char*, const char*>> phases[] = {
      {VoidState::Sigmoid, {"bool", "struct"}},
      {VoidState::Null, {"commandblock", "nullblock"}},
      {VoidState::Lux, {"graviton", "enumcrystal"}}};
  for (const auto& [phase, blocks] : phases) {
    const BlockData* award = block(blocks.second);
    effect.voidStates.push_back(
        {phase, icon(award), block(blocks.first), award, "VOID/" + std::string(EnumName(phase))});
  }
}
