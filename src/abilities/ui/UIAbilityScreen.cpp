#include "abilities/ui/UIAbilityScreen.h"

#include <algorithm>
#include <tuple>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityCooldownView.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameLogic.h"
#include "save/SaveSystem.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/GUIextensions.h"
#include "ui/ScreenTemplates.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/kit/MenuBar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"

namespace {

Ref<UIAbilityScreen> instance;

/// The slot buttons stand this far above the menu bar in portrait.
constexpr float BAR_LIFT = 18;
/// A slot's picture is square, a little larger than a cell, the same size both ways; its name's strip lies under it.
constexpr float SLOT_SIDE = Theme::CellSize + 8;
/// The room kept free between a slot's name and its sides: a name a line wide wraps before it touches them. No more
/// than this, as the widest word of any name ("Compressor") must still fit a line at the smallest text.
constexpr float NAME_SIDE = 4;
constexpr float ROW_HEIGHT = SLOT_SIDE + UIAbilityScreen::NameStrip;

bool MenuCoversInPortrait(const std::string& screen) {
  return UIAbilityScreen::PrimaryScreen(screen) && !Input::IsLandscape();
}

}  // namespace

UIAbilityScreen* UIAbilityScreen::Instance() { return instance.Get(); }

float UIAbilityScreen::RowTop(bool landscape) {
  const UIAbilityScreen* bar = Instance();
  GameObject* row =
      bar ? (landscape ? bar->transformToSpawnLandscapeAbilities : bar->transformToSpawnAbilities).Get() : nullptr;
  if (!row) return (landscape ? 0 : Theme::MenuBarHeight) + BAR_LIFT + ROW_HEIGHT;
  // Both rows hang from the foot of the screen.
  const RectTransform& rect = RectOf(*row);
  return rect.AnchoredPosition().y + (1 - rect.Pivot().y) * rect.SizeDelta().y;
}

float UIAbilityScreen::HudScale(Vec2 screen) {
  const UIAbilityScreen* bar = Instance();
  if (bar && bar->abilityLayoutRootCanvas) return bar->abilityLayoutRootCanvas->ScaleFactor();
  const float across = std::min(screen.x, screen.y), along = std::max(screen.x, screen.y);
  return std::min(across / 540, along / 960);
}

float UIAbilityScreen::LandscapeSlotsRight(Vec2 screen) {
  const UIAbilityScreen* bar = Instance();
  const float menus = screen.x * Theme::LandscapeMenuShare;
  if (!bar) return menus;
  const Canvas* canvas = bar->abilityLayoutRootCanvas.Get();
  GameObject* row = bar->transformToSpawnLandscapeAbilities.Get();
  if ((canvas && !canvas->Enabled()) || !row || !row->ActiveInHierarchy()) return 0;
  float right = menus;
  for (GameObject* slot : row->Children()) {
    if (!slot || !slot->ActiveInHierarchy()) continue;
    const Rect shown = kit::ScreenRectOf(RectOf(*slot));
    right = std::max(right, shown.x + shown.width);
  }
  return right;
}

bool UIAbilityScreen::PrimaryScreen(std::string_view screenName) {
  for (const std::string& menu : MainMenuScreens()) {
    if (menu == screenName) return true;
  }
  return false;
}

void UIAbilityScreen::Awake() {
  isHud = true;
  ignoreUIScreenManagerScreenStack = true;
  UIScreen::Awake();
  instance = *this;
}

void UIAbilityScreen::Start() {
  Subscribe(true);
  for (const auto& [id, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
    GameObject* made = Resources::Instantiate(BUTTON_TEMPLATE, transformToSpawnAbilities.Get());
    if (!made) continue;
    made->SetName(id);
    auto* button = made->GetComponent<UIAbilityButton>();
    button->abilitySlotID = id;
    button->uiAbilityScreenParent = *this;
    abilityButtons.insert_or_assign(id, *button);
  }
  CheckAbilityUnlock();
  UpdateNumberOfSlotsShowing();
  OnScreenRescale();
}

void UIAbilityScreen::OnDestroy() {
  if (!GameLogic::IsQuitting) {
    Subscribe(false);
    LeaveUnlockEvents();
  }
  if (instance.Get() == this) instance = {};
  UIScreen::OnDestroy();
}

void UIAbilityScreen::Subscribe(bool on) {
  const Callback<std::string, bool> screenChange(this, &UIAbilityScreen::OnScreenChange);
  const Callback<> slotChange(this, &UIAbilityScreen::AbilityController_OnAbilitySlotChange);
  const Callback<Ability*, Ability*> abilityChange(this, &UIAbilityScreen::AbilityController_OnAbilityChange);
  const Callback<> loaded(this, &UIAbilityScreen::CheckAbilityUnlock);
  const Callback<> rescaled(this, &UIAbilityScreen::OnScreenRescale);
  if (UIScreenManager::IsAlive()) {
    UIScreenManager::Instance()->OnScreenChange -= screenChange;
    if (on) UIScreenManager::Instance()->OnScreenChange += screenChange;
  }
  if (AbilityController::IsAlive()) {
    AbilityController& controller = *AbilityController::Instance();
    controller.OnAbilitySlotChange -= slotChange;
    controller.OnAbilityChange -= abilityChange;
    if (on) {
      controller.OnAbilitySlotChange += slotChange;
      controller.OnAbilityChange += abilityChange;
    }
  }
  SaveSystem::LoadCompletedEvent -= loaded;
  GUIextensions::ScreenRescaled -= rescaled;
  if (on) {
    SaveSystem::LoadCompletedEvent += loaded;
    GUIextensions::ScreenRescaled += rescaled;
  }
}

void UIAbilityScreen::AbilityController_OnAbilitySlotChange() { UpdateNumberOfSlotsShowing(); }

void UIAbilityScreen::AbilityController_OnAbilityChange(Ability* /*oldAbility*/, Ability* /*newAbility*/) {
  UpdateNumberOfSlotsShowing();
}

void UIAbilityScreen::CheckAbilityUnlock() {
  m_abilitiesHidden = false;
  if (MenuCoversInPortrait(UIScreenManager::Instance()->GetActiveScreenName())) {
    SetActiveCanvas(abilityLayoutRootCanvas.Get(), false);
    return;
  }
  if (abilityLayoutRootCanvas) abilityLayoutRootCanvas->Object().SetActive(true);
  SetActiveCanvas(abilityLayoutRootCanvas.Get(), true);
}

void UIAbilityScreen::OnAbilityUnlock() {
  LeaveUnlockEvents();
  m_abilitiesHidden = false;
  SetActiveCanvas(abilityLayoutRootCanvas.Get(), !PrimaryScreen(UIScreenManager::Instance()->GetActiveScreenName()));
}

void UIAbilityScreen::LeaveUnlockEvents() {
  if (!AbilityController::IsAlive()) return;
  for (auto& [id, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
    if (Ability* ability = slot.abilityEquipped.Get()) {
      ability->OnAbilityUnlock -= {this, &UIAbilityScreen::OnAbilityUnlock};
    }
  }
}

void UIAbilityScreen::UpdateNumberOfSlotsShowing() {
  auto& slots = AbilityController::Instance()->GetAbilitySlotEquips();
  int equipped = 0;
  for (const auto& [id, slot] : slots) {
    if (slot.AbilityEntityEquipped()) ++equipped;
  }
  int index = 0;
  for (auto& [id, slot] : slots) {
    const auto found = abilityButtons.find(id);
    if (found == abilityButtons.end() || !found->second) continue;
    UIAbilityButton& button = *found->second;
    button.Object().SetSiblingIndex(index++);
    button.Object().SetActive(slot.isUnlocked && equipped > 0);
    button.UpdateState();
  }
}

void UIAbilityScreen::OnScreenRescale() {
  const bool landscape = Input::IsLandscape();
  GameObject* parent = landscape ? transformToSpawnLandscapeAbilities.Get() : transformToSpawnAbilities.Get();
  for (auto& [id, button] : abilityButtons) {
    if (!button) continue;
    button->UpdateStateForLandscape(landscape);
    if (parent && button->Object().Parent() != parent) button->Object().SetParent(parent, false);
  }
  if (landscape) UpdateNumberOfSlotsShowing();
  // A modal on top (a picker over a menu) never decides: the screen beneath it does, as when it was shown.
  std::string beneath;
  const auto& screens = UIScreenManager::Instance()->ActiveScreens();
  for (auto entry = screens.rbegin(); entry != screens.rend(); ++entry) {
    if (*entry && !(*entry)->IsModal()) {
      beneath = (*entry)->ScreenName();
      break;
    }
  }
  OnScreenChange(beneath, false);
}

void UIAbilityScreen::OnScreenChange(std::string screenName, bool isModal) {
  if (isModal) return;
  // Sideways the menus stand beside the wall, so the slots stay in sight whatever is open; a menu that hid them
  // upright gives them back when the screen is turned.
  if (Input::IsLandscape()) {
    SetActiveCanvas(abilityLayoutRootCanvas.Get(), !m_abilitiesHidden);
    return;
  }
  // A page opened from a menu (the account page from the settings) covers the wall as the menu does.
  bool primary = PrimaryScreen(screenName);
  for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
    if (screen && PrimaryScreen(screen->ScreenName())) primary = true;
  }
  SetActiveCanvas(abilityLayoutRootCanvas.Get(), !primary && !m_abilitiesHidden);
  for (const Ref<Canvas>& canvas : otherHideRootCanvas) {
    // The quest tracker keeps its own counsel until bosses are open: its tutorials decide when it shows.
    if (canvas && !TutorialController::BossEnabled() && canvas->Object().GetComponentInChildren<UIChestDiscover>())
      continue;
    SetActiveCanvas(canvas.Get(), !primary);
  }
}

void UIAbilityScreen::SetActiveCanvas(Canvas* canvas, bool doShow) {
  if (canvas) canvas->SetEnabled(doShow);
}

// Templates.

void UIAbilityScreen::Build(GameObject& parent) {
  GameObject& root = kit::MakePart(parent, "AbilityBar");
  RectOf(root).Fill();
  auto& canvas = root.AddComponent<Canvas>();
  root.AddComponent<CanvasRaycaster>();
  auto& bar = root.AddComponent<UIAbilityScreen>();
  bar.abilityLayoutRootCanvas = canvas;
  UIWallOverlay::AddTo(root);

  GameObject& portrait = kit::MakePart(root, "Slots");
  RectTransform& row = RectOf(portrait);
  row.SetAnchors({0, 0}, {1, 0});
  row.SetPivot({0.5f, 0});
  row.SetSizeDelta({0, ROW_HEIGHT});
  row.SetAnchoredPosition({0, Theme::MenuBarHeight + BAR_LIFT});
  auto& portraitLayout = portrait.AddComponent<HorizontalLayoutGroup>();
  portraitLayout.SetChildAlignment(Alignment::MiddleCenter);
  portraitLayout.SetSpacing(Theme::Gap + 4);
  portraitLayout.SetChildControlSize(true, true);
  portraitLayout.SetChildForceExpand(false, false);
  bar.transformToSpawnAbilities = portrait;
  bar.portraitSlotsGroup = portrait.AddComponent<CanvasGroup>();

  // In landscape the menus take the left share, so the slots stand along the bottom of the wall beside them: from its
  // left side, under the block's name, as the wall's framing keeps its right side for the pickaxe.
  GameObject& landscape = kit::MakePart(root, "LandscapeSlots");
  RectTransform& side = RectOf(landscape);
  side.SetAnchors({Theme::LandscapeMenuShare, 0}, {1, 0});
  side.SetPivot({0.5f, 0});
  side.SetSizeDelta({0, ROW_HEIGHT});
  side.SetAnchoredPosition({0, BAR_LIFT});
  auto& landscapeLayout = landscape.AddComponent<HorizontalLayoutGroup>();
  landscapeLayout.SetChildAlignment(Alignment::MiddleLeft);
  landscapeLayout.SetPadding({.left = static_cast<int>(Theme::Inset)});
  landscapeLayout.SetSpacing(Theme::Gap);
  landscapeLayout.SetChildControlSize(true, true);
  landscapeLayout.SetChildForceExpand(false, false);
  bar.transformToSpawnLandscapeAbilities = landscape;
  bar.landscapeSlotsGroup = landscape.AddComponent<CanvasGroup>();
}

namespace {

/// Whether a tutorial's hand in sight points at a button of the menu bar.
bool AHandPointsIntoTheBar() {
  for (const UIFTEFinger* finger : UIFTEFinger::Existing()) {
    const GameObject* target = finger->Target();
    if (target && finger->Object().ActiveInHierarchy() && finger->Hand && finger->Hand->ActiveSelf() &&
        target->GetComponentInParent<kit::MenuBar>()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void UIAbilityScreen::LateUpdate() {
  // Upright the slots stand closer over the menu bar than a hand reaches: while a tutorial's hand points at one of the
  // bar's buttons, they rise by its reach, so that it points from the room below them rather than over them. The
  // lessons point into the bar again and again, so while any is still to come the slots keep that height, rather than
  // jumping up and down as the hints come and go; they settle over the bar once the lessons are done.
  if (RectTransform* row =
          transformToSpawnAbilities ? transformToSpawnAbilities->GetComponent<RectTransform>() : nullptr) {
    const bool lessonsToCome = TutorialController::IsAlive() && !TutorialController::Instance()->IsFTEComplete();
    const bool makeRoom = !Input::IsLandscape() && (lessonsToCome || AHandPointsIntoTheBar());
    const float lift = Theme::MenuBarHeight + BAR_LIFT + (makeRoom ? UIFTEFinger::HandReach() : 0);
    if (row->AnchoredPosition().y != lift) row->SetAnchoredPosition({row->AnchoredPosition().x, lift});
  }
  // The open block-sync panel reaches down the wall over the slots sideways, its own pull tab at its foot; upright
  // its lesson's words may lengthen it down to them. Slots it covers give way to it, so that a tap on the panel's
  // foot reaches the panel rather than the slot drawn over it.
  GameObject* panel =
      UIBlockSyncTab::IsAlive() && UIBlockSyncTab::Instance()->IsOpen() ? UIBlockSyncTab::Instance()->Card() : nullptr;
  const bool landscape = Input::IsLandscape();
  for (const auto& [group, row, sideways] :
       {std::tuple{landscapeSlotsGroup.Get(), transformToSpawnLandscapeAbilities.Get(), true},
        std::tuple{portraitSlotsGroup.Get(), transformToSpawnAbilities.Get(), false}}) {
    if (!group || !row) continue;
    const bool covered =
        panel &&
        (sideways ||
         (!landscape && !kit::ScreenRectOf(RectOf(*panel)).Intersection(kit::ScreenRectOf(RectOf(*row))).IsEmpty()));
    if (group->BlocksRaycasts() == !covered) continue;
    group->SetAlpha(covered ? 0.0f : 1.0f);
    group->SetBlocksRaycasts(!covered);
    group->SetInteractable(!covered);
  }
}

namespace {

Label& MakeCentredText(GameObject& parent, std::string name, TextRole role, Tone tone = Tone::Text) {
  Label& text = kit::MakeLabel(parent, std::move(name), kit::Literal(""), Theme::OnWorld(role, tone));
  RectOf(text.Object()).Fill();
  return text;
}

/// A ring around the button in one tone, off until something switches it on.

GameObject& MakeRing(GameObject& parent, std::string name, Tone tone, bool shown) {
  GameObject& object = kit::MakePart(parent, std::move(name));
  RectOf(object).Fill(-3);
  auto& ring = object.AddComponent<Image>();
  Theme::Paint(ring, Theme::Ring(), Theme::Of(tone));
  ring.SetRaycastTarget(false);
  object.SetActive(shown);
  return object;
}

}  // namespace

void UIAbilityScreen::BuildButton(GameObject& root) {
  // A slot is a square picture over a strip that names what is in it ("Drill") or what a tap does ("Equip").
  const auto slot = [](float side) { return Vec2(side, side + NameStrip); };
  RectOf(root).SetSizeDelta(slot(SLOT_SIDE));
  auto& face = root.AddComponent<Image>();
  Theme::Paint(face, Theme::RoundedWithLip(), Theme::Of(Tone::Card));
  auto& tap = root.AddComponent<Button>();
  auto& element = root.AddComponent<LayoutElement>();
  element.SetPreferredSize(slot(SLOT_SIDE));
  auto& button = root.AddComponent<UIAbilityButton>();
  // Its picture stays square, a little larger than a cell: its name needs the width.
  auto& sizes = root.AddComponent<UISetLayoutElementConfig>();
  sizes.target = element;
  const auto square = [](int id, float side) {
    return UISetLayoutElementConfig::UILayoutConfig{.layoutID = id,
                                                    .prefWidth = true,
                                                    .preferredWidthFloat = side,
                                                    .prefHeight = true,
                                                    .preferredHeightFloat = side + NameStrip};
  };
  sizes.layoutConfigs = {square(UIAbilityButton::UprightSize, SLOT_SIDE),
                         square(UIAbilityButton::SidewaysSize, SLOT_SIDE)};
  button.sizes = sizes;
  tap.OnClick += Callback<>(button, [&button] { button.Tapped(); });
  button.emptyIcon = "ui/plus";
  auto& chests = root.AddComponent<UIShowScreen>();
  chests.targetScreen = "ChestScreen";
  button.chestsDoor = chests;

  GameObject& active = kit::MakePart(root, "Active");
  RectOf(active).Fill();
  button.activeRoot = active;
  Image& icon = kit::MakePicture(active, "ui/plus");
  icon.Object().SetName("Icon");
  RectOf(icon.Object()).Fill(12);
  button.abilityIcon = icon;
  // Two short lines at most, at the floor: "Right Arm of the Beast" is the longest name.
  Label& name = kit::MakeLabel(active, "Name", kit::Literal(""), Theme::OnWorld(TextRole::Caption, Tone::Text));
  TextStyle named = name.Style();
  named.autoSize = true;
  named.maxSize = named.size;
  named.minSize = Theme::SmallestText;
  name.SetStyle(named);
  // Inside the card's sides, as a card's words are: a name a line wide, such as "Picks Potion", would touch its edges.
  RectOf(name.Object()).SetAnchors({0, 0}, {1, 0});
  RectOf(name.Object()).SetOffsetMin({NAME_SIDE, Theme::Lip - NameStrip});
  RectOf(name.Object()).SetOffsetMax({-NAME_SIDE, 0});
  button.nameText = name;

  // An empty slot shows its plus above the word that says what a tap does, each in its own part of the face.
  GameObject& empty = kit::MakePart(root, "Empty");
  RectOf(empty).Fill();
  Image& plus = kit::MakePicture(empty, "ui/plus");
  RectOf(plus.Object()).Fill(20);
  auto& emptyMark = kit::MakeLabel(empty, "Hint", "ABILITY_UI/Empty", Theme::OnWorld(TextRole::Caption, Tone::Muted));
  RectOf(emptyMark.Object()).SetAnchors({0, 0}, {1, 0});
  RectOf(emptyMark.Object()).SetOffsetMin({2, Theme::Lip - NameStrip});
  RectOf(emptyMark.Object()).SetOffsetMax({-2, 0});
  button.emptyRoot = empty;

  GameObject& lock = kit::MakePart(root, "Lock");
  RectOf(lock).Fill(20);
  lock.AddComponent<Image>().SetSprite(kit::PictureOf("ui/lock"));
  lock.GetComponent<Image>()->SetPreserveAspect(true);
  lock.GetComponent<Image>()->SetRaycastTarget(false);
  button.lockRoot = lock;

  auto& view = UIAbilityCooldownView::Build(root);
  button.cooldownView = view;

  GameObject& stack = kit::MakePart(root, "Stack");
  RectOf(stack).SetAnchors({0.5f, 0}, {1, 0.4f});
  button.stackableText = MakeCentredText(stack, "Count", TextRole::Caption);
  button.stackRoot = stack;
  GameObject& topStack = kit::MakePart(root, "TopStack");
  RectOf(topStack).SetAnchors({0, 0.6f}, {1, 1.1f});
  button.topStackableText = MakeCentredText(topStack, "Count", TextRole::Number, Tone::Picks);
  button.topStackRoot = topStack;

  GameObject& fill = kit::MakePart(root, "Fill");
  RectOf(fill).SetAnchors({0.1f, 0.05f}, {0.9f, 0.25f});
  RectOf(fill).SetSizeDelta(Vec2(0));
  auto& fillBar = fill.AddComponent<Image>();
  Theme::Paint(fillBar, Theme::Rounded(), Theme::Of(Tone::Energy));
  fillBar.SetType(Image::Type::Filled);
  fillBar.SetRaycastTarget(false);
  button.percentBar = fillBar;
  button.percentText = MakeCentredText(fill, "Percent", TextRole::Caption);
  button.percentFillRoot = fill;

  // Everything but the rings keeps to the square over the name.
  GameObject& picture = kit::MakePart(root, "Square");
  RectOf(picture).Fill();
  RectOf(picture).SetOffsetMin({0, NameStrip});
  for (GameObject* part :
       {&active, &empty, &lock, view.cooldownRoot.Get(), view.inUseRoot.Get(), &stack, &topStack, &fill})
    part->SetParent(&picture, false);

  button.autoUseGameObject = MakeRing(root, "AutoUse", Tone::Energy, false);
  button.BuffParticleEffect = MakeRing(root, "Buff", Tone::Picks, false);
  button.ReloadParticleEffect = MakeRing(root, "Reload", Tone::Go, false);
  button.BuffUsedEffect = MakeRing(root, "BuffUsed", Tone::Runic, false);
}
