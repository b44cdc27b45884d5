/*
 * Runs a pencil pickaxe's drawing power: recognised shapes are looked up by name, shown, recorded
 * in the save and announced through events. Start settles which pencil this is, finds the scene
 * parts, builds the shape list and hands its patterns to the recogniser. An accepted shape then
 * leaves both the name map and the recogniser, and OnStartPower refills them from GestureMapping,
 * which stays whole. The one-time rewards and the secret code keep their flags in SaveData, so
 * they outlast the component.
 */
#include "pickaxes/scripts/PencilPickaxeScript.h"

#include <cmath>
#include <numbers>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "engine/canvas/GestureRecognizer.h"
#include "engine/canvas/GestureView.h"
#include "engine/canvas/Image.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameLogic.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePower.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraEffect.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

constexpr const char* DARK_PENCIL = "darkmagicpencilpickaxe";

GesturePatternPtr Shape(std::string name, std::vector<GestureStroke> strokes) {
  return std::make_shared<const GesturePattern>(GesturePattern{std::move(name), std::move(strokes)});
}

// Gives one point more than asked for, because the last one falls on the first again and closes
// the circle: Ring(32) holds 33 points.
GestureStroke Ring(int points) {
  GestureStroke ring;
  for (int i = 0; i <= points; ++i) {
    const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    ring.emplace_back(std::cos(turn), std::sin(turn));
  }
  return ring;
}

// Draws a five-pointed star in one stroke by stepping 144 degrees, which skips a corner each time.
// From the top at 90 degrees it goes to 234, then 378 (the same as 18), and after five steps, two
// full turns, it is back at the top.
GestureStroke Star() {
  GestureStroke star;
  for (int i = 0; i <= 5; ++i) {
    const float turn = std::numbers::pi_v<float> / 2 + 4 * std::numbers::pi_v<float> * static_cast<float>(i) / 5;
    star.emplace_back(std::cos(turn), std::sin(turn));
  }
  return star;
}

// The stroke starts at the centre, crosses it again halfway through and ends there. The loops
// reach 1 to each side but only 0.5 up and down.
GestureStroke Infinity(int points) {
  GestureStroke loop;
  for (int i = 0; i <= points; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    loop.emplace_back(std::sin(t), std::sin(t) * std::cos(t));
  }
  return loop;
}

/// The first object of that name anywhere under `root`, searched level by level.
GameObject* FindDeep(GameObject& root, std::string_view name) {
  for (GameObject* child : root.Children()) {
    if (child->Name() == name) return child;
  }
  // Direct children are all compared before any is entered; after that each child's subtree is
  // searched to its end in turn. A deep match under an earlier child therefore wins over a
  // shallower one under a later child.
  for (GameObject* child : root.Children()) {
    if (GameObject* found = FindDeep(*child, name)) return found;
  }
  return nullptr;
}

// The flags come in the order paper, then power, the reverse of the struct's fields. The object to
// show stays empty here and is filled in by FindParts.
GestureGameObjectMapping Mapping(GesturePatternPtr pattern, bool endPaper = false, bool endPower = false) {
  return {.GesturePatternToUse = std::move(pattern), .EndPickaxePower = endPower, .EndPaperDrawing = endPaper};
}

}  // namespace

// The magic pencil gets five shapes and the dark one ten. Lightning ends the sheet for both, but
// only for the dark pencil does it end the power too. The names are also the keys of the save's
// discoveries and of the objects under "Shown", so renaming a shape loses both links.
std::vector<GestureGameObjectMapping> PencilPickaxeScript::Gestures(Pickaxe pencil) {
  // In the units of a square two across, y up.
  std::vector<GestureGameObjectMapping> shapes{
      Mapping(Shape("Sun", {Ring(32)})),
      Mapping(Shape("Mountain", {{{-1, -0.8f}, {0, 0.9f}, {1, -0.8f}, {-1, -0.8f}}})),
      Mapping(Shape("Star", {Star()})),
  };
  if (pencil == Pickaxe::MagicPencil) {
    shapes.push_back(Mapping(Shape("House", {{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}})));
    shapes.push_back(Mapping(Shape("Lightning", {{{-0.4f, 1}, {0.4f, 0.15f}, {-0.4f, -0.15f}, {0.4f, -1}}}), true));
    return shapes;
  }
  shapes.push_back(Mapping(Shape("Lightning", {{{-0.4f, 1}, {0.4f, 0.15f}, {-0.4f, -0.15f}, {0.4f, -1}}}), true, true));
  shapes.push_back(Mapping(Shape("Diamond", {{{0, 1}, {0.7f, 0}, {0, -1}, {-0.7f, 0}, {0, 1}}})));
  shapes.push_back(Mapping(Shape("Infinity", {Infinity(40)})));
  // The letters of the secret word, each as a pen would write it.
  shapes.push_back(Mapping(Shape("L", {{{-0.5f, 1}, {-0.5f, -1}, {0.5f, -1}}})));
  shapes.push_back(Mapping(Shape("E", {{{0.5f, 1}, {-0.5f, 1}, {-0.5f, -1}, {0.5f, -1}}, {{-0.5f, 0}, {0.3f, 0}}})));
  shapes.push_back(Mapping(Shape("A", {{{-0.7f, -1}, {0, 1}, {0.7f, -1}}, {{-0.35f, 0}, {0.35f, 0}}})));
  GestureStroke bowl{{-0.5f, 1}};
  // Half a circle of radius 1 around (-0.5, 0), from top to bottom: step 0 is at (-0.5, 1), step 6
  // at (0.5, 0) and step 12 at (-0.5, -1).
  for (int i = 0; i <= 12; ++i) {
    const float turn = std::numbers::pi_v<float> * (0.5f - static_cast<float>(i) / 12);
    bowl.emplace_back(-0.5f + 1.0f * std::cos(turn), std::sin(turn));
  }
  bowl.emplace_back(-0.5f, -1);
  shapes.push_back(Mapping(Shape("D", {{{-0.5f, 1}, {-0.5f, -1}}, bowl})));
  return shapes;
}

bool PencilPickaxeScript::HasReceivedEnderPearls() { return SaveData::Instance().HasCollectedEnderFromDark; }

bool PencilPickaxeScript::HasEnteredPencilCode() { return SaveData::Instance().HasEnteredPencilSecretCode; }

// The order matters: the kind of pencil decides which list FindParts builds, and PrepareGestures
// needs that list. A power without a pickaxe script or data keeps the kind already set.
void PencilPickaxeScript::Start() {
  if (auto* power = Object().GetComponent<PickaxePower>(); power && power->pickaxeScript) {
    const PickaxeData* pickaxe = power->pickaxeScript->Pickaxe();
    if (pickaxe && pickaxe->id == DARK_PENCIL) PickaxeEnum = Pickaxe::DarkMagicPencil;
  }
  FindParts();
  PrepareGestures();
  StartRoutine(ShowCount());
}

// Fills in only what is still unset, so parts assigned beforehand are kept.
void PencilPickaxeScript::FindParts() {
  GameObject& root = Object();
  if (!RecognizerInstance) {
    if (auto* pad = root.GetComponentInChildren<GestureRecognizer>(true)) RecognizerInstance = *pad;
  }
  if (!gestureViewer) {
    if (auto* viewer = root.GetComponentInChildren<GestureView>(true)) gestureViewer = *viewer;
  }
  if (PencilStrokes.empty()) {
    if (GameObject* strokes = FindDeep(root, "Strokes")) {
      for (GameObject* child : strokes->Children()) {
        if (auto* image = child->GetComponent<Image>()) PencilStrokes.emplace_back(*image);
      }
    }
  }
  // Objects are looked up only for a list built here; a list supplied beforehand keeps its own. A
  // shape with no object of its name is still recognised, it just shows nothing.
  if (GestureMapping.empty()) {
    GestureMapping = Gestures(PickaxeEnum);
    GameObject* shown = FindDeep(root, "Shown");
    for (GestureGameObjectMapping& mapping : GestureMapping) {
      if (GameObject* object = shown ? shown->Find(mapping.GesturePatternToUse->name) : nullptr) {
        mapping.GameObjectToUse = *object;
      }
    }
  }
}

// Rebuilds the map from scratch, which brings back the shapes erased after being drawn. Mappings
// without a pattern are left out.
void PencilPickaxeScript::PrepareGestures() {
  GestureNameToGameObject.clear();
  std::vector<GesturePatternPtr> patterns;
  for (const GestureGameObjectMapping& mapping : GestureMapping) {
    if (!mapping.GesturePatternToUse) continue;
    patterns.push_back(mapping.GesturePatternToUse);
    GestureNameToGameObject[mapping.GesturePatternToUse->name] = mapping;
  }
  if (RecognizerInstance) RecognizerInstance->SetPatterns(std::move(patterns));
}

void PencilPickaxeScript::OnStartPower() { PrepareGestures(); }

int PencilPickaxeScript::DiscoveredCount() const {
  const SaveData& save = SaveData::Instance();
  const auto& found =
      PickaxeEnum == Pickaxe::MagicPencil ? save.PencilGestureUnlockedRegular : save.PencilGestureUnlockedDark;
  int count = 0;
  // Counts over this pencil's list instead of taking the size of the save's record, so the number
  // can't exceed the total that ShowCount sets beside it.
  for (const GestureGameObjectMapping& mapping : GestureMapping) {
    if (mapping.GesturePatternToUse && found.contains(mapping.GesturePatternToUse->name)) ++count;
  }
  return count;
}

Routine PencilPickaxeScript::ShowCount() {
  co_await Wait::Seconds(1);
  const std::string count =
      GUIUtil::OutOf(static_cast<double>(DiscoveredCount()), static_cast<double>(GestureMapping.size()));
  UITextInfoModal::CreateModal(Terms::Get("UI_MENUS/PENCIL_PICKAXE_GESTURES", {{"NUM", count}}));
}

// Ignores a failed match and a shape already used up in this power. For the rest the order is:
// show the object and the viewer, raise the success event, record the discovery, raise the ending
// events, then retire the shape.
void PencilPickaxeScript::OnRecognitionResult(const GestureMatch& result) {
  if (!result.pattern || !result.Matched()) return;
  const std::string name = result.pattern->name;
  const auto found = GestureNameToGameObject.find(name);
  if (found == GestureNameToGameObject.end()) return;
  // A copy, because it is read again after OnRecognitionSuccess has run its handlers, and a call
  // to PrepareGestures from one of them would empty the map.
  const GestureGameObjectMapping mapping = found->second;
  if (mapping.GameObjectToUse) {
    // Switching off first makes the object go through activation again even if it was already
    // showing.
    mapping.GameObjectToUse->SetActive(false);
    mapping.GameObjectToUse->SetActive(true);
    StartRoutine(HideLater(mapping.GameObjectToUse));
  }
  if (gestureViewer) {
    gestureViewer->SetPattern(result.pattern);
    if (GameObject* parent = gestureViewer->Object().Parent()) {
      parent->SetActive(false);
      parent->SetActive(true);
    }
  }
  OnRecognitionSuccess();
  SaveData& save = SaveData::Instance();
  auto& discovered =
      PickaxeEnum == Pickaxe::MagicPencil ? save.PencilGestureUnlockedRegular : save.PencilGestureUnlockedDark;
  // The message comes only the first time this pencil's record meets the name; later drawings
  // still raise the events.
  if (!discovered.contains(name)) {
    discovered[name] = true;
    UITextInfoModal::CreateModal("Gesture Discovered");
  }
  // A shape with both flags, such as the dark pencil's Lightning, ends the paper before the power.
  if (mapping.EndPaperDrawing) OnPaperEnd();
  if (mapping.EndPickaxePower) OnEndPickaxePower();
  // Each shape counts once until the next power hands them out again.
  GestureNameToGameObject.erase(name);
  if (RecognizerInstance) RecognizerInstance->RemovePattern(name);
}

Routine PencilPickaxeScript::HideLater(Ref<GameObject> shown) {
  co_await Wait::Seconds(ShownSeconds);
  // The object may have been destroyed during the wait, so it is checked again.
  if (shown) shown->SetActive(false);
}

// The save flag is raised before anything is paid out, so a repeated call returns at the top
// without dust, animation or sound.
void PencilPickaxeScript::RedeemRunic() {
  SaveData& save = SaveData::Instance();
  if (save.HasCollectedRunicFromDark) return;
  save.HasCollectedRunicFromDark = true;
  if (RunicDust::IsAlive()) RunicDust::Instance()->Award(RunicReward, RunicRewardOrigins::DarkMagicPencil);
  UIRunicRewardAnimation::Present(RunicReward);
  AudioManager::Play(AudioLabel::RunicSFX, 0);
}

void PencilPickaxeScript::RedeemEnderPearls() {
  SaveData& save = SaveData::Instance();
  if (save.HasCollectedEnderFromDark) return;
  save.HasCollectedEnderFromDark = true;
  if (const Ref<EnderPearls> pearls = EnderPearls::Instance()) pearls->Award(EnderPearlReward);
  // Only the picture depends on this block data and the pulse being there; the pearls are awarded
  // without them.
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (const BlockData* pearl = blocks ? blocks->enderPearl.Get() : nullptr; pearl && ResourceManager::imagePulse) {
    ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(pearl->Icon.Name()), 0, {});
  }
  AudioManager::Play(AudioLabel::RunicSFX, 0);
}

void PencilPickaxeScript::DisplayLetterConfirmed() {
  UITextInfoModal::CreateModal(Terms::Get("UI_MENUS/PENCIL_PICKAXE_SECRET_CHARACTER"));
}

void PencilPickaxeScript::RestoreAllStrokeImages() {
  for (const Ref<Image>& stroke : PencilStrokes) {
    if (stroke) stroke->SetColor(Color::White);
  }
  StrokesRemain = Strokes;
}

// Strokes go dark from the last image to the first: with three left, index 2 turns black, then 1,
// then 0. The guard also keeps the index from going below zero before the cast to an unsigned
// type. A missing image still costs a stroke.
void PencilPickaxeScript::StrikeOnePencilStroke() {
  if (StrokesRemain <= 0) return;
  if (const size_t index = static_cast<size_t>(StrokesRemain - 1);
      index < PencilStrokes.size() && PencilStrokes[index]) {
    PencilStrokes[index]->SetColor(Color::Black);
  }
  StrokesRemain -= 1;
}

void PencilPickaxeScript::SetPaperShader(bool on) {
  // Remembered even when there is no camera effect, since OnDestroy goes by it.
  paperShown = on;
  if (CameraEffect::Instance) CameraEffect::Instance->SetPaperEffect(on);
}

// Needs no pencil in the scene, as it reads only content, save and controllers. A missing dark
// pencil and a locked one get the same failure message, and the save stays untouched. On success
// it sets the flag that HasEnteredPencilCode reports.
bool PencilPickaxeScript::HandleSecretCode() {
  const PickaxeData* dark = ContentRef<PickaxeData>(DARK_PENCIL).Get();
  if (!dark || !PickaxeController::IsUnlocked(*dark)) {
    UITextInfoModal::CreateModal(Terms::Get("UI_MENUS/PENCIL_PICKAXE_SECRET_FAIL"));
    return false;
  }
  UITextInfoModal::CreateModal(Terms::Get("UI_MENUS/PENCIL_PICKAXE_SECRET_SUCCESS"));
  SaveData::Instance().HasEnteredPencilSecretCode = true;
  const ChestManagerData* chests = ChestManagerData::Instance();
  if (ChestEntity* gold = chests ? chests->goldPremiumChestEntity.Get() : nullptr; gold && ChestController::IsAlive()) {
    ChestController::Instance()->StartChestOpen(gold, false, false, {});
  }
  return true;
}

// The look is taken off only if this pencil left it on, and not while the game is quitting.
void PencilPickaxeScript::OnDestroy() {
  // Gone in the middle of its power: the picture is no longer a drawing.
  if (paperShown && !GameLogic::IsQuitting) SetPaperShader(false);
}
