/*
 * Runs the sun's heat as an endless status effect whose strength a timer raises, and draws the
 * glow that goes with it. CheckSunOverHeat decides on each tick whether to heat, cool, start the
 * glow or warn, while Update only animates a glow already started. Apart from that, OverheatHelper
 * listens for block breaks between its start and end calls and queues a chosen block when its
 * filters pass. RegisterSunTemplates has to run before the effect or its popup can be made from
 * their templates.
 */
#include "mining/biomes/special/SunEffect.h"

#include <cmath>
#include <limits>
#include <memory>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "foundation/TimerController.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/special/GasController.h"
#include "mining/biomes/special/SunBiome.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveData.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Stack.h"

namespace {

// With this duration the heat never runs out by itself, so cooling and OnDestroy have to remove
// it.
constexpr float ENDLESS = std::numeric_limits<float>::infinity();
/// The glow's strongest alpha, and the seconds it takes to get there and back.
constexpr float FLASH_ALPHA = 0.6f;
constexpr double FLASH_HALF = 1;

// Null while the status effect data is missing or names no overheat effect; callers check for
// that.
const StatusEffectEntity* OverheatEffect() {
  const StatusEffectManagerData* data = StatusEffectManagerData::Instance();
  return data ? data->overheatStatusEffectEntity.Get() : nullptr;
}

}  // namespace

void SunEffect::Start() {
  TimerController::AddStartTimer(TIMER_NAME, 1, 1, false, {this, &SunEffect::CheckSunOverHeat});
  if (const BlockManagerData* blocks = BlockManagerData::Instance())
    GasController::instance()->SetGasPresent(blocks->hydrogen.Get(), false);
  // The first point of heat comes at once instead of after the timer's first second.
  CheckSunOverHeat();
}

void SunEffect::CheckSunOverHeat() {
  const StatusEffectEntity* overheat = OverheatEffect();
  if (!overheat || !StatusEffectController::IsAlive()) return;
  const Ref<StatusEffectController> effects = StatusEffectController::Instance();
  // Any cryo takes away all the heat, not just a point, and the return keeps new heat from
  // building while it lasts.
  if (StatController::Get(Stat::Cryo) > 0) {
    if (effects->IsStatusEffectActive(*overheat)) {
      effects->RemoveStatusEffect(*overheat);
      StopFlash();
    }
    return;
  }
  // The stat already holds what the last tick set, so adding one makes the heat climb. At a stat
  // of 25 this gives 26, which is past FLASH_HEAT and starts the glow.
  const float heat = StatController::Get(Stat::Overheat) + 1;
  effects->SetStatusEffectOverride(*overheat, ENDLESS, heat);
  // Only a glow that is not yet running is started; otherwise each tick would set the pulse back
  // to its beginning.
  if (heat > FLASH_HEAT && !overHeatSequence) {
    overHeatSequence = true;
    flashTime = 0;
  }
  // The popup sets the flag itself in Show, so later ticks stop asking for it.
  if (heat > WARNING_HEAT && !SaveData::Instance().hasSeenSunOverheatPopup && UIScreenManager::IsAlive())
    UIScreenManager::Instance()->Show(SunOverheatPopup::ScreenName);
}

void SunEffect::Update() {
  if (!overHeatSequence || !overHeatSpriteRenderer) return;
  // Up to the strongest glow over a second and down again over the next, round and round.
  flashTime = std::fmod(flashTime + Time::DeltaTime(), FLASH_HALF * 2);
  // A triangle wave from 0 to 1 and back: at 0.5 seconds the rise is 0.5 and the alpha 0.3, at 1
  // second 1 and 0.6, at 1.5 seconds 0.5 and 0.3 again.
  const double rise = flashTime < FLASH_HALF ? flashTime / FLASH_HALF : 2 - flashTime / FLASH_HALF;
  const Color tint = overHeatSpriteRenderer->Tint();
  overHeatSpriteRenderer->SetTint(tint.WithAlpha(FLASH_ALPHA * static_cast<float>(rise)));
}

// The flag stops Update from painting, so the last alpha would stay on the wall if it were not
// cleared here.
void SunEffect::StopFlash() {
  overHeatSequence = false;
  if (overHeatSpriteRenderer) overHeatSpriteRenderer->SetTint(overHeatSpriteRenderer->Tint().WithAlpha(0));
}

// The timer is released even when quitting, since its callback points at this object. The status
// effect is left alone then, as the world is going anyway.
void SunEffect::OnDestroy() {
  TimerController::StopAndUnsubscribe(TIMER_NAME, {this, &SunEffect::CheckSunOverHeat});
  if (World::Get().IsQuitting()) return;
  const StatusEffectEntity* overheat = OverheatEffect();
  if (overheat && StatusEffectController::IsAlive()) StatusEffectController::Instance()->RemoveStatusEffect(*overheat);
}

void SunEffect::Build(GameObject& root) {
  GameObject& glow = GameObject::Create("OverheatGlow", &root);
  // Just before the wall, over all of it, under the pickaxe and the blocks that fly.
  glow.GetTransform().SetPosition({0, 0, -0.05f});
  auto& sprite = glow.AddComponent<SpriteRenderer>();
  // One white pixel stretched over the wall takes its whole colour from the tint, which starts at
  // alpha 0 so that nothing shows before the first pulse.
  auto pixel = std::make_shared<Sprite>();
  pixel->texture = std::make_shared<Texture>(Bitmap(1, 1, Color::White.ToPixel()));
  pixel->area = {0, 0, 1, 1};
  sprite.SetSprite(pixel);
  sprite.SetSize({12, 16});
  sprite.SetTint(Color::Hex(0xff5a1f, 0));
  sprite.SetSortingOrder(5);
  root.AddComponent<SunEffect>().overHeatSpriteRenderer = sprite;
}

void OverheatHelper::StartCheckForBlockBreak() {
  if (!BlockLevelManager::IsAlive()) return;
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  // Removing the handler before adding it keeps a repeated start from queueing two blocks for each
  // break.
  wall.OnBlockBreak -= {this, &OverheatHelper::CheckForBlockBreak};
  wall.OnBlockBreak += {this, &OverheatHelper::CheckForBlockBreak};
  BlockLevelManager::ClearBlockStack(false);
}

void OverheatHelper::EndCheckForBlockBreak() {
  if (!BlockLevelManager::IsAlive()) return;
  // Clearing the stack here, as at the start, keeps queued blocks from outlasting the check.
  BlockLevelManager::ClearBlockStack(false);
  BlockLevelManager::Instance()->OnBlockBreak -= {this, &OverheatHelper::CheckForBlockBreak};
}

void OverheatHelper::OnDestroy() {
  if (!World::Get().IsQuitting() && BlockLevelManager::IsAlive())
    BlockLevelManager::Instance()->OnBlockBreak -= {this, &OverheatHelper::CheckForBlockBreak};
}

// Each filter counts only when switched on, and those switched on must all pass. With no current
// biome the biome filter fails.
void OverheatHelper::CheckForBlockBreak(const BlockData*) {
  if (shouldCheckForBiome) {
    const Biome* biome = BiomeController::CurrentBiome();
    if (!biome || biome->biomeLocation != biomeToCheckFor) return;
  }
  // The fraction is cut off before the range is tested, so a heat of 25.9 counts as 25.
  const auto heat = static_cast<int32_t>(StatController::Get(Stat::Overheat));
  if (shouldCheckForOverheat && !range.WithinRange(heat)) return;
  if (BlockPtr block = BlockToQueue()) BlockLevelManager::AddBlocksToStack(block, 1);
}

// Gives the table's own shared block when one matches, otherwise a new block, whose health is 1 if
// there is no biome or no current block. Null means that no block was chosen to spawn.
BlockPtr OverheatHelper::BlockToQueue() const {
  if (!blockDataToSpawn) return nullptr;
  Biome* biome = BiomeController::CurrentBiome();
  if (biome) {
    // In the sun this call may return any of its tables, depending on heat and chance, so the two
    // special ones are added by name below.
    std::vector<const std::vector<BlockPtr>*> tables{&biome->GetBlocksToRoll()};
    if (auto* sun = dynamic_cast<SunBiome*>(biome)) {
      tables.push_back(&sun->overheatedBlockTable.defaultBlocksDropTable);
      tables.push_back(&sun->tritiumBlockTable.defaultBlocksDropTable);
    }
    for (const auto* table : tables) {
      for (const BlockPtr& candidate : *table) {
        if (candidate && candidate->blockData == blockDataToSpawn) return candidate;
      }
    }
  }
  // Not in any table here: as tough as the block the wall shows now.
  const double health = biome && biome->currentBlock ? biome->currentBlock->BlockBaseHealth : 1;
  return std::make_shared<Block>(blockDataToSpawn, health);
}

void SunOverheatPopup::Show() {
  UIScreen::Show();
  // The warning counts as seen once it is shown, whether or not the player presses the button.
  SaveData::Instance().hasSeenSunOverheatPopup = true;
}

void SunOverheatPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<SunOverheatPopup>(root, "SUN/OverheatTitle");
  auto body = kit::Column(popup.Body());
  body.Picture("status/statuseffect_overheat", Theme::IconSize * 2);
  body.Body("SUN/OverheatBody", Tone::Text);
  body.Button("SUN/OverheatOk", {popup, &SunOverheatPopup::Remove});
}

void RegisterSunTemplates() {
  Resources::RegisterTemplate(SunEffect::TEMPLATE, SunEffect::Build);
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + SunOverheatPopup::ScreenName, SunOverheatPopup::Build);
}
