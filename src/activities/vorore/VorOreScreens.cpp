/*
 * Leads the player into a build through an entry screen with a badge count and visit countdown, a
 * picker that collects three blocks, and a separate countdown line for use in another column. The
 * entry button opens the picker once the timer is below 1 and enough badges are held; nothing is
 * spent here. Picks travel through GameData's snowmonBlockList, whose size a routine polls and
 * turns into pictures, titles and sounds. They run base, middle, top, and the third hands over to
 * SnowMonzAnimation. The builders near the end create the widgets that the screens' Show methods
 * then fill.
 */
#include <algorithm>

#include "activities/vorore/VorOreBuild.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Chance.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

void RegisterVorOreSceneTemplates();

namespace {

// Null when the block manager is missing or its badge reference does not resolve, so callers test
// the result.
const BlockData* Badge() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  return blocks ? blocks->PapaDovuzBadge.Get() : nullptr;
}

// A badge that cannot be found counts as none held.
int64_t Badges() {
  const BlockData* badge = Badge();
  return badge ? GameData::GetInventoryCount(*badge) : 0;
}

/// Five refused presses in a row bring the fly-by about the badges.
constexpr int32_t PRESSES_BEFORE_HINT = 5;

}  // namespace

// The entry screen.

void UISnowmonBuildScreen::Show() {
  UIScreen::Show();
  // The terms come from BuildEntryScreen; each opening shows one of them at random.
  if (loc && !hintTextTerms.empty()) loc->SetTerm(Chance::Pick(hintTextTerms));
  if (badgeCountText) {
    const int64_t held = Badges();
    // Short of the price, the label shows the amount held out of the amount needed. From the price
    // upwards it shows the price alone, and the colour is set back to white because an earlier
    // opening may have left the other one.
    if (held < VororeData::BADGE_PRICE) {
      badgeCountText->SetText(GUIUtil::OutOf(static_cast<double>(held), VororeData::BADGE_PRICE));
      badgeCountText->SetColor(Theme::Unaffordable(Tone::Panel));
    } else {
      badgeCountText->SetText(std::to_string(VororeData::BADGE_PRICE));
      badgeCountText->SetColor(Color::White);
    }
  }
  // Refused presses from an earlier opening do not count towards the hint.
  errorCount = 0;
  lastTimer = -1;
  UpdateView();
}

// Swaps the two halves of the screen by the saved timer: 1 or more shows the countdown, 0 or less
// the return tip. Storing the value in lastTimer stops Update from redrawing until the timer
// changes again.
void UISnowmonBuildScreen::UpdateView() {
  const int32_t timer = SaveData::Instance().snowmonVisitTimer;
  lastTimer = timer;
  const bool ready = timer < 1;
  if (timerText) {
    timerText->Object().SetActive(!ready);
    if (!ready) timerText->SetParameter("NUM", VorOreClock(timer));
  }
  if (returnTipText) returnTipText->Object().SetActive(ready);
  if (readyRoot) readyRoot->SetActive(ready);
  if (notReadyRoot) notReadyRoot->SetActive(!ready);
}

// Compares on every update but redraws only on a change, so a timer that goes from 1 to 0 while
// the screen is open turns it to ready without a reopening.
void UISnowmonBuildScreen::Update() {
  if (SaveData::Instance().snowmonVisitTimer != lastTimer) UpdateView();
}

// Reads the timer and the badges afresh instead of relying on what the labels show. A good press
// empties the pick list and replaces the open screens with the picker; the price is taken later,
// in BuildVorOre, which counts the badges again.
void UISnowmonBuildScreen::OnButtonPress() {
  if (SaveData::Instance().snowmonVisitTimer < 1 && Badges() >= VororeData::BADGE_PRICE) {
    if (GameData::IsAlive()) GameData::Instance()->snowmonBlockList.clear();
    UIScreenManager::Instance()->ClearToRoot();
    UIScreenManager::Instance()->Show(SnowmonBlockSelect::ScreenName);
    return;
  }
  // Presses one to four stop here. The fifth restarts the count before the popup's conditions are
  // tested, so another five are needed even when the popup was held back.
  if (++errorCount < PRESSES_BEFORE_HINT) return;
  errorCount = 0;
  const BlockData* badge = Badge();
  if (!SaveData::Instance().isFlybyErrorDisabled && badge && ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(std::make_shared<FlybyPopup>(*badge, 2.5f));
  }
}

// The picker.

void SnowmonBlockSelect::Show() {
  // The list's options are set before UIScreen::Show and Setup, so that both start from this
  // picker's values.
  showMythicals = false;
  showRecipeBlocks = false;
  showInventoryBlocks = true;
  showLockedBiomes = true;
  isFurnace = false;
  isVorOre = true;
  disableRowCollapse = true;
  // The size of this list is the picker's progress, so blocks left from an earlier round would be
  // taken for new picks; three of them would start the build scene at once.
  if (GameData::IsAlive()) GameData::Instance()->snowmonBlockList.clear();
  UIScreen::Show();
  rotDirection = Chance::Value() < 0.5f;
  seen = 0;
  DrawTitle(0);
  // The routine waits a frame before it first looks at the list, so the empty state has to come
  // from the DrawTitle(0) above.
  StartRoutine(WaitForPicks());
  Setup();
  // Every group is open, its cells coming in the frames after.
  for (const auto& group : Groups()) {
    if (group) group->ExpandView();
  }
}

// Leaves the pick count alone: progress is read from the list's size in WaitForPicks.
void SnowmonBlockSelect::WhenSelectBlock(UIBlockWidget& widget) { ShowSelection(widget.Block()); }

// Polls the list's size once a frame. The last count drawn is kept in seen, so the animations and
// sounds of DrawTitle run once per change and not on every frame. The routine ends after the third
// pick, when DrawTitle has already handed over to the scene.
Routine SnowmonBlockSelect::WaitForPicks() {
  while (true) {
    co_await Wait::NextFrame();
    const size_t picks = GameData::IsAlive() ? GameData::Instance()->snowmonBlockList.size() : 0;
    if (picks == seen) continue;
    seen = picks;
    DrawTitle(picks);
    if (picks >= 3) co_return;
  }
}

// The count of picks is also the index of the slot to fill next: 0 base, 1 middle, 2 top. A call
// with 1 therefore paints the first block into the base slot and moves title, arrow and highlight
// to the middle one.
void SnowmonBlockSelect::DrawTitle(size_t picks) {
  // A copy, so the blocks handed to the scene at the end do not depend on the shared list staying
  // unchanged while the screens are cleared.
  const std::vector<const BlockData*> list =
      GameData::IsAlive() ? GameData::Instance()->snowmonBlockList : std::vector<const BlockData*>{};
  // Fills a slot with its block. The image starts out clear, so it must be coloured white to be
  // seen at all.
  const auto pop = [](Image& image, const BlockData& block) {
    image.SetSprite(kit::PictureOf(block.Icon.Name()));
    image.SetColor(Color::White);
    Transform& transform = image.Object().GetTransform();
    Tweens::Number(image, 0, 1, 0.3, [&transform](float at) {
      // The sine adds a bounce that is zero at both ends: the scale is 0.6 at the start, 0.6 + 0.2
      // + 0.25 = 1.05 half way, and settles at 1.
      const float scale = 0.6f + 0.4f * at + 0.25f * std::sin(at * 3.14159f);
      transform.SetLocalScale(Vec3(scale, scale, 1));
    });
  };
  // Stays empty from the third pick on, which blanks the title below.
  const char* term = "";
  switch (picks) {
    case 0:
      term = "SEASONAL_WINTER/TITLE_BUILD_BOTTOM";
      break;
    case 1:
      if (baseBlockImage && !list.empty()) pop(*baseBlockImage, *list[0]);
      term = "SEASONAL_WINTER/TITLE_BUILD_MIDDLE";
      break;
    case 2:
      if (midBlockImage && list.size() > 1) pop(*midBlockImage, *list[1]);
      term = "SEASONAL_WINTER/TITLE_BUILD_TOP";
      break;
    default:
      break;
  }
  if (baseIndicator) baseIndicator->SetActive(picks == 0);
  if (midIndicator) midIndicator->SetActive(picks == 1);
  if (headIndicator) headIndicator->SetActive(picks == 2);
  const Color grey(0.55f, 0.55f, 0.6f, 1);
  if (baseImage) baseImage->SetColor(picks == 0 ? Color::White : grey);
  if (midImage) midImage->SetColor(picks == 1 ? Color::White : grey);
  if (headImage) headImage->SetColor(picks == 2 ? Color::White : grey);
  if (titleTextLoc) {
    if (*term) {
      titleTextLoc->SetTerm(term);
    } else {
      titleTextLoc->SetText("");
    }
  }
  if (picks >= 1) {
    // The loop draws until the picture differs from the current one, so it needs at least two
    // options; with a single one it could run for ever.
    if (pDovuz && pDovuzOptions.size() > 1) {
      int32_t next = papaSprite;
      while (next == papaSprite) next = Chance::Range(0, static_cast<int32_t>(pDovuzOptions.size()));
      papaSprite = next;
      pDovuz->SetSprite(kit::PictureOf(pDovuzOptions[static_cast<size_t>(papaSprite)]));
    }
    if (pDovuzTurn) {
      // Each pick tips him the other way.
      pDovuzTurn->targetRotation = Chance::Range(5.0f, 12.0f) * (rotDirection ? 1.0f : -1.0f);
      rotDirection = !rotDirection;
      pDovuzTurn->DoRotation();
    }
  }
  // The newest block sits at picks - 1, and the bounds keep that index inside the list. Its sound
  // comes from the first wall configuration; a block without one is silent.
  if (picks >= 1 && picks <= 3 && picks <= list.size()) {
    const BlockData* newest = list[picks - 1];
    if (newest && BlockLevelManager::IsAlive()) {
      const auto look = BlockLevelManager::Instance()->GetBlockWallResource(newest);
      if (look && !look->blockWallConfigs.empty() && !look->blockWallConfigs.front().blockDigAudio.empty()) {
        AudioManager::Play(Chance::Pick(look->blockWallConfigs.front().blockDigAudio), 0);
      }
    }
  }
  // From here on the build is complete. ClearToRoot comes first, so that the animation's own
  // screen is not cleared along with the picker.
  if (picks < 3 || list.size() < 3) return;
  UIScreenManager::Instance()->ClearToRoot();
  GameObject* made = Resources::Instantiate(SnowMonzAnimation::TEMPLATE);
  SnowMonzAnimation* scene = made ? made->GetComponent<SnowMonzAnimation>() : nullptr;
  if (!scene || SnowMonzAnimation::Instance.Get() != scene) return;
  scene->UISnowmonzScript = UIScreenManager::Instance()->Show<UISnowMonzAnimation>(UISnowMonzAnimation::ScreenName);
  // Picks were made from the bottom up, so they are passed in reverse: top, middle, base.
  scene->SetBlocks(*list[2], *list[1], *list[0]);
  AudioManager::Play(AudioLabel::CheerfulPopup, 0);
}

// The timer line.

void UIVorOreTimer::OnEnable() {
  if (!GameData::IsAlive()) return;
  // Removing before adding leaves one subscription even if this runs twice in a row; a doubled one
  // would tick twice per event.
  GameData::Instance()->OnTimerEvent -= {this, &UIVorOreTimer::Tick};
  GameData::Instance()->OnTimerEvent += {this, &UIVorOreTimer::Tick};
  // Brings the line up to date now instead of at the next timer event.
  Tick();
}

void UIVorOreTimer::OnDisable() {
  if (GameData::IsAlive()) GameData::Instance()->OnTimerEvent -= {this, &UIVorOreTimer::Tick};
}

void UIVorOreTimer::Tick() {
  const int32_t timer = SaveData::Instance().snowmonVisitTimer;
  if (timerRoot) timerRoot->SetActive(timer > 0);
  // With no visit to wait for, the line takes no place in its column, nor the gap beside it: its holder stays, to
  // hear the clock.
  auto& place = Object().GetOrAddComponent<LayoutElement>();
  // The layout is marked dirty only when the line appears or vanishes, not on each tick of a
  // running countdown.
  if (place.IgnoreLayout() != (timer <= 0)) {
    place.SetIgnoreLayout(timer <= 0);
    if (GameObject* column = Object().Parent()) Layout::MarkDirty(RectOf(*column));
  }
  if (timer > 0 && timerText) timerText->SetParameter("NUM", VorOreClock(timer));
}

// Builds the line hidden and returns its component. The fields are filled after the component is
// added, so Tick has to cope with them being empty.
UIVorOreTimer& AddVorOreTimer(kit::Stack& parent) {
  // The line's holder keeps listening while the caption inside it comes and goes.
  kit::Stack line = parent.Column();
  line.Object().SetName("VorOreTimer");
  Label& text = line.Caption("SEASONAL_WINTER/TIMER", Tone::Picks);
  auto& timer = line.Object().AddComponent<UIVorOreTimer>();
  timer.timerText = text;
  timer.timerRoot = text.Object();
  text.Object().SetActive(false);
  // Until the clock says there is a visit to wait for, the line takes no place, as on a tick without one.
  line.Object().GetOrAddComponent<LayoutElement>().SetIgnoreLayout(true);
  return timer;
}

// The templates.

namespace {

// Lays out the entry screen and wires its fields. The empty literals are placeholders that Show
// replaces.
void BuildEntryScreen(GameObject& root) {
  auto& screen = kit::Page<UISnowmonBuildScreen>(root, "SEASONAL_WINTER/TITLE");
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  body.Picture("vorore/papa_0", Theme::IconSize * 3).Object().SetName("PapaDovuz");
  screen.loc = body.Body(kit::Literal(""), Tone::Text);
  screen.hintTextTerms = {"SEASONAL_WINTER/HINT_0", "SEASONAL_WINTER/HINT_1", "SEASONAL_WINTER/HINT_2"};
  auto badges = body.Row();
  badges.Object().SetName("Badges");
  badges.Picture("blocks/papadovuzbadge");
  badges.Heading("SEASONAL_WINTER/BADGES_NEEDED");
  screen.badgeCountText = badges.Amount(kit::Literal(""));
  auto ready = body.Column();
  ready.Object().SetName("Ready");
  // Ready and NotReady are siblings, and UpdateView shows exactly one of them at a time.
  screen.readyRoot = ready.Object();
  screen.returnTipText = ready.Heading("SEASONAL_WINTER/RETURN_TIP", Tone::Go);
  auto notReady = body.Column();
  notReady.Object().SetName("NotReady");
  screen.notReadyRoot = notReady.Object();
  screen.timerText = notReady.Heading("SEASONAL_WINTER/VISIT_TIMER", Tone::Picks);
  notReady.Body("SEASONAL_WINTER/VISIT_TIMER_BODY");
  // The button sits outside both halves, so presses during the wait still reach OnButtonPress and
  // count towards the hint.
  Button& build = body.Button("SEASONAL_WINTER/BUILD_BUTTON", {screen, &UISnowmonBuildScreen::OnButtonPress});
  build.Object().SetName("BuildVorOre");
  screen.buttonText = build.Object().GetComponentInChildren<Label>();
}

void BuildPicker(GameObject& root) {
  auto& screen = kit::Page<SnowmonBlockSelect>(root, "SEASONAL_WINTER/PICK_TITLE");
  screen.isModal = true;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto body = kit::Column(screen.Body());
  auto top = body.Row();
  top.Object().SetName("Slots");
  // Sideways the menus' column is short: the row of slots shrinks so that the blocks below stay in view.
  const bool sideways = Input::IsLandscape();
  // The orientation is read once, while building. A slot and its arrow together take 0.75 + 0.25 =
  // 1 icon size sideways, against 1.2 + 0.5 = 1.7 upright.
  const float papaSize = Theme::IconSize * (sideways ? 1.0f : 1.6f);
  const float slotSize = Theme::IconSize * (sideways ? 0.75f : 1.2f);
  const float arrowSize = Theme::IconSize * (sideways ? 0.25f : 0.5f);
  screen.pDovuz = top.Picture("vorore/papa_0", papaSize);
  auto& turn = screen.pDovuz->Object().AddComponent<UITweenRotation>();
  turn.target = RectOf(screen.pDovuz->Object());
  turn.rotateTime = 0.4f;
  turn.easeType = Ease::OutBack;
  screen.pDovuzTurn = turn;
  screen.pDovuzOptions = {"vorore/papa_0", "vorore/papa_1", "vorore/papa_2", "vorore/papa_3"};
  // Makes one slot: a frame, an optional image inside it for the picked block, and an arrow
  // beneath. The block image is a child of the frame, so the bounce in DrawTitle scales the block
  // and leaves the frame still.
  const auto slot = [&top, slotSize, arrowSize](const char* name, Ref<Image>& frame, Ref<Image>* block,
                                                Ref<GameObject>& indicator) {
    auto column = top.Column();
    column.Object().SetName(name);
    frame = column.Picture("vorore/slot", slotSize);
    if (block) {
      GameObject& picked = kit::MakePart(frame->Object(), "Picked");
      RectOf(picked).Fill();
      *block = picked.AddComponent<Image>();
      (*block)->SetColor(Color::Clear);
      (*block)->SetPreserveAspect(true);
    }
    indicator = column.Picture("vorore/arrow", arrowSize).Object();
  };
  slot("BaseSlot", screen.baseImage, &screen.baseBlockImage, screen.baseIndicator);
  slot("MiddleSlot", screen.midImage, &screen.midBlockImage, screen.midIndicator);
  // The head slot gets no block image, because the third pick goes straight to the build scene.
  slot("HeadSlot", screen.headImage, nullptr, screen.headIndicator);
  screen.titleTextLoc = body.Heading("SEASONAL_WINTER/TITLE_BUILD_BOTTOM", Tone::Picks);
  auto list = body.Scroll();
  list.Object().SetName("FurnaceBlockList");
  screen.SetList(list.Object());
  // Any block held makes a part of the build, whether or not the furnace makes it.
  screen.showBlocksWithoutRecipe = true;
  screen.showBlocksWithoutQuantity = false;
}

}  // namespace

void SnowmonBlockSelect::RegisterTemplates() {
  // The key must be the same prefix and name that the screen is looked up by.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, &BuildPicker);
}

void RegisterVorOreTemplates() {
  RegisterVorOreSceneTemplates();
  SnowmonBlockSelect::RegisterTemplates();
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UISnowmonBuildScreen::ScreenName, &BuildEntryScreen);
}
