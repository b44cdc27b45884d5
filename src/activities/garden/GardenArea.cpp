/*
 * Draws the garden's pots from their saved records and turns taps on them into tilling, planting,
 * watering, picking and buying. A tap on the full-screen picture is traced through the garden
 * camera to a pot, which acts on its record's state and the tool in hand, then hands the new state
 * to GardenController. Pots listen to the controller's updates by id and redraw from the record,
 * so the record is the one source of what is seen. The scene object keeps the chosen tool, offers
 * one locked pot for sale at a time, and decides which picture the camera renders into. SetData
 * must bind the pots before they are used, and a tool screen must be attached before taps and
 * floating labels work.
 */
#include "activities/garden/GardenArea.h"

#include <algorithm>
#include <cmath>

#include "activities/SceneView.h"
#include "activities/garden/GardenController.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/items/ItemCost.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

const Color TOOL_SELECTED{1, 0.92156863f, 0.015686275f, 1};
/// The camera's view: at least this tall, and at least this wide.
constexpr float HEIGHT_DEGREES = 42, WIDTH_DEGREES = 66;
/// How long a pick's cash stays on the garden.
constexpr float CASH_SECONDS = 1.5f;

// The amount of `block` in the save; a null block, or one without an entry there, counts as 0.
int64_t Held(const BlockData* block) {
  if (!block) return 0;
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(block->id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

std::string TimeText(int32_t seconds, bool hideSeconds) {
  return QuorvelNew::UIUtility::SecondsToTimeCharString(seconds, false, false, hideSeconds);
}

/// Where a window point falls on a canvas image, from 0 to 1 across it; none outside.
std::optional<Vec2> ViewportOf(const RenderImage& image, Vec2 windowPoint) {
  const auto corners = RectOf(image.Object()).WorldCorners();
  const Rect rect = Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  // A picture without width or height would make the divisions below divide by zero.
  if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
  // Window points count y down from the top, canvas points up from the bottom. On a screen 1080
  // high, window y 100 becomes canvas y 980.
  const Vec2 screen(windowPoint.x, static_cast<float>(Canvases::ScreenSize().y) - windowPoint.y);
  const Vec2 viewport((screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height);
  // The edges still count as inside: exactly 0 and exactly 1 pass.
  if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return std::nullopt;
  return viewport;
}

}  // namespace

// The pots.

GardenPotState& PotGardenObject::Record() const { return GardenController::Instance()->GetGardenPotState(potId); }

const BlockData* PotGardenObject::currentBlockData() const { return GardenController::PlantOf(Record()); }

// Can be called again at will: `bound` keeps the pot from subscribing twice, so a later call only
// redraws. SetData relies on this, as it reaches some pots twice.
void PotGardenObject::SetupData() {
  if (!bound) GardenController::Instance()->OnStateUpdated += {this, &PotGardenObject::StateUpdated};
  bound = true;
  UpdateState();
}

// Hides only the plant's picture and leaves the record alone; the redraw in SetupData brings the
// plant back if the record has one.
void PotGardenObject::ResetData() {
  if (plantSpriteRenderer) plantSpriteRenderer->Object().SetActive(false);
}

void PotGardenObject::OnDestroy() {
  // The controller can be gone before the pot, so it is asked for only while alive.
  if (bound && GardenController::IsAlive()) {
    GardenController::Instance()->OnStateUpdated -= {this, &PotGardenObject::StateUpdated};
  }
}

// Updates carry a pot id and reach every bound pot; the others ignore them.
void PotGardenObject::StateUpdated(int32_t id) {
  if (id == potId) UpdateState();
}

// Redraws the pot from its record and changes nothing in it, so it may run at any time. Each part
// is optional and skipped when not set.
void PotGardenObject::UpdateState() {
  const GardenPotState& pot = Record();
  const PotState state = pot.currentState;
  if (blipNeedsWater) blipNeedsWater->SetActive(state == PotState::NeedsWater && pot.isUnlocked);
  if (blipSoilNeedsTilled) blipSoilNeedsTilled->SetActive(state == PotState::NeedsTilling && pot.isUnlocked);
  if (blipReadyToCollect) blipReadyToCollect->SetActive(state == PotState::ReadyToPick);
  // A pot is drawn as for sale only while it is still locked. A locked pot in another state is
  // hidden altogether by the next line.
  const bool forSale = state == PotState::ForSale && !pot.isUnlocked;
  if (potObject) potObject->SetActive(pot.isUnlocked || forSale);
  if (potRenderer) potRenderer->OwnMaterial().SetColor("color", forSale ? forSaleColor : defaultColor);
  if (!plantSpriteRenderer) return;
  const BlockData* plant = currentBlockData();
  const Picture* look = plant ? plant->gardenPlantConfig.GetPlantOfLevel(pot.currentLevelState) : nullptr;
  // A planted pot whose plant or level has no picture shows no sprite rather than the last one it
  // had.
  plantSpriteRenderer->Object().SetActive(pot.isPlanted && look);
  if (pot.isPlanted && look) plantSpriteRenderer->SetSprite(kit::PictureOf(look->Name()));
}

// Jumps straight to ReadyToPick without touching the plant, its level or its time left.
void PotGardenObject::_editorMakeReadyToCollect() {
  GardenController::Instance()->SetState(Record(), PotState::ReadyToPick);
}

void PotGardenObject::Purchase() {
  if (potCostHelper) potCostHelper->AttemptPurchase();
}

// The pot is unlocked before its state changes, because UpdateState shows the tilling blip only on
// an unlocked pot. The refresh at the end then passes over this pot and puts the next cheapest
// locked one up for sale.
void PotGardenObject::WhenPaid() {
  GardenPotState& pot = Record();
  pot.isUnlocked = true;
  GardenController::Instance()->SetState(pot, PotState::NeedsTilling);
  if (gardenAreaScript) gardenAreaScript->RefreshPotStates();
}

// Fills in the whole record first and sets the state last, so whatever reacts to the new state
// finds the plant, level and time in place. The plant starts at level 0 and waits for water.
void PotGardenObject::WhenPlant(const BlockData& plant) {
  GardenPotState& pot = Record();
  GardenController::SetPlant(pot, &plant);
  pot.currentLevelState = 0;
  pot.isPlanted = true;
  // A new plant starts on its first stage's time.
  const GardenPlantConfig& growth = plant.gardenPlantConfig;
  pot.secondsLeftOfLevel = growth.gardenGrowthLevels.empty() ? 0 : growth.gardenGrowthLevels.front().timeInState;
  GardenController::Instance()->SetState(pot, PotState::NeedsWater);
}

void PotGardenObject::Pick() {
  // Looked up before CollectPlant, so the inventory step below does not depend on what the record
  // holds after collecting.
  const BlockData* plant = currentBlockData();
  if (gardenAreaScript) {
    gardenAreaScript->ShowCash(plant ? plant->gardenPlantConfig.CashValue : 0);
    Sounds::Play(gardenAreaScript->collectSoundEffect);
  }
  GardenController::Instance()->CollectPlant(potId);
  RecordsController::IncrementRecord(Record::GrowPlants);
  RecordsController::IncrementRecord(Record::CollectPlants);
  if (plant) GameData::AddBlockToInventory(*plant, 1, false, 1, false);
}

// Acts by the pot's state first; the tool matters only for watering and tilling. Cases that end in
// `return` are finished, while those that `break` go on to the hint at the end, which names the
// tool the pot still needs.
void PotGardenObject::WhenTap(GardenInteractiveState tool) {
  GardenAreaScript* area = gardenAreaScript.Get();
  GardenController& garden = *GardenController::Instance();
  GardenPotState& pot = Record();
  switch (pot.currentState) {
    case PotState::ReadyToPlant:
      if (area) area->WhenSeedMenu(*this);
      break;
    case PotState::ForSale:
      if (pot.isUnlocked) break;
      // Holding exactly the price is enough: with a cost of 10, 9 tokens bring the message and 10
      // bring the purchase popup.
      if (area && Held(BlockManagerData::Instance()->GardenToken.Get()) < potCost) {
        area->ShowInfoModal("SEASONAL_GARDEN_EVENT/GARDEN_CANT_AFFORD");
      } else if (area) {
        area->PreparePurchasePopup(*this);
      }
      return;
    case PotState::ReadyToPick:
      Pick();
      return;
    case PotState::NeedsWater:
      if (tool != GardenInteractiveState::WaterMode) break;
      {
        const BlockData* plant = currentBlockData();
        // One branch is a temporary, so the whole expression gives a temporary vector, which the
        // const reference keeps alive to the end of the block.
        const auto& stages = plant ? plant->gardenPlantConfig.gardenGrowthLevels : std::vector<GardenPlantLevelState>{};
        // A negative level is read as the first stage; cast as it is, it would become a huge
        // index.
        const auto stage = static_cast<size_t>(std::max(0, pot.currentLevelState));
        // The time is set afresh from the current level: level 1 of three stages takes the second
        // stage's time. A level past the last stage, or a pot without a plant, gets 0.
        pot.secondsLeftOfLevel = stage < stages.size() ? stages[stage].timeInState : 0;
      }
      garden.SetState(pot, PotState::Growing);
      if (area) {
        // A tool serves for one pot: once used it is put away, and the next pot needs it chosen
        // again.
        area->DisableAllModesOfPlanting();
        Sounds::Play(area->waterSoundEffect);
      }
      RecordsController::IncrementRecord(Record::WaterPlants);
      break;
    case PotState::NeedsTilling:
      if (tool != GardenInteractiveState::TillMode) break;
      // Tilled soil takes a seed next, so another tap on this pot asks for the seed menu.
      garden.SetState(pot, PotState::ReadyToPlant);
      if (area) {
        area->DisableAllModesOfPlanting();
        Sounds::Play(area->tillSoundEffect);
      }
      RecordsController::IncrementRecord(Record::SoilPrep);
      break;
    default:
      break;
  }
  if (!area) return;
  // The state after the tap decides, so a tap that just watered or tilled says nothing.
  const PotState now = Record().currentState;
  if (now == PotState::NeedsWater && tool != GardenInteractiveState::WaterMode) {
    area->ShowInfoModal("SEASONAL_GARDEN_EVENT/GARDEN_NEEDS_WATER");
  } else if (now == PotState::NeedsTilling && tool != GardenInteractiveState::TillMode) {
    area->ShowInfoModal("SEASONAL_GARDEN_EVENT/GARDEN_NEEDS_TILLING");
  }
}

// The garden scene.

void GardenAreaScript::SetData(std::vector<GardenPotState>& records) {
  if (!GardenController::hasSeenGardenInfoPopup()) {
    // The save is marked at once, while the popup waits in `showInfoOnOpen` until a tool screen is
    // attached to show it.
    GardenController::setHasSeenGardenInfoPopup(true);
    showInfoOnOpen = true;
  }
  potGardenDictionary.clear();
  for (const Ref<PotGardenObject>& pot : potGardenObjects) {
    if (!pot) continue;
    // Two pots with the same id would share one entry, the later one in the list winning.
    potGardenDictionary[pot->potId] = pot;
    pot->ResetData();
    // The way back from a pot to its garden, without which its taps open no menu, popup or
    // message.
    pot->gardenAreaScript = *this;
  }
  // Only the records of pots this garden has are bound; the others stay as they are.
  std::vector<int32_t> ids;
  // The ids are copied out first, so that binding, which fetches records from the controller, does
  // not run while looping over `records` itself.
  for (const GardenPotState& record : records) ids.push_back(record.potId);
  for (const int32_t id : ids) {
    if (const auto found = potGardenDictionary.find(id); found != potGardenDictionary.end() && found->second) {
      found->second->SetupData();
    }
  }
  // Reaches the pots that no record in the list named; those bound above are only redrawn.
  for (auto& [id, pot] : potGardenDictionary) {
    if (pot) pot->SetupData();
  }
  RefreshPotStates();
}

// Keeps one pot on offer: the cheapest locked one. Run it again whenever a pot is unlocked, as
// WhenPaid does, so that the offer moves on.
void GardenAreaScript::RefreshPotStates() {
  GardenController& garden = *GardenController::Instance();
  PotGardenObject* offer = nullptr;
  for (const Ref<PotGardenObject>& pot : potGardenObjects) {
    if (!pot || pot->Record().isUnlocked) continue;
    // On equal prices the later pot in the list wins: with locked pots at 5, 3 and 3, the second 3
    // is offered.
    if (!offer || pot->potCost <= offer->potCost) offer = pot.Get();
  }
  for (const Ref<PotGardenObject>& pot : potGardenObjects) {
    if (!pot) continue;
    GardenPotState& record = pot->Record();
    if (record.isUnlocked) {
      pot->UpdateState();
    } else if (pot.Get() == offer) {
      garden.SetState(record, PotState::ForSale);
    } else {
      // A locked pot waits, hidden, until it is the cheapest one left.
      if (record.currentState == PotState::ForSale) record.currentState = PotState::NeedsTilling;
      // The state above was written straight to the record, not through SetState, so the pot is
      // redrawn by hand.
      pot->UpdateState();
      if (pot->potObject) pot->potObject->SetActive(false);
    }
  }
}

void GardenAreaScript::PreparePurchasePopup(PotGardenObject& pot) {
  const BlockData* token = BlockManagerData::Instance()->GardenToken.Get();
  // The popup can outlast the pot, so the pot is held by a Ref that is checked when the button is
  // tapped.
  Ref<PotGardenObject> target = pot;
  UISimplePopup* popup =
      UISimplePopup::CreatePopup_TwoButton({.titleTerm = "SEASONAL_GARDEN_EVENT/GARDEN_CONFIRM_TITLE",
                                            .messageTerm = "SEASONAL_GARDEN_EVENT/GARDEN_CONFIRM_DESC",
                                            .CallbackFn = Callback<>(pot,
                                                                     [target] {
                                                                       if (target) target->Purchase();
                                                                     }),
                                            .showInstantly = true});
  if (!popup) return;
  // Kept so that PurchasePopupOpen can hold back the seed menu while the question is up.
  purchasePopup = *popup;
  popup->messageText().SetParameter("NUM", std::to_string(pot.potCost));
  popup->messageText().SetParameter("BLOCK", token ? token->NameLocalized() : std::string());
  if (auto* face = popup->OkButton().Object().GetComponent<Image>()) face->SetColor(Color(0, 1, 1, 1));
}

void GardenAreaScript::ShowInfoModal(const std::string& term) {
  // The earlier message goes first, so that repeated taps do not pile messages up.
  if (infoModal) infoModal->Remove();
  if (UITextInfoModal* modal =
          UITextInfoModal::CreateModal(Terms::Get(term), true, UITextInfoModal::LandscapeCenterScreen)) {
    infoModal = *modal;
  }
}

bool GardenAreaScript::PurchasePopupOpen() const {
  return purchasePopup && purchasePopup->Object().ActiveInHierarchy() && !purchasePopup->IsDoomed();
}

bool GardenAreaScript::SeedMenuOpen() const {
  return toolScreen && toolScreen->seedMenu && toolScreen->seedMenu->ActiveSelf();
}

// Opens the menu, or closes it when it is open, and fills it for `pot` only on opening.
// HandleInput drops taps while the menu is open, so closing it is up to other callers.
void GardenAreaScript::WhenSeedMenu(PotGardenObject& pot) {
  if (PurchasePopupOpen() || !toolScreen || !toolScreen->seedMenu) return;
  const bool open = !toolScreen->seedMenu->ActiveSelf();
  toolScreen->seedMenu->SetActive(open);
  if (open && toolScreen->seedInventory) toolScreen->seedInventory->Show(pot);
}

// `true` toggles the tool and `false` only puts it away. With the spade in hand, `true` gives
// None; with the bucket in hand, `true` swaps to the spade and `false` changes nothing.
// SetWaterMode mirrors this for the bucket.
void GardenAreaScript::SetTillMode(bool on) {
  if (currentState == GardenInteractiveState::TillMode || on) {
    currentState = currentState == GardenInteractiveState::TillMode ? GardenInteractiveState::None
                                                                    : GardenInteractiveState::TillMode;
  }
  RefreshTools();
}

void GardenAreaScript::SetWaterMode(bool on) {
  if (currentState == GardenInteractiveState::WaterMode || on) {
    currentState = currentState == GardenInteractiveState::WaterMode ? GardenInteractiveState::None
                                                                     : GardenInteractiveState::WaterMode;
  }
  RefreshTools();
}

// A second tap on the same tool puts it away: the first call goes from None to TillMode, the next
// from TillMode back to None. The water call then finds no bucket to put away.
void GardenAreaScript::WhenTillMode() {
  SetTillMode(true);
  SetWaterMode(false);
}

void GardenAreaScript::WhenWaterMode() {
  SetTillMode(false);
  SetWaterMode(true);
}

// Ends in None whatever was chosen, since `false` never picks a tool up.
void GardenAreaScript::DisableAllModesOfPlanting() {
  SetTillMode(false);
  SetWaterMode(false);
}

void GardenAreaScript::RefreshTools() {
  if (!toolScreen) return;
  const auto tint = [](const Ref<Button>& button, bool selected) {
    if (!button) return;
    // The chosen tool lights up yellow, its caption in ink to stay readable on it.
    if (auto* face = button->Object().GetComponent<Image>()) {
      face->SetColor(selected ? TOOL_SELECTED : Theme::Of(Tone::Card));
    }
    if (auto* caption = button->Object().GetComponentInChildren<Label>()) {
      caption->SetTextColor(Theme::Of(selected ? Tone::Ink : Tone::Text));
    }
  };
  tint(toolScreen->spadeButton, currentState == GardenInteractiveState::TillMode);
  tint(toolScreen->bucketButton, currentState == GardenInteractiveState::WaterMode);
}

void GardenAreaScript::ShowCash(int32_t amount) {
  if (!toolScreen || !toolScreen->cashAnimation) return;
  GameObject& cash = *toolScreen->cashAnimation;
  if (toolScreen->cashDisplayText) toolScreen->cashDisplayText->SetText("+" + std::to_string(amount));
  // Shown afresh for each pick, and put away a moment later.
  cash.SetActive(false);
  cash.SetActive(true);
  if (auto* hide = cash.GetComponent<DisableGameObjectHelper>()) hide->DisableGameObjectDelay(CASH_SECONDS);
}

// Each opening starts with no tool in hand. The first-visit popup shows once, as its flag is
// cleared right after use. The ambience started here runs until WhenCloseButton stops it.
void GardenAreaScript::AttachToolScreen(UIGardenAreaScreen& screen) {
  toolScreen = screen;
  if (screen.infoPopup) screen.infoPopup->SetActive(showInfoOnOpen);
  showInfoOnOpen = false;
  if (screen.cashAnimation) screen.cashAnimation->SetActive(false);
  currentState = GardenInteractiveState::None;
  RefreshTools();
  Sounds::Play(audioClipAmbianceId);
}

void GardenAreaScript::WhenCloseButton() {
  toolScreen = {};
  fullView.reset();
  // The camera was drawing into the full view just dropped, so it is pointed back at the garden's
  // own texture.
  if (gardenCamera) gardenCamera->Settings().target = renderTexture;
  Sounds::Stop(audioClipAmbianceId);
  if (infoModal) infoModal->Remove();
  infoModal = {};
}

void GardenAreaScript::Update() { HandleInput(); }

void GardenAreaScript::HandleInput() {
  // Taps reach the pots only through the full view, and only where nothing lies over its picture.
  if (!Input::WasPointerPressed() || SeedMenuOpen()) return;
  if (!toolScreen || !toolScreen->view || !toolScreen->view->Object().ActiveInHierarchy()) return;
  const Vec2 pointer = Input::PointerPosition();
  const std::optional<CanvasHit> hit = Pointers::HitTest(pointer);
  if (!hit || hit->object != &toolScreen->view->Object()) return;
  if (PotGardenObject* pot = PotUnder(pointer)) pot->WhenTap(currentState);
}

// Goes from the window point to a place on the picture, from there to a ray through the garden
// camera, and takes the pot owning the first collider hit. Gives none off the picture, or before
// the full view has its render target.
PotGardenObject* GardenAreaScript::PotUnder(Vec2 windowPoint) const {
  if (!toolScreen || !toolScreen->view || !gardenCamera || !fullView) return nullptr;
  const std::optional<Vec2> viewport = ViewportOf(*toolScreen->view, windowPoint);
  if (!viewport) return nullptr;
  const Camera camera = gardenCamera->Placed();
  const Ray ray = camera.ViewportPointToRay(*viewport, Vec2(fullView->Size()));
  // The mask has only the garden's layer bit set, so colliders on other layers neither count nor
  // block the ray.
  const std::optional<RaycastHit> hit = Physics::Raycast(ray, 1e9f, 1u << LAYER);
  if (!hit || !hit->collider) return nullptr;
  // The collider may sit on a child of the pot, so the pot is looked for up the parents.
  return hit->collider->Object().GetComponentInParent<PotGardenObject>();
}

// The way back from PotUnder: a point 2.2 units above the pot's origin, as a window point with y
// down from the top. For a picture starting at x 100 and 800 wide, viewport x 0.5 gives 500. The
// result is not clipped to the picture.
std::optional<Vec2> GardenAreaScript::WindowPointOf(const PotGardenObject& pot) const {
  if (!toolScreen || !toolScreen->view || !gardenCamera || !fullView) return std::nullopt;
  const Camera camera = gardenCamera->Placed();
  const Vec3 viewport =
      camera.WorldToViewportPoint(pot.GetTransform().Position() + Vec3(0, 2.2f, 0), Vec2(fullView->Size()));
  const auto corners = RectOf(toolScreen->view->Object()).WorldCorners();
  const Rect rect = Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
  const Vec2 screen(rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height);
  return Vec2(screen.x, static_cast<float>(Canvases::ScreenSize().y) - screen.y);
}

void GardenAreaScript::LateUpdate() {
  if (!gardenCamera) return;
  const auto fit = [this](RenderImage& image, std::shared_ptr<RenderTarget>& target) {
    ShowCameraIn(image, target, *gardenCamera, WIDTH_DEGREES, HEIGHT_DEGREES);
  };
  if (!toolScreen || !toolScreen->view) {
    // Without a full view, the one camera serves the event screen's small picture while that is
    // visible, and otherwise just draws into the garden's texture.
    fullView.reset();
    if (gardenEventScreen && gardenEventScreen->picture && gardenEventScreen->picture->Object().ActiveInHierarchy()) {
      fit(*gardenEventScreen->picture, renderTexture);
    } else {
      gardenCamera->Settings().target = renderTexture;
    }
    return;
  }
  fit(*toolScreen->view, fullView);
  // Each pot's time, cash or price floats over it.
  for (const Ref<PotGardenObject>& pot : potGardenObjects) {
    if (!pot) continue;
    UIGardenAreaScreen::PotLabels& labels = toolScreen->LabelsOf(pot->potId);
    if (!labels.root) continue;
    const GardenPotState& record = pot->Record();
    const bool shown = pot->potObject && pot->potObject->ActiveSelf();
    labels.root->SetActive(shown);
    if (!shown) continue;
    if (const std::optional<Vec2> at = WindowPointOf(*pot)) {
      // Turns the window point back into canvas space: at height 1080, canvas y 600 came back as
      // 480 and becomes 600 again here.
      labels.root->GetTransform().SetPosition(Vec3(at->x, static_cast<float>(Canvases::ScreenSize().y) - at->y, 0));
    }
    const bool growing = record.currentState == PotState::Growing;
    if (labels.time) {
      labels.time->Object().SetActive(growing);
      if (growing) labels.time->SetText(TimeText(record.secondsLeftOfLevel, false));
    }
    const BlockData* plant = pot->currentBlockData();
    if (labels.cash) {
      const bool ready = record.currentState == PotState::ReadyToPick;
      labels.cash->Object().SetActive(ready);
      if (ready) labels.cash->SetText("+" + std::to_string(plant ? plant->gardenPlantConfig.CashValue : 0));
    }
    if (labels.price) {
      // The tag around the price is switched where there is one, so that its frame goes with the
      // number; otherwise the label alone is.
      const bool forSale = record.currentState == PotState::ForSale && !record.isUnlocked;
      (labels.priceTag ? *labels.priceTag : labels.price->Object()).SetActive(forSale);
      // The pot's price writes its own tag: the tokens held before it while they fall short.
      if (forSale && pot->potCostHelper && pot->potCostHelper->blockCostText.Get() != labels.price.Get()) {
        // Runs only when the label is a new one, such as after the screen was opened again, which
        // spares rewriting the price every frame.
        pot->potCostHelper->blockCostText = labels.price;
        pot->potCostHelper->UpdateBlockCost();
      }
    }
  }
}

void GardenAreaScript::OnDestroy() {
  // The message is not left standing over whatever follows the garden.
  if (infoModal) infoModal->Remove();
}
