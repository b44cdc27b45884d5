/*
 * Turns a block's wall config into materials on four groups of tile renderers. A repaint first
 * stops the motion of the last look, both the cycling routine and the scrolling helper, then
 * paints by break type and signals BiomeController. An animated look leaves a routine behind that
 * goes on repainting the sections until the next repaint or StopAnimatingTexture ends it. Null
 * materials and empty lists are skipped, so the tiles concerned keep what they show.
 */
#include "mining/wall/ActiveQuadManager.h"

#include <algorithm>

#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockWall.h"
#include "presentation/helpers/ColorHelpers.h"

namespace {

/// Seconds a step of an animated wall when its variant gives none.
constexpr float DEFAULT_STEP_SECONDS = 0.25f;

MaterialPtr FirstOrNone(const std::vector<MaterialPtr>& materials) {
  return materials.empty() ? nullptr : materials.front();
}

}  // namespace

void ActiveQuadManager::Awake() {
  // A second manager leaves before it makes a helper, so offsetHelper can be null and is checked
  // before use.
  if (Instance && Instance.Get() != this) {
    Destroy(Object());
    return;
  }
  Instance = *this;
  offsetHelper = Object().AddComponent<MaterialOffsetHelper>();
  offsetHelper->SetEnabled(false);
}

void ActiveQuadManager::OnDestroy() {
  // A duplicate turned away by Awake must not clear the reference to the first manager.
  if (Instance.Get() == this) Instance = {};
}

std::vector<Ref<MeshRenderer>> ActiveQuadManager::AllQuads() const {
  std::vector<Ref<MeshRenderer>> all;
  for (const auto* section : {&topQuads, &middleTopQuads, &middleBottomQuads, &bottomQuads}) {
    all.insert(all.end(), section->begin(), section->end());
  }
  return all;
}

void ActiveQuadManager::ChangeBlockWallMaterial(const Block& blockToUse) {
  StopAnimatingTexture();
  if (offsetHelper) {
    offsetHelper->ResetOffset();
    offsetHelper->SetEnabled(false);
  }
  const BlockWallConfig* config = blockToUse.blockWallConfig;
  // The old motion has already stopped; without a config the tiles keep their materials and no
  // update is signalled.
  if (!config) return;
  switch (config->blockBreakType) {
    case BlockBreakType::Single:
    case BlockBreakType::OffsetAnimated:
      if (!config->singleBlockWallMaterials.empty()) {
        const MaterialPtr& picked = Chance::Pick(config->singleBlockWallMaterials);
        ChangeAllQuads(picked);
        if (config->blockBreakType == BlockBreakType::OffsetAnimated && offsetHelper) {
          // The helper gets the very material the tiles just received; a second draw could scroll
          // one that is not on the wall.
          offsetHelper->SetOffset(picked, config->materialOffsetRate);
          offsetHelper->SetEnabled(true);
        }
      }
      break;
    case BlockBreakType::ThreeStiched:
    case BlockBreakType::Animated:
      ChangeSectionQuads(topQuads, FirstOrNone(config->topMaterials));
      ChangeSectionQuads(middleTopQuads, FirstOrNone(config->middleTopMaterials));
      ChangeSectionQuads(middleBottomQuads, FirstOrNone(config->middleBottomMaterials));
      ChangeSectionQuads(bottomQuads, FirstOrNone(config->bottomMaterials));
      if (config->blockBreakType == BlockBreakType::Animated) {
        // The lists go from top to bottom, the order of the quads array in Animate, and are
        // copied, so the routine does not depend on the config while it waits.
        animation = StartRoutine(Animate(
            {config->topMaterials, config->middleTopMaterials, config->middleBottomMaterials, config->bottomMaterials},
            config->timeBetweenAnimationSeconds));
      }
      break;
    case BlockBreakType::RandomStiched:
      ChangeAllRandomly(config->singleBlockWallMaterials);
      break;
    case BlockBreakType::Alternative:
      // Only the older form of a wall look has it; the wall keeps what it shows.
      break;
  }
  BiomeController::SignalBlockMaterialUpdate();
}

void ActiveQuadManager::StopAnimatingTexture() {
  StopRoutine(animation);
  animation = {};
}

void ActiveQuadManager::ChangeAllQuads(const MaterialPtr& material) {
  for (const auto* section : {&topQuads, &middleTopQuads, &middleBottomQuads, &bottomQuads}) {
    ChangeSectionQuads(*section, material);
  }
}

void ActiveQuadManager::ChangeSectionQuads(const std::vector<Ref<MeshRenderer>>& renderers,
                                           const MaterialPtr& material) {
  if (!material) return;
  for (const Ref<MeshRenderer>& renderer : renderers) {
    if (renderer) renderer->SetSharedMaterial(material);
  }
}

void ActiveQuadManager::ChangeAllRandomly(const std::vector<MaterialPtr>& materials) {
  if (materials.empty()) return;
  for (const Ref<MeshRenderer>& renderer : AllQuads()) {
    if (renderer) renderer->SetSharedMaterial(Chance::Pick(materials));
  }
}

// Steps all sections by one index that wraps at the longest list. With lists of 4 and 2 materials,
// the shorter section is painted at 0 and 1, holds its second material through 2 and 3, and both
// start over together.
Routine ActiveQuadManager::Animate(std::vector<std::vector<MaterialPtr>> sections, float stepSeconds) {
  const double step = stepSeconds > 0 ? stepSeconds : DEFAULT_STEP_SECONDS;
  size_t longest = 0;
  for (const auto& section : sections) longest = std::max(longest, section.size());
  // Nothing to show; going on would take the index modulo 0.
  if (longest == 0) co_return;
  const std::vector<Ref<MeshRenderer>>* quads[] = {&topQuads, &middleTopQuads, &middleBottomQuads, &bottomQuads};
  for (size_t index = 0;; index = (index + 1) % longest) {
    for (size_t s = 0; s < sections.size(); ++s) {
      if (index < sections[s].size()) ChangeSectionQuads(*quads[s], sections[s][index]);
    }
    co_await Wait::Seconds(step);
  }
}
