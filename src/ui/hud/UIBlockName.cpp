#include "ui/hud/UIBlockName.h"

#include "abilities/ui/UIAbilityScreen.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"

namespace {

/// Room for a long name on one line at the floor ("Red Sandstone", "Jungle Log Wood"), short of the wall's middle.
constexpr float WIDTH = 230, HEIGHT = 26;

const BlockData* CurrentBlock() {
  const Biome* biome = BiomeController::IsAlive() ? BiomeController::CurrentBiome() : nullptr;
  return biome && biome->currentBlock ? biome->currentBlock->blockData : nullptr;
}

/// Whether the block-sync panel stands over `caption`: sideways the open panel reaches down the wall to the ability
/// bar's row, where the name stands.
bool UnderBlockSync(const RectTransform& caption) {
  GameObject* card = UIBlockSyncTab::IsAlive() ? UIBlockSyncTab::Instance()->Card() : nullptr;
  if (!card || !card->ActiveInHierarchy()) return false;
  return !kit::ScreenRectOf(RectOf(*card)).Intersection(kit::ScreenRectOf(caption)).IsEmpty();
}

}  // namespace

void UIBlockName::Build(GameObject& canvas) {
  GameObject& holder = kit::MakePart(canvas, "BlockName");
  auto& name = holder.AddComponent<UIBlockName>();
  instance = name;
  // On the world, outlined; one line that shrinks towards the floor before it would reach the wall's middle.
  TextStyle style = Theme::OnWorld(TextRole::Body);
  style.align = TextAlign::Left;
  style.autoSize = true;
  style.maxSize = style.size;
  style.minSize = Theme::SmallestText;
  style.wrap = false;
  Label& caption = kit::MakeLabel(holder, "Caption", kit::Literal(""), style);
  RectOf(caption.Object()).Fill();
  // Taps go through to the wall beneath.
  caption.SetRaycastTarget(false);
  name.caption = caption;
}

Label* UIBlockName::Caption() { return instance && instance->caption ? instance->caption.Get() : nullptr; }

void UIBlockName::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void UIBlockName::Place() {
  const bool landscape = Input::IsLandscape();
  RectTransform& rect = RectOf(Object());
  // Upright the wall runs the screen's width above the menu bar; sideways it stands right of the menus' share.
  const float left = landscape ? Theme::LandscapeMenuShare : 0;
  rect.SetAnchors(Vec2(left, 0), Vec2(left, 0));
  rect.SetPivot(Vec2(0, 0));
  rect.SetSizeDelta({WIDTH, HEIGHT});
  // Above the ability bar's row, which upright stands higher while lessons are still to come, and above the slots'
  // names under their pictures.
  rect.SetAnchoredPosition({Theme::Inset, Top(landscape) - HEIGHT});
}

float UIBlockName::Top(bool landscape) { return UIAbilityScreen::RowTop(landscape) + Theme::Gap / 2 + HEIGHT; }

void UIBlockName::Update() {
  Place();
  const bool fight = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
  const BlockData* block = CurrentBlock();
  // The name keeps clear of the panels over the wall: one that stands where it would is left to be read alone.
  const bool visible = block && !fight && UIHUDController::WallInView() && !UnderBlockSync(RectOf(Object()));
  if (caption && caption->Object().ActiveSelf() != visible) caption->Object().SetActive(visible);
  if (!caption || !block || block == shown) return;
  shown = block;
  kit::Literal(block->NameLocalized()).ShowOn(*caption);
}
