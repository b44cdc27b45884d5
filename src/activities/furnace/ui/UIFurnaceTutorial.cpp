#include "activities/furnace/ui/UIFurnaceTutorial.h"

#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/ui/UIFurnaceBlockSelectScreen.h"
#include "activities/furnace/ui/UIFurnaceTab.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/RoomUnderList.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

/// The dirt the tutorial gives: enough for one clay and a block to spare.
constexpr int64_t GIFT_OF_DIRT = 5;
/// Step one's button gives the dirt this long after the tap at the latest; its pop usually gives it sooner.
constexpr double GIFT_DELAY = 5;
constexpr double GIFT_FLIGHT = 0.8;
constexpr double STEP_FADE = 1;
constexpr double STEP_SETTLE = 1;
/// The picker lays out its cells in the frames after it opens.
constexpr int SEARCH_AFTER_FRAMES = 3;
constexpr float STEP1_WIDTH = 440;
constexpr float STEP1_HEIGHT = 380;
constexpr float STEP2_HEIGHT = 72;
/// Between step two's words and the lines over and under them.
constexpr float STEP2_GAP = Theme::Gap / 2;

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FurnaceFTE.Get() : nullptr;
}

UIFurnaceBlockSelectScreen* OpenPicker() {
  if (!UIScreenManager::IsAlive()) return nullptr;
  return UIScreenManager::Instance()->GetActiveScreen<UIFurnaceBlockSelectScreen>();
}

const BlockData* Clay() { return BlockManagerData::Instance()->clay.Get(); }

void SetGroupShown(CanvasGroup& group, bool shown) {
  group.Object().SetActive(shown);
  group.SetAlpha(shown ? 1.0f : 0.0f);
  group.SetBlocksRaycasts(shown);
  group.SetInteractable(shown);
}

}  // namespace

void UIFurnaceTutorial::Awake() {
  if (UIScreenManager::IsAlive()) {
    UIScreenManager::Instance()->OnScreenShow += {this, &UIFurnaceTutorial::OnScreenShow};
  }
}

void UIFurnaceTutorial::OnDestroy() {
  if (UIScreenManager::IsAlive()) {
    UIScreenManager::Instance()->OnScreenShow -= {this, &UIFurnaceTutorial::OnScreenShow};
  }
  RemoveOverlayFinger();
}

void UIFurnaceTutorial::OnScreenShow(std::string screen) {
  if (screen == "InventoryMenu") FTEcheck();
}

void UIFurnaceTutorial::FTEcheck() {
  if (!TutorialController::FurnaceEnabled()) return;  // the strip's gate keeps the tab shut meanwhile
  if (!TutorialController::IsTutorialEnabled(Definition()) || FTE_inProgress) {
    if (!FTE_inProgress) tutorialLayout->SetActive(false);
    return;
  }
  FTE_inProgress = true;
  if (tab && tab->isActivated()) OnTabShown();
}

void UIFurnaceTutorial::OnTabShown() {
  if (!FTE_inProgress || !TutorialController::IsTutorialEnabled(Definition())) return;
  tutorialLayout->SetActive(true);
  // The dirt is given once per save: a tutorial left mid-way by a restart starts again at the picker.
  if (SaveData::Instance().furnaceTutorialDirtGiven) blocksGiven = true;
  if (!blocksGiven) {
    ShowStep1();
  } else {
    SetGroupShown(*step1, false);
    PointAtSwapButton();
  }
}

void UIFurnaceTutorial::OnTabHidden() {
  ++stepStamp;
  StopSearch();
  RemoveOverlayFinger();
  finger->Hide();
  fingerState = 0;
  ShowStep2(false);
  if (tutorialLayout) tutorialLayout->SetActive(false);
}

void UIFurnaceTutorial::ShowStep1() {
  SetGroupShown(*step1, true);
  ShowStep2(false);
  step1Block->SetActive(true);
  step1Block->GetTransform().SetLocalScale(Vec3(1));
  lettingCraft = false;
  // The finger shows where to tap without blocking the tap itself.
  if (letsCraft) finger->ActivateAt(*letsCraft, FingerAnimation::FadeIn);
  finger->DisableClickBlocker();
}

void UIFurnaceTutorial::FTELetsCraftClicked() {
  if (lettingCraft || blocksGiven) return;
  lettingCraft = true;
  finger->Hide();
  step1->SetInteractable(false);
  Tweens::Call(*this, GIFT_DELAY, {this, &UIFurnaceTutorial::FTEBlocksToInventory});
  // The dirt swells before it flies, which gives it sooner.
  GameObject& block = *step1Block;
  Tweens::Number(block, 1, 1.25f, 0.3, [&block](float scale) { block.GetTransform().SetLocalScale(Vec3(scale)); })
      .Ease(Ease::OutBack)
      .OnComplete({this, &UIFurnaceTutorial::FTEBlocksToInventory});
}

void UIFurnaceTutorial::FTEBlocksToInventory() {
  if (blocksGiven) return;
  blocksGiven = true;
  lettingCraft = false;
  SaveData::Instance().furnaceTutorialDirtGiven = true;
  if (const BlockData* dirt = BlockManagerData::Instance()->dirt.Get()) {
    GameData::AddBlockToInventory(*dirt, GIFT_OF_DIRT);
  }
  // The blocks fly to the blocks tab, where the inventory is kept.
  GameObject* menu = tab && tab->Object().Parent() ? tab->Object().Parent()->Parent() : nullptr;
  auto* strip = menu ? menu->GetComponentInChildren<kit::TabStrip>() : nullptr;
  GameObject& block = *step1Block;
  if (strip && strip->Count() > 0) {
    const auto corners = RectOf(strip->Tab(0).Object()).WorldCorners();
    const Vec3 to = (corners[0] + corners[2]) * 0.5f;
    Tweens::Value<Vec3>(
        block, [&block] { return block.GetTransform().Position(); },
        [&block](Vec3 at) { block.GetTransform().SetPosition(at); }, to, GIFT_FLIGHT)
        .Ease(Ease::InSine)
        .OnComplete(Callback<>(block, [&block] { block.SetActive(false); }));
  } else {
    block.SetActive(false);
  }
  step1->SetBlocksRaycasts(false);
  step1->SetInteractable(false);
  CanvasGroup& fading = *step1;
  Tweens::Cancel(stepFade);
  stepFade = Tweens::Number(fading, fading.Alpha(), 0, STEP_FADE, [&fading](float alpha) {
               fading.SetAlpha(alpha);
             }).OnComplete(Callback<>(fading, [&fading] { fading.Object().SetActive(false); }));
  // Given after the menu shut, the dirt waits for the tab to come back, which leads on from there.
  if (tab && tab->isActivated()) PointAtSwapButton();
}

void UIFurnaceTutorial::PointAtSwapButton() {
  ++stepStamp;
  ShowStep2(true);
  fingerState = 0;
  if (!tab) return;
  finger->LiftAbovePopups(false);
  finger->ActivateAt(tab->SwapButton(), FingerAnimation::SlideInFromBelow);
  finger->SetupClickBlocker({this, &UIFurnaceTutorial::FTEFingerAreaClick});
  StartRoutine(StateAfter(1, STEP_SETTLE, stepStamp));
}

void UIFurnaceTutorial::FTEFingerAreaClick() {
  if (!tab) return;
  switch (fingerState) {
    case 1: {
      fingerState = 0;
      ++stepStamp;
      finger->Hide();
      tab->ShowFurnaceBlockSelect();
      if (UIFurnaceBlockSelectScreen* picker = OpenPicker()) picker->FindAndSetupForClay();
      StartRoutine(SearchAfterFrames(stepStamp));
      StartRoutine(StateAfter(2, STEP_SETTLE, stepStamp));
      break;
    }
    case 2: {
      fingerState = 0;
      ++stepStamp;
      StopSearch();
      RemoveOverlayFinger();
      if (tab->furnaceController && Clay()) tab->furnaceController->SetSelectedBlock(Clay());
      tab->SetCraftSize(1);
      if (UIFurnaceBlockSelectScreen* picker = OpenPicker()) picker->Remove();
      finger->ActivateAt(tab->CraftButton(), FingerAnimation::FadeIn);
      finger->SetupClickBlocker({this, &UIFurnaceTutorial::FTEFingerAreaClick});
      StartRoutine(StateAfter(3, STEP_SETTLE, stepStamp));
      break;
    }
    case 3:
      fingerState = 0;
      tab->CraftClicked();
      Finish();
      break;
    default:
      break;
  }
}

void UIFurnaceTutorial::Finish() {
  ++stepStamp;
  FTE_inProgress = false;
  StopSearch();
  RemoveOverlayFinger();
  finger->Hide();
  ShowStep2(false);
  tutorialLayout->SetActive(false);
  TutorialController::MarkTutorialComplete(Definition());
}

GameObject* UIFurnaceTutorial::OutputLine() const {
  if (!tab) return nullptr;
  const ScrollView* list = tab->SwapButton().GetComponentInParent<ScrollView>();
  const RectTransform* content = list ? list->Content() : nullptr;
  if (!content) return nullptr;
  for (GameObject* at = &tab->SwapButton(); at && at->Parent(); at = at->Parent()) {
    if (at->Parent() == &content->Object()) return at;
  }
  return nullptr;
}

void UIFurnaceTutorial::ShowStep2(bool shown) {
  if (!step2) return;
  SetGroupShown(*step2, shown);
  step2->SetBlocksRaycasts(false);
  // The words speak of the output: the list parts under the output's line for them, so that they stand by it and
  // over none of the tab's controls, which move down (and scroll) by their height.
  GameObject* line = OutputLine();
  if (!line) return;
  if (!shown) {
    kit::RoomUnderList::TakeAwayUnder(*line);
    return;
  }
  const RectTransform& words = RectOf(step2->Object());
  const Rect shownAt = kit::ScreenRectOf(words);
  if (words.Size().y <= 0) return;
  kit::RoomUnderList::MakeUnder(*line, shownAt.height * (1 + 2 * STEP2_GAP / words.Size().y));
  KeepStep2InItsRoom();
}

void UIFurnaceTutorial::KeepStep2InItsRoom() {
  if (!step2 || !step2->Object().ActiveSelf() || !tab || !tutorialLayout) return;
  auto* place = step2->Object().GetComponent<kit::KeptInside>();
  GameObject* line = OutputLine();
  const kit::RoomUnderList* room = line ? kit::RoomUnderList::Under(*line) : nullptr;
  const RectTransform& layout = RectOf(*tutorialLayout);
  const Rect layoutShown = kit::ScreenRectOf(layout);
  if (!place || !room || layoutShown.height <= 0) return;
  // The room's middle, in the layout's units from its foot, where the words' anchor is.
  const float unitsPerPixel = layout.Size().y / layoutShown.height;
  const Rect roomShown = kit::ScreenRectOf(RectOf(room->Object()));
  const float wordsHeight = RectOf(step2->Object()).Size().y;
  // Over the room's own width: a list that runs past its view keeps its slider beside its rows.
  place->SetSize({std::min(STEP1_WIDTH, roomShown.width * unitsPerPixel), place->Size().y});
  place->SetPosition(
      {(roomShown.x + roomShown.width / 2 - layoutShown.x - layoutShown.width / 2) * unitsPerPixel,
       (roomShown.y - layoutShown.y) * unitsPerPixel + (roomShown.height * unitsPerPixel - wordsHeight) / 2});
  place->Fit();
  // Scrolled out of the list's view, the room takes its words with it.
  const ScrollView* list = tab->SwapButton().GetComponentInParent<ScrollView>();
  const bool inView = list && !roomShown.Intersection(kit::ScreenRectOf(list->Viewport())).IsEmpty();
  step2->SetAlpha(inView ? 1.0f : 0.0f);
}

void UIFurnaceTutorial::StopSearch() { searching = false; }

void UIFurnaceTutorial::RemoveOverlayFinger() {
  if (overlayFinger) Destroy(*overlayFinger->Object().Parent());
  overlayFinger = Ref<UIFTEFinger>();
}

Routine UIFurnaceTutorial::StateAfter(int32_t to, double seconds, uint32_t stamp) {
  co_await Wait::Seconds(seconds);
  if (stamp == stepStamp && FTE_inProgress) fingerState = to;
}

Routine UIFurnaceTutorial::SearchAfterFrames(uint32_t stamp) {
  for (int i = 0; i < SEARCH_AFTER_FRAMES; ++i) co_await Wait::NextFrame();
  if (stamp == stepStamp) searching = true;
}

void UIFurnaceTutorial::Update() {
  if (!FTE_inProgress) return;
  KeepStep2InItsRoom();
  UIFurnaceBlockSelectScreen* picker = OpenPicker();
  if (searching) {
    GameObject* clay = picker ? picker->GetClayRect() : nullptr;
    if (!clay) return;
    StopSearch();
    Canvas* layer =
        UIScreenManager::Instance()->GetCanvasLayer(static_cast<int>(UIScreenManager::ScreenLayer::Overlayer));
    if (!layer) return;
    // A holder of the layer's size gives the finger a centred parent, as its placing expects.
    GameObject& holder = kit::MakePart(layer->Object(), "FurnaceTutorialFinger");
    RectOf(holder).Fill();
    UIFTEFinger& onTop = UIFTEFinger::Build(holder);
    overlayFinger = onTop;
    onTop.ActivateAt(*clay, FingerAnimation::FadeIn);
    onTop.SetupClickBlocker({this, &UIFurnaceTutorial::FTEFingerAreaClick});
    return;
  }
  // The picker was closed under the finger (the back key): lead to it again.
  if ((overlayFinger || fingerState == 2) && !picker) {
    RemoveOverlayFinger();
    if (tab && tab->isActivated()) PointAtSwapButton();
  }
}

UIFurnaceTutorial& UIFurnaceTutorial::Build(GameObject& holder, UIFurnaceTab& tab) {
  GameObject& root = kit::MakePart(holder, "FurnaceTutorial");
  RectOf(root).Fill();
  root.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  // On the tab itself, so that it keeps listening while its layout is hidden.
  auto& tutorial = holder.AddComponent<UIFurnaceTutorial>();
  tutorial.tab = tab;
  tutorial.tutorialLayout = root;

  GameObject& first = kit::MakePart(root, "Step1");
  RectOf(first).Fill();
  auto& shade = first.AddComponent<Image>();
  shade.SetColor(Theme::Of(Tone::Ink).WithAlpha(0.8f));
  tutorial.step1 = first.AddComponent<CanvasGroup>();
  GameObject& cardHolder = kit::MakePart(first, "Card");
  // Sideways the tab is narrower than the card: the card takes what it leaves rather than hang over the wall.
  kit::KeptInside::Place(cardHolder, {0.5f, 0.55f}, {STEP1_WIDTH, STEP1_HEIGHT});
  auto card = kit::Column(cardHolder).Card();
  card.Title("FURNACE_FTE/Title");
  card.Body("FURNACE_FTE/Gift", Tone::Text);
  const BlockData* dirt = BlockManagerData::Instance()->dirt.Get();
  tutorial.step1Block = card.Picture(dirt ? dirt->Icon.Name() : "ui/plus", Theme::IconSize * 1.5f).Object();
  // Where the card is short (a menu sideways) the dirt gives up height first, so that the button stays on the card.
  tutorial.step1Block->GetComponent<LayoutElement>()->SetMinSize(Vec2(Theme::IconSize / 2));
  tutorial.letsCraft =
      card.Button("FURNACE_FTE/LetsCraft", {tutorial, &UIFurnaceTutorial::FTELetsCraftClicked}).Object();
  tutorial.letsCraft->SetName("FTELetsCraft");

  GameObject& second = kit::MakePart(root, "Step2");
  // Stood by the output, in the room the list makes under it.
  kit::KeptInside::Place(second, {0.5f, 0}, {STEP1_WIDTH, STEP2_HEIGHT}, {}, STEP2_GAP);
  tutorial.step2 = second.AddComponent<CanvasGroup>();
  kit::Column(second).Card().Body("FURNACE_FTE/PickClay", Tone::Text);

  tutorial.finger = UIFTEFinger::Build(root);
  root.SetActive(false);
  return tutorial;
}
