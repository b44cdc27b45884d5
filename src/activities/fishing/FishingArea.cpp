/*
 * Runs the fishing season's scene and its two screens. The season screen sells rod upgrades, lists
 * the fish and keeps one fishing spot, shared through `aquaticInstance`, whose camera feeds either
 * its small picture or the full view. A paid cast goes from the price button to the full view and
 * on to the spot, where a routine waits, draws the fish, shows the award and adds it to the
 * inventory. The screens poll the spot for its waiting state and remaining time, so the spot must
 * exist before the full view can cast.
 */
#include "activities/fishing/FishingArea.h"

#include <algorithm>
#include <cmath>

#include "activities/SceneView.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/items/ItemCost.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "presentation/camera/CameraHelpers.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

constexpr float HEIGHT_DEGREES = 40, WIDTH_DEGREES = 62;
/// Far below the wall and the garden, where no other camera looks.
const Vec3 SPOT_AT{0, -800, 0};

// The amount in the save, or 0 for a null block or one without a record. The dex treats a fish as
// caught while this is above 0.
int64_t Held(const BlockData* block) {
  if (!block) return 0;
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(block->id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

const BlockData* CastCurrency() {
  const AquaticData* data = AquaticController::aquaticDataToUse();
  return data ? data->castCurrency.Get() : nullptr;
}

const BlockData* UpgradeCurrency() {
  const AquaticData* data = AquaticController::aquaticDataToUse();
  return data ? data->upgradeCurrency.Get() : nullptr;
}

// Rounds up, so 0.2 seconds left still reads as 1 and the clock reaches 0 only when the wait is
// over.
std::string Clock(double seconds) {
  return QuorvelNew::UIUtility::SecondsToTimeCharString(static_cast<int>(std::ceil(std::max(0.0, seconds))), false,
                                                        false, false);
}

// Built on first use from a single white pixel and then shared by all boxes, which differ only in
// scale and material colour.
MeshPtr WhiteCube() {
  static const MeshPtr cube =
      std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, Pixel{255, 255, 255, 255}), true, 1));
  return cube;
}

GameObject& AddBox(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, Color color) {
  GameObject& box = GameObject::Create(name, &parent);
  box.GetTransform().SetLocalPosition(at);
  box.GetTransform().SetLocalScale(size);
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.SetMesh(WhiteCube());
  renderer.SetSharedMaterial(std::make_shared<Material>("Lit"));
  // The colour goes on the renderer's own material, so tinting one box leaves the others as they
  // are.
  renderer.OwnMaterial().SetColor("color", color);
  return box;
}

// Covers the children present at the time of the call, so it has to run after the whole object
// tree is built.
void SetLayerDeep(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (GameObject* child : object.Children()) SetLayerDeep(*child, layer);
}

const char* PartTerm(FishRodPart part) {
  switch (part) {
    case FishRodPart::Rod:
      return "SEASONAL_AQUATIC/PART_ROD";
    case FishRodPart::Reel:
      return "SEASONAL_AQUATIC/PART_REEL";
    case FishRodPart::Hook:
      return "SEASONAL_AQUATIC/PART_HOOK";
    case FishRodPart::Speed:
      return "SEASONAL_AQUATIC/PART_SPEED";
    case FishRodPart::Luck:
      return "SEASONAL_AQUATIC/PART_LUCK";
  }
  // Reached only by a value outside the five parts.
  return "";
}

/// The part's stage picture; none when its pictures stop short of the stage.
const Picture* StagePicture(FishRodPart part) {
  const AquaticData* data = AquaticController::aquaticDataToUse();
  if (!data) return nullptr;
  const auto found = data->rodGraphicDictionary.find(part);
  if (found == data->rodGraphicDictionary.end()) return nullptr;
  // At level 12 the thresholds 5 and 10 are passed, so stage 1 asks for the second picture. A part
  // with a shorter list fails the range check below and gets none.
  const auto stage = static_cast<size_t>(
      AquaticController::GetGraphicIndexLevelForPart(part, AquaticController::GetLevelOfPart(part)));
  const auto& pictures = found->second.fishRodGraphics;
  return stage < pictures.size() ? &pictures[stage] : nullptr;
}

}  // namespace

// The catch.

void FishAwardScript::SetAward(const FishReward& reward) {
  // A reward without a fish changes nothing on the card and fires no event.
  if (!reward.fishBlockData) return;
  if (FishRewardImage) {
    FishRewardImage->SetSprite(kit::PictureOf(reward.fishBlockData->Icon.Name()));
    FishRewardImage->SetColor(Color::White);
  }
  if (fishAwardText) kit::Words(reward.fishBlockData->NameKey()).ShowOn(*fishAwardText);
  if (fishAwardQuantity) fishAwardQuantity->SetText("+" + std::to_string(reward.FishExpEarned));
  OnSetAward();
}

// The fishing spot.

double FishingAreaScript::SecondsLeft() const { return waiting ? std::max(0.0, biteAt - Time::Now()) : 0; }

void FishingAreaScript::WhenFishSpentCoins() {
  // One line at a time: a second routine would overwrite `biteAt` and clear `waiting` while the
  // other is still running.
  if (waiting) return;
  StartRoutine(CatchSequence());
  OnFishRodCast();
}

// Goes through one cast: flight and wait, then the bite, then the reward. The waiting time is
// fixed when the line goes out, while the season's data and the rod's levels are read again after
// the bite, so an upgrade bought meanwhile counts for the draw but not for the wait.
Routine FishingAreaScript::CatchSequence() {
  const int32_t seconds = AquaticController::GetSecondsToWait();
  waiting = true;
  // `SecondsLeft` counts down to this moment. During the bite it has already passed, so the clock
  // stays at 0 while `waiting` is still true.
  biteAt = Time::Now() + seconds;
  Sounds::Play("fishing_cast");
  if (bobber) {
    Transform& float_ = bobber->GetTransform();
    // The bobber flies from z -2 to z 4 in a sine arc. It starts at height -0.2, peaks at 1.3
    // halfway and comes down to -0.2, the resting place `BuildSpot` gave it.
    Tweens::Number(*bobber, 0, 1, 1.2, [&float_](float at) {
      float_.SetLocalPosition(Vec3(0.8f, -0.2f + 1.5f * std::sin(at * 3.14159f), -2 + 6 * at));
    });
  }
  co_await Wait::Seconds(seconds);
  OnFishStartCatch();
  Sounds::Play("fishing_bite");
  if (bobber) {
    Transform& float_ = bobber->GetTransform();
    // The bite pulls the bobber from -0.2 down to -0.5 halfway through and lets it rise again.
    // This lasts as long as the pause before the award, so both end together.
    Tweens::Number(*bobber, 0, 1, delayToShowAward, [&float_](float at) {
      float_.SetLocalPosition(Vec3(0.8f, -0.2f - 0.3f * std::sin(at * 3.14159f), 4));
    });
  }
  co_await Wait::Seconds(delayToShowAward);
  // Cleared only after the bite animation, so the cast button stays blocked until the reward is
  // due.
  waiting = false;
  const AquaticData* data = AquaticController::aquaticDataToUse();
  // Without season data the placeholder record goes unused, because the draw returns before it
  // counts anything.
  const FishReward reward = AquaticController::GetRandomFishReward(data ? data->recordForFishCaught : Record{});
  if (toolScreen && toolScreen->fishAward) {
    // The card was hidden when the cast was paid for, so it's switched on before it's filled.
    toolScreen->fishAward->Object().SetActive(true);
    toolScreen->fishAward->SetAward(reward);
  }
  const BlockData* experience = data ? data->blockDataExperience.Get() : nullptr;
  // An empty draw has no fish and adds nothing. Otherwise the experience is paid as an amount of
  // the season's experience block, if it has one, and the fish as a single block.
  if (reward.FishExpEarned >= 1 && reward.fishBlockData) {
    if (experience) GameData::AddBlockToInventory(*experience, reward.FishExpEarned, false, 1, false);
    GameData::AddBlockToInventory(*reward.fishBlockData, 1, false, 1, false);
  }
  // Rebuilds the dex order, since a first catch moves its fish from the unknown group to the
  // caught one.
  if (parentEventScreen) parentEventScreen->SetScrollData();
}

void FishingAreaScript::SetFishingState(bool active) {
  if (active) {
    OnFishStateActive();
  } else {
    OnFishStateInactive();
  }
}

void FishingAreaScript::AttachToolScreen(UIFishingAreaScreen& screen) {
  // From here on `LateUpdate` draws for the full view instead of the season screen's small
  // picture.
  toolScreen = screen;
  SetFishingState(true);
}

// Detaches the full view and hands the camera back to the small picture. A cast under way goes on:
// neither the routine nor `waiting` is touched here, and the award card is skipped if no screen is
// attached when the fish comes.
void FishingAreaScript::WhenButtonGoBack() {
  toolScreen = {};
  // `ShowCameraIn` hands a picture its target only when it makes a new one. If the old target
  // stayed, the next full view of the same size would never receive it.
  fullView.reset();
  if (fishCamera) fishCamera->Settings().target = renderTextureToSet;
  OnFishStateInactive();
}

void FishingAreaScript::WhenFishRodButton() {
  WhenButtonGoBack();
  if (parentEventScreen) parentEventScreen->OnBackToRodTab();
}

// One camera serves two pictures, so only one is fitted per frame, and the full view comes first.
// Each keeps its own target, so that switching between them doesn't remake one at the other's
// size. With neither on show, the camera keeps its last target.
void FishingAreaScript::LateUpdate() {
  if (!fishCamera) return;
  const auto fit = [this](RenderImage& image, std::shared_ptr<RenderTarget>& target) {
    ShowCameraIn(image, target, *fishCamera, WIDTH_DEGREES, HEIGHT_DEGREES);
  };
  if (toolScreen && toolScreen->view) {
    fit(*toolScreen->view, fullView);
  } else if (parentEventScreen && parentEventScreen->picture &&
             parentEventScreen->picture->Object().ActiveInHierarchy()) {
    fit(*parentEventScreen->picture, renderTextureToSet);
  }
}

// The full view.

void UIFishingAreaScreen::Show() {
  UIScreen::Show();
  // Hides a card that may be left from an earlier catch before the spot is attached.
  if (fishAward) fishAward->Object().SetActive(false);
  if (FishingAreaScript* spot = UIAquaticEventScreen::aquaticInstance.Get()) spot->AttachToolScreen(*this);
}

void UIFishingAreaScreen::Remove() {
  // Lets go of the spot before the base class removes the screen, so the spot no longer points to
  // it.
  if (FishingAreaScript* spot = UIAquaticEventScreen::aquaticInstance.Get()) spot->WhenButtonGoBack();
  UIScreen::Remove();
}

void UIFishingAreaScreen::OnDestroy() {
  FishingAreaScript* spot = UIAquaticEventScreen::aquaticInstance.Get();
  // Covers a screen destroyed without `Remove`. After a normal removal `toolScreen` is already
  // empty, and if another screen has attached since, the comparison keeps this one from detaching
  // it.
  if (spot && spot->toolScreen.Get() == this) spot->WhenButtonGoBack();
  UIScreen::OnDestroy();
}

void UIFishingAreaScreen::Cast() {
  const FishingAreaScript* spot = UIAquaticEventScreen::aquaticInstance.Get();
  // Checked before the purchase, because `WhenFishSpentCoins` ignores a call made while a line is
  // out and the coins would be gone by then.
  if (!spot || spot->Waiting() || !castCost) return;
  castCost->OnButtonAttemptPurchase();
}

// Runs once the coins are taken. The last catch is hidden first, leaving the water in view for the
// new cast.
void UIFishingAreaScreen::WhenCastPaid() {
  FishingAreaScript* spot = UIAquaticEventScreen::aquaticInstance.Get();
  if (!spot) return;
  if (fishAward) fishAward->Object().SetActive(false);
  spot->WhenFishSpentCoins();
}

void UIFishingAreaScreen::Update() {
  const FishingAreaScript* spot = UIAquaticEventScreen::aquaticInstance.Get();
  // The state is read from the spot each frame, so a view opened in the middle of a cast shows the
  // right time and blocks its button at once.
  const bool waiting = spot && spot->Waiting();
  if (fishingButtonImageBlocker) fishingButtonImageBlocker->SetActive(waiting);
  if (rodWaitTimer) {
    rodWaitTimer->Object().SetActive(waiting);
    if (waiting) rodWaitTimer->SetText(Clock(spot->SecondsLeft()));
  }
  if (fishingStatusText) {
    kit::Words(waiting ? "SEASONAL_AQUATIC/WAITING" : "SEASONAL_AQUATIC/READY_TO_CAST").ShowOn(*fishingStatusText);
  }
}

// The dex.

void FishdexItemCell::SetData(const BlockData* fishBlock) {
  fish = fishBlock;
  UpdateView();
  // The list reuses cells and calls this again with other fish. The flag keeps a cell from
  // subscribing twice and tells `OnDestroy` whether there's anything to undo.
  if (!subscribed && GameData::IsAlive()) {
    GameData::Instance()->BlockAddedEvent += {this, &FishdexItemCell::BlockAdded};
    subscribed = true;
  }
}

void FishdexItemCell::OnDestroy() {
  if (subscribed && GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &FishdexItemCell::BlockAdded};
}

void FishdexItemCell::BlockAdded(const BlockData& block, int64_t) {
  // Blocks are compared by address, so a cell redraws only for the fish it shows at the moment.
  if (&block == fish) UpdateView();
}

void FishdexItemCell::UpdateView() {
  if (!fish) return;
  const int64_t count = Held(fish);
  if (itemIcon) {
    itemIcon->SetSprite(kit::PictureOf(fish->Icon.Name()));
    // A fish not held shows as a black silhouette under the unknown name, with its count hidden.
    itemIcon->SetColor(count > 0 ? Color::White : Color(0, 0, 0, 1));
  }
  if (titleLoc) kit::Words(count > 0 ? fish->NameKey() : "PICKAXES/UNKNOWN").ShowOn(*titleLoc);
  if (totalSeen) {
    totalSeen->Object().SetActive(count > 0);
    if (count > 0) kit::Words("SEASONAL_AQUATIC/CAUGHT", {{"NUM", std::to_string(count)}}).ShowOn(*totalSeen);
  }
}

void FishDexScrollController::SetData(std::vector<const BlockData*> list) {
  data = std::move(list);
  if (!scroller) return;
  // The source must be set before the reload, which asks it for the cells.
  scroller->SetSource(this);
  scroller->Reload();
}

// Takes a spare cell from the list if there is one, and builds the parts only when there isn't.
// `SetKind` marks a new cell with the same name `Dequeue` looks for, without which it would never
// be found again. Name and fish are set either way, as a reused cell still carries its old ones.
GameObject& FishDexScrollController::CellView(RecyclingList& list, int index) {
  GameObject* view = list.Dequeue("Fish");
  if (!view) {
    // The index is checked against nothing here, so it must lie within the list last given to
    // `SetData`.
    view = &kit::MakePart(list.Content()->Object(), "Cell");
    auto row = kit::Row(*view);
    auto& cell = view->AddComponent<FishdexItemCell>();
    cell.itemIcon = row.Picture("", Theme::IconSize);
    auto text = row.Column();
    cell.titleLoc = text.Heading(kit::Literal(""));
    cell.totalSeen = text.Caption(kit::Literal(""));
    list.SetKind(*view, "Fish");
  }
  view->SetName("Cell" + std::to_string(index));
  view->GetComponent<FishdexItemCell>()->SetData(data[static_cast<size_t>(index)]);
  return *view;
}

// The upgrade rows.

void FishRodUpgradeHelper::Upgrade() {
  // Called after the price is paid. The limit is the one `RefreshRows` wrote into the row, and a
  // row without a limit can go on rising.
  const int32_t level = AquaticController::GetLevelOfPart(fishRodPart);
  if (hasMaxLevel && level >= maxLevel) return;
  if (parentEventScreen) parentEventScreen->UpgradePart(fishRodPart);
}

// The season screen.

void UIAquaticEventScreen::Show() {
  UIScreen::Show();
  RefreshRows();
  // Speed is left out, as it has no picture on this screen.
  for (const FishRodPart part : {FishRodPart::Hook, FishRodPart::Luck, FishRodPart::Reel, FishRodPart::Rod}) {
    UpdateGraphics(part);
  }
  SetScrollData();
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  // The spot outlives the screen, so reopening during a cast finds it still running. It's replaced
  // only when the active season differs from the one it was made for. Emptying the reference after
  // the destroy is what lets the next block make a new one.
  if (aquaticInstance && aquaticAreaForSpecialEvent != season) {
    Destroy(aquaticInstance->Object());
    aquaticInstance = {};
  }
  if (!aquaticInstance) {
    if (GameObject* made = Resources::Instantiate(FishingAreaScript::TEMPLATE)) {
      if (auto* spot = made->GetComponent<FishingAreaScript>()) aquaticInstance = *spot;
    }
    aquaticAreaForSpecialEvent = season;
  }
  if (!aquaticInstance) return;
  // The kept spot may still refer to an earlier season screen, so it's pointed at this one each
  // time.
  aquaticInstance->parentEventScreen = *this;
  if (aquaticInstance->fishCamera) aquaticInstance->fishCamera->Settings().target = aquaticInstance->renderTextureToSet;
  // The target may already have the right size, in which case `LateUpdate` wouldn't pass it to
  // this screen's new picture, so it's handed over here.
  if (picture) picture->SetPicture(aquaticInstance->renderTextureToSet);
}

// Writes level, price and limit into each row from the saved levels. It has to run after any level
// change, since the rows don't follow the save by themselves.
void UIAquaticEventScreen::RefreshRows() {
  const BlockData* coin = UpgradeCurrency();
  for (const Ref<FishRodUpgradeHelper>& row : itemCostHelpers) {
    if (!row) continue;
    const int32_t level = AquaticController::GetLevelOfPart(row->fishRodPart);
    const int32_t price = AquaticController::GetCostForPartAndLevel(row->fishRodPart, level);
    // Speed stops at 29: at 28 one more can be bought, and at 29 the test below gives 29 > 28 and
    // the row is maxed. The other parts get no limit here.
    if (row->fishRodPart == FishRodPart::Speed) {
      row->hasMaxLevel = true;
      row->maxLevel = 29;
    }
    const bool maxed = row->hasMaxLevel && level > row->maxLevel - 1;
    if (row->levelText) {
      kit::Words(PartTerm(row->fishRodPart), {{"NUM", std::to_string(level)}}).ShowOn(*row->levelText);
    }
    if (row->itemCostHelper) {
      row->itemCostHelper->isCurrentlyMaxed = maxed;
      row->itemCostHelper->SetBlock(coin, price);
    }
  }
  if (levelParams) {
    kit::Words("SEASONAL_AQUATIC/ROD_LEVEL", {{"NUM", std::to_string(AquaticController::GetTotalLevelOfRod())}})
        .ShowOn(*levelParams);
  }
}

void UIAquaticEventScreen::UpdateGraphics(FishRodPart part) {
  const auto found = rodImageDictionary.find(part);
  const Picture* look = StagePicture(part);
  if (found == rodImageDictionary.end() || !found->second || !look) return;
  found->second->SetSprite(kit::PictureOf(look->Name()));
  found->second->SetColor(Color::White);
}

// Lists caught fish first and unknown ones after, each group in the order of the season's table.
// References that find no block are left out.
void UIAquaticEventScreen::SetScrollData() {
  const AquaticData* data = AquaticController::aquaticDataToUse();
  if (!data || !scrollController) return;
  std::vector<const BlockData*> caught, unknown;
  for (const ContentRef<BlockData>& fish : data->aquaticBlockDatas) {
    if (const BlockData* block = fish.Get()) (Held(block) > 0 ? caught : unknown).push_back(block);
  }
  caught.insert(caught.end(), unknown.begin(), unknown.end());
  scrollController->SetData(std::move(caught));
}

void UIAquaticEventScreen::UpgradePart(FishRodPart part) {
  // The stage is noted before the level rises, so it can be compared afterwards. Going from 9 to
  // 10 moves from stage 0 to 1 and plays the sound; going from 10 to 11 does not.
  const int32_t stage = AquaticController::GetGraphicIndexLevelForPart(part, AquaticController::GetLevelOfPart(part));
  AquaticController::Instance()->UpgradePart(part);
  RefreshRows();
  if (const auto found = rodImageDictionary.find(part); found != rodImageDictionary.end() && found->second) {
    Transform& transform = found->second->Object().GetTransform();
    // A short pulse: the scale goes from 1 to 1.1 at half time and back to 1. Speed has no picture
    // in the dictionary, so it skips this.
    Tweens::Number(found->second->Object(), 0, 1, 0.2,
                   [&transform](float at) { transform.SetLocalScale(Vec3(1 + 0.1f * (1 - std::abs(2 * at - 1)))); });
  }
  if (stage != AquaticController::GetGraphicIndexLevelForPart(part, AquaticController::GetLevelOfPart(part))) {
    Sounds::Play("fishing_upgrade");
    OnGraphicUpgrade();
  }
  UpdateGraphics(part);
}

void UIAquaticEventScreen::WhenFishingAreaClicked() {
  // The full view can do nothing without a spot, so it isn't opened.
  if (!aquaticInstance) return;
  if (auto manager = UIScreenManager::Instance()) manager->Show(UIFishingAreaScreen::ScreenName);
}

void UIAquaticEventScreen::Update() {
  const bool waiting = aquaticInstance && aquaticInstance->Waiting();
  if (fishingTimer) {
    fishingTimer->Object().SetActive(waiting);
    if (waiting) fishingTimer->SetText(Clock(aquaticInstance->SecondsLeft()));
  }
}

// The templates.

namespace {

// Builds the scene from code: a camera and a light of its own, tinted boxes for the surroundings,
// and the bobber the spot moves.
void BuildSpot(GameObject& root) {
  root.GetTransform().SetPosition(SPOT_AT);
  auto& spot = root.AddComponent<FishingAreaScript>();
  GameObject& eye = GameObject::Create("FishCamera", &root);
  eye.GetTransform().SetLocalPosition(Vec3(0, 3.6f, -9));
  eye.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(16.0f), Vec3(1, 0, 0)));
  auto& camera = eye.AddComponent<CameraComponent>();
  Camera& view = camera.Settings();
  view.fieldOfView = HEIGHT_DEGREES;
  view.clearColor = Color(0.62f, 0.84f, 0.97f, 1);
  // The camera sees this one layer only, so each box must be on it to appear.
  view.layerMask = 1u << FishingAreaScript::LAYER;
  // A starting size; `LateUpdate` replaces the target once the small picture's real size on screen
  // is known.
  spot.renderTextureToSet = std::make_shared<RenderTarget>(Vec2i{480, 300});
  view.target = spot.renderTextureToSet;
  spot.fishCamera = camera;
  // `ShowCameraIn` sets the angle through this helper. Without it the view would keep its starting
  // height and not widen for narrow pictures.
  eye.AddComponent<FieldOfViewHelper>().cameraToAdjust = camera;
  GameObject& sun = GameObject::Create("SpotLight", &root);
  sun.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(50.0f), Vec3(1, -0.4f, 0)));
  Lighting& light = sun.AddComponent<LightComponent>().Settings();
  light.ambient = Color(0.55f, 0.55f, 0.62f, 1);
  light.intensity = 0.8f;
  // The sea, a far shore and the jetty the rod is cast from.
  AddBox(root, "Water", Vec3(0, -0.5f, 6), Vec3(40, 0.4f, 24), Color(0.18f, 0.45f, 0.72f, 1));
  AddBox(root, "Shore", Vec3(0, 0.2f, 17), Vec3(40, 1.4f, 2), Color(0.86f, 0.8f, 0.55f, 1));
  AddBox(root, "Jetty", Vec3(0, 0, -5), Vec3(2.4f, 0.3f, 4), Color(0.55f, 0.38f, 0.22f, 1));
  for (const float x : {-1.1f, 1.1f}) {
    for (const float z : {-6.5f, -3.2f}) {
      AddBox(root, "Post", Vec3(x, -0.4f, z), Vec3(0.3f, 1, 0.3f), Color(0.42f, 0.28f, 0.16f, 1));
    }
  }
  GameObject& bobber = GameObject::Create("Bobber", &root);
  // The same place where the flight ends and the dip begins and ends, so the animations join
  // without a jump.
  bobber.GetTransform().SetLocalPosition(Vec3(0.8f, -0.2f, 4));
  AddBox(bobber, "Red", Vec3(0, 0.12f, 0), Vec3(0.3f, 0.2f, 0.3f), Color(0.9f, 0.15f, 0.12f, 1));
  AddBox(bobber, "White", Vec3(0, -0.06f, 0), Vec3(0.3f, 0.16f, 0.3f), Color::White);
  spot.bobber = bobber;
  // The rod leans out from the jetty.
  GameObject& rod = AddBox(root, "Rod", Vec3(0.5f, 1.0f, -3.6f), Vec3(0.08f, 0.08f, 3.2f), Color(0.3f, 0.2f, 0.12f, 1));
  rod.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-30.0f), Vec3(1, 0, 0)));
  // Comes last so that it reaches each object made above.
  SetLayerDeep(root, FishingAreaScript::LAYER);
}

void BuildAreaScreen(GameObject& root) {
  auto& screen = kit::Page<UIFishingAreaScreen>(root, "SEASONAL_AQUATIC/TITLE");
  RectOf(*root.Find("Window")).Fill();
  auto body = kit::Column(screen.Body());
  GameObject& viewPart = kit::MakePart(body.Object(), "FishingView");
  kit::Fix(viewPart, {-1, -1}, {1, 1});
  screen.view = viewPart.AddComponent<RenderImage>();
  // The catch, over the water until the next cast.
  GameObject& award = kit::MakePart(viewPart, "FishAward");
  RectOf(award).SetAnchors(Vec2(0.1f, 0.55f), Vec2(0.9f, 0.95f));
  auto card = kit::Column(award).Card();
  auto& script = award.AddComponent<FishAwardScript>();
  card.Heading("SEASONAL_AQUATIC/CAUGHT_TITLE");
  script.FishRewardImage = card.Picture("", Theme::IconSize * 2);
  script.fishAwardText = card.Heading(kit::Literal(""));
  auto experience = card.Row();
  experience.Picture("blocks/fishexp");
  script.fishAwardQuantity = experience.Amount(kit::Literal(""));
  screen.fishAward = script;
  award.SetActive(false);
  auto bar = body.Row();
  auto status = bar.Column();
  screen.fishingStatusText = status.Heading("SEASONAL_AQUATIC/READY_TO_CAST");
  screen.rodWaitTimer = status.Amount(kit::Literal(""), Tone::Picks);
  // The callback keeps a `Ref` and tests it before use, so it does nothing if the screen is gone.
  Ref<UIFishingAreaScreen> self = screen;
  // The button has no action of its own. The cost helper reports a completed purchase, and only
  // that starts the cast.
  kit::PriceButton& cast = bar.PriceButton("SEASONAL_AQUATIC/CAST", nullptr);
  cast.Object().SetName("Cast");
  ItemCostHelper& castCost = ItemCostHelper::On(cast);
  castCost.ItemTerm = "SEASONAL_AQUATIC/CAST";
  // A cast's price doesn't depend on the rod's levels, so it's set once here. The upgrade rows get
  // theirs from `RefreshRows`.
  castCost.SetBlock(CastCurrency(), GameBalance::gameBalance().fishCoinCost);
  castCost.OnSuccessPurchase += {screen, [self](int32_t) {
                                   if (self) self->WhenCastPaid();
                                 }};
  screen.castButton = cast;
  screen.castCost = castCost;
  // While a line is out the cast button takes no tap.
  GameObject& blocker = kit::MakePart(cast.Object(), "Blocker");
  RectOf(blocker).Fill();
  blocker.AddComponent<Image>().SetColor(Color::Clear);
  screen.fishingButtonImageBlocker = blocker;
  blocker.SetActive(false);
}

void BuildEventScreen(GameObject& root) {
  auto& screen = kit::Page<UIAquaticEventScreen>(root, "SEASONAL_AQUATIC/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  Ref<UIAquaticEventScreen> self = screen;
  GameObject& picturePart = kit::MakePart(body.Object(), "FishingPicture");
  kit::Fix(picturePart, {-1, 140}, {1, 0.6f});
  screen.picture = picturePart.AddComponent<RenderImage>();
  picturePart.AddComponent<Button>().OnClick += Callback<>(screen, [self] {
    if (self) self->WhenFishingAreaClicked();
  });
  GameObject& timerPart = kit::MakePart(picturePart, "Timer");
  RectOf(timerPart).SetAnchors(Vec2(0, 0.75f), Vec2(1, 1));
  screen.fishingTimer = kit::Column(timerPart).Title(kit::Literal(""));
  body.Button("SEASONAL_AQUATIC/GO_FISHING", Callback<>(screen,
                                                        [self] {
                                                          if (self) self->WhenFishingAreaClicked();
                                                        }))
      .Object()
      .SetName("GoFishing");
  kit::TabStrip& tabs = body.TabStrip({"SEASONAL_AQUATIC/TAB_ROD", "SEASONAL_AQUATIC/TAB_DEX"});
  auto rodPart = body.Scroll();
  // The tab has to switch the whole scroll area, which is the parent of the column the rows are
  // added to.
  GameObject& rodPanel = *rodPart.Object().Parent();
  rodPanel.SetName("Rod");
  screen.levelParams = rodPart.Heading(kit::Literal(""));
  auto pictures = rodPart.Row();
  // These four are the parts `Show` gives a picture; Speed has an upgrade row but no entry here.
  for (const FishRodPart part : {FishRodPart::Rod, FishRodPart::Reel, FishRodPart::Hook, FishRodPart::Luck}) {
    screen.rodImageDictionary[part] = pictures.Picture("", Theme::IconSize);
  }
  for (const FishRodPart part :
       {FishRodPart::Rod, FishRodPart::Reel, FishRodPart::Hook, FishRodPart::Speed, FishRodPart::Luck}) {
    auto row = rodPart.Row();
    row.Object().SetName(std::string("Upgrade-") + std::string(EnumName(part)));
    auto& helper = row.Object().AddComponent<FishRodUpgradeHelper>();
    helper.fishRodPart = part;
    helper.parentEventScreen = screen;
    helper.levelText = row.Body(kit::Literal(""), Tone::Text);
    Ref<FishRodUpgradeHelper> helperRef = helper;
    kit::PriceButton& price = row.PriceButton("SEASONAL_AQUATIC/UPGRADE", nullptr);
    price.Object().SetName("Buy");
    ItemCostHelper& cost = ItemCostHelper::On(price);
    cost.ItemTerm = PartTerm(part);
    // The purchase passes through the row to the screen's `UpgradePart`, which raises the level
    // and then refreshes all rows.
    cost.OnSuccessPurchase += {helper, [helperRef](int32_t) {
                                 if (helperRef) helperRef->Upgrade();
                               }};
    helper.itemCostHelper = cost;
    screen.itemCostHelpers.emplace_back(helper);
  }
  GameObject& dexPart = kit::MakePart(body.Object(), "Dex");
  kit::Fix(dexPart, {-1, 200}, {1, 1});
  dexPart.AddComponent<Image>().SetColor(Color::Clear);
  dexPart.AddComponent<RectClip>();
  auto& list = dexPart.AddComponent<RecyclingList>();
  GameObject& content = kit::MakePart(dexPart, "Content");
  // Anchored and pivoted at the top edge, so the content grows downwards as fish are added.
  RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
  RectOf(content).SetPivot(Vec2(0.5f, 1));
  list.SetContent(&RectOf(content));
  list.SetDirections(false, true);
  auto& dex = root.AddComponent<FishDexScrollController>();
  dex.scroller = list;
  screen.scrollController = dex;
  // Panel numbers follow the order of the tab names above: 0 is the rod, 1 the dex.
  tabs.SetPanel(0, rodPanel);
  tabs.SetPanel(1, dexPart);
  tabs.Show(0);
  Ref<kit::TabStrip> tabsRef = tabs;
  // Lets the spot's rod button bring this screen back to the upgrades after closing the full view.
  screen.OnBackToRodTab += Callback<>(screen, [tabsRef] {
    if (tabsRef) tabsRef->Show(0);
  });
}

}  // namespace

// The screens are registered under the manager's prefab path plus their name, and the spot under
// its own template name, which `Show` uses to create it. This must happen before either is first
// asked for.
void RegisterFishingTemplates() {
  Resources::RegisterTemplate(std::string(FishingAreaScript::TEMPLATE), &BuildSpot);
  const std::string at = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(at + UIFishingAreaScreen::ScreenName, &BuildAreaScreen);
  Resources::RegisterTemplate(at + UIAquaticEventScreen::ScreenName, &BuildEventScreen);
}
