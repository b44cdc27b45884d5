/*
 * Builds the conflict screen and carries the player's pick through it. The template makes only the
 * frame and an empty container; Setup later adds one widget for each save. A tap goes from the
 * widget up to the screen, which holds both widgets and so can disarm one before arming the other,
 * and a second tap raises the pick and removes the screen. Wire has to run before Setup on both
 * classes, since Setup draws through the wired references.
 */
#include "online/conflicts/ui/UISaveConflict.h"

#include <fmt/format.h>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/data/Dates.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/ui/UIBiomeSelectScreen.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "presentation/helpers/GameHelpers.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// The biome's picture with a strip of its wall either side.
constexpr float BIOME_BUTTON_WIDTH = 124;

// Lays out one card with empty texts and pictures, then hands the parts to the widget. Nothing of
// a save is known here; the widget's Setup fills the parts in afterwards.
UISaveInfoWidget& BuildSaveInfoWidget(kit::Stack& list) {
  auto card = list.Card();
  card.Object().SetName("SaveInfoWidget");
  auto& widget = card.Object().AddComponent<UISaveInfoWidget>();
  auto top = card.Row();
  Image& pickaxeImage = top.Picture("");
  auto figures = top.Column();
  Label& pickaxeName = figures.Heading(kit::Literal(""));
  Label& saveTime = figures.Caption(kit::Literal(""));
  Label& pps = figures.Caption(kit::Literal(""));
  Label& prestige = figures.Caption(kit::Literal(""));
  Label& ascension = figures.Caption(kit::Literal(""));
  auto place = top.Column();
  GameObject& biomeHolder = kit::MakePart(place.Object(), "BiomeButton");
  kit::Fix(biomeHolder, {BIOME_BUTTON_WIDTH, Theme::RowHeight}, {0, 0});
  Label& biomeName = place.Caption(kit::Literal(""));
  Button& button = card.Button(kit::Literal(""), Callback<>(widget, &UISaveInfoWidget::WhenTap));
  // The button's background is the Image on its own object and its text is the child named
  // "Caption". Both are dereferenced straight away, so this line depends on the kit keeping that
  // layout and that name.
  widget.Wire(*button.Object().GetComponent<Image>(), *button.Object().Find("Caption")->GetComponent<Label>(),
              pickaxeImage, pickaxeName, saveTime, pps, prestige, ascension);
  widget.WireBiome(biomeHolder, biomeName);
  return widget;
}

// Runs as the template's builder, before the two saves are known, so it leaves the widget
// container empty for Setup.
void BuildSaveConflictScreen(GameObject& root) {
  auto& screen = kit::Popup<UISaveConflict>(root, "UI_POPUP/CONFLICT_TITLE");
  screen.isModal = true;
  screen.canvasLayer = UIScreenManager::ScreenLayer::Custom;
  screen.customCanvasLayer = UISaveConflict::CANVAS_LAYER;
  auto& frame = screen.Frame();
  // Only a choice closes it.
  frame.CloseButton().Object().SetActive(false);
  auto body = kit::Column(frame.Body());
  auto widgets = body.Column();
  widgets.Object().SetName("SaveInfoWidgets");
  auto& layout = widgets.Object().AddComponent<UILayoutRebuilder>();
  layout.target = RectOf(widgets.Object());
  screen.Wire(widgets.Object(), layout);
  // The helper reports presses wherever they land, not just on the cards, which is how the screen
  // learns that the player pressed away from an armed button.
  auto& presses = root.AddComponent<InputMouseHelper>();
  presses.OnMouseButtonDown += {screen, &UISaveConflict::WhenPointerPressed};
}

}  // namespace

std::string SaveConflictText::PicksPerSecond(double rawPPS) {
  // As every screen but the header writes a rate, so that the two saves' rates read as the rest of the game's.
  return GUIUtil::CompactRate(rawPPS);
}

std::string SaveConflictText::SaveTime(int64_t unixTime, bool showTimeOfDay) {
  // The empty text tells the widget's Setup to put its "no time" wording in the date's place.
  if (unixTime == 0) return "";
  const DateTime date = LocalDate(static_cast<double>(unixTime));
  // Month first, padded with zeros: 7 March 2024 reads 03/07/2024.
  std::string text = fmt::format("{:02}/{:02}/{:04}", date.month, date.day, date.year);
  if (showTimeOfDay) text += fmt::format(" {:02}:{:02}", date.hour, date.minute);
  return text;
}

// The window is 129600 s, or 36 hours, and its end is excluded: saves 36000 s apart show their
// times of day, saves exactly 129600 s apart show dates alone.
bool SaveConflictText::ShowTimeOfDay(int64_t first, int64_t second) {
  // With one time unknown there is no gap to measure, so the known one shows its date alone.
  if (first == 0 || second == 0) return false;
  const int64_t gap = first > second ? first - second : second - first;
  return gap < UISaveConflict::TIME_OF_DAY_WINDOW_SECONDS;
}

// The widget.

void UISaveInfoWidget::Wire(Image& button, Label& buttonLabel, Image& pickaxeImage, Label& pickaxeName, Label& saveTime,
                            Label& pps, Label& prestige, Label& ascension) {
  buttonImage = button;
  buttonLoc = buttonLabel;
  lastPickaxeImage = pickaxeImage;
  pickaxe = pickaxeName;
  lastSaveTime = saveTime;
  lastPPS = pps;
  lastPrestige = prestige;
  lastAscension = ascension;
}

void UISaveInfoWidget::WireBiome(GameObject& buttonHolder, Label& name) {
  transformToSpawnBiomeButton = buttonHolder;
  biomeName = name;
}

const UIBiomeButton* UISaveInfoWidget::BiomeButton() const {
  return transformToSpawnBiomeButton ? transformToSpawnBiomeButton->GetComponentInChildren<UIBiomeButton>(true)
                                     : nullptr;
}

GameObject& UISaveInfoWidget::ButtonTransform() const { return buttonImage->Object(); }

void UISaveInfoWidget::ShowButtonTerm(const std::string& term) { kit::Words(term).ShowOn(*buttonLoc); }

void UISaveInfoWidget::Setup(const SaveData& saveData, UISaveConflict& parentToSet, bool isFromServer,
                             bool showTimeOfDay) {
  parentScreen = parentToSet;
  currentSaveData = &saveData;
  // Read while the button still has the colour it was built with, because Disarm puts this colour
  // back after the green. Reading it once the widget is armed would make the green permanent.
  buttonRestingColor = buttonImage->GetColor();
  buttonTerm = isFromServer ? "UI_POPUP/CLOUD" : "UI_POPUP/DEVICE";
  buttonArmedTerm = isFromServer ? "UI_POPUP/CLOUD_CONFIRM" : "UI_POPUP/LOCAL_CONFIRM";
  ShowButtonTerm(buttonTerm);

  kit::Words("UI_POPUP/CONFLICT_PPS", {{"NUM", SaveConflictText::PicksPerSecond(saveData.rawPPS)}}).ShowOn(*lastPPS);
  kit::Words("UI_POPUP/CONFLICT_PRESTIGE", {{"NUM", std::to_string(saveData.prestigeLevel)}}).ShowOn(*lastPrestige);
  kit::Words("UI_POPUP/CONFLICT_ASCENSION", {{"NUM", std::to_string(saveData.ascensionLevel)}}).ShowOn(*lastAscension);
  std::string when = SaveConflictText::SaveTime(saveData.lastSaveTime, showTimeOfDay);
  if (when.empty()) when = Terms::Get("UI_POPUP/CONFLICT_NO_TIME");
  kit::Words("UI_POPUP/CONFLICT_LAST_SAVE", {{"NUM", when}}).ShowOn(*lastSaveTime);

  // A save can name a pickaxe that has no definition here; the picture and the name are then both
  // hidden instead of standing empty.
  const PickaxeData* definition = FEntityManager::Get<PickaxeData>(saveData.activePickaxeID);
  if (!definition) {
    lastPickaxeImage->Object().SetActive(false);
    pickaxe->Object().SetActive(false);
  } else {
    // A pickaxe whose level picture has no art shows its stand-in, as it does everywhere else.
    if (const auto record = saveData.pickaxeSaveDatas.find(definition->id); record != saveData.pickaxeSaveDatas.end()) {
      lastPickaxeImage->SetSprite(
          kit::PictureOf(PickaxeController::GetPickaxePictureForLevel(*definition, record->second.level, false)));
      lastPickaxeImage->SetColor(Color::White);
    } else {
      // The save has no record of its active pickaxe, so there is no level to choose a picture by.
      // The name below needs only the definition and still shows.
      lastPickaxeImage->Object().SetActive(false);
    }
    kit::Words(definition->NameKey()).ShowOn(*pickaxe);
  }
  ShowBiome(saveData);
}

// Draws the biome through the same button the biome map uses, built from this save's data and not
// from the running game's. Without a biome the holder and the name are hidden together, so no gap
// with a stray caption is left.
void UISaveInfoWidget::ShowBiome(const SaveData& saveData) {
  if (!transformToSpawnBiomeButton || !biomeName) return;
  const BiomeData* biome = saveData.ActiveBiome();
  transformToSpawnBiomeButton->SetActive(biome != nullptr);
  biomeName->Object().SetActive(biome != nullptr);
  if (!biome) return;
  UIBiomeButton& button = UIBiomeButton::CreateForSaveConflictDisplay(*transformToSpawnBiomeButton, *biome, saveData);
  RectOf(button.Object()).Fill();
  kit::Words(biome->NameKey()).ShowOn(*biomeName);
}

// The widget does not arm itself: it asks the screen, which first disarms the other widget and
// then calls Arm back on this one.
void UISaveInfoWidget::WhenTap() {
  if (!parentScreen) return;
  if (armed) {
    parentScreen->WhenSaveDataConfirmed(*this);
  } else {
    parentScreen->WhenSaveDataArmed(*this);
  }
}

void UISaveInfoWidget::Arm() {
  if (armed) return;
  armed = true;
  buttonImage->SetColor(GUIUtil::hexToColor(ResourceManager::skillGreenHex));
  ShowButtonTerm(buttonArmedTerm);
}

void UISaveInfoWidget::Disarm() {
  if (!armed) return;
  armed = false;
  buttonImage->SetColor(buttonRestingColor);
  ShowButtonTerm(buttonTerm);
}

// The screen.

void UISaveConflict::Wire(GameObject& widgetContainer, UILayoutRebuilder& containerLayout) {
  transformToSpawnSaveInfoWidgets = widgetContainer;
  widgetsLayout = containerLayout;
}

// Decided once for the pair, so that both cards write their times in the same form. The loop's
// order is the order on screen: the new save comes first and gets the cloud wording, though it is
// the second parameter, and the device's save follows.
void UISaveConflict::Setup(const SaveData& deviceSaveData, const SaveData& newSaveData) {
  const bool showTimeOfDay = SaveConflictText::ShowTimeOfDay(deviceSaveData.lastSaveTime, newSaveData.lastSaveTime);
  auto list = kit::Column(*transformToSpawnSaveInfoWidgets);
  for (const auto& [save, fromServer] : {std::pair{&newSaveData, true}, std::pair{&deviceSaveData, false}}) {
    UISaveInfoWidget& widget = BuildSaveInfoWidget(list);
    widget.Setup(*save, *this, fromServer, showTimeOfDay);
    uiSaveInfoWidgets.emplace_back(widget);
  }
  if (widgetsLayout) widgetsLayout->ForceRebuildTargetLayout();
}

// Keeps the rule that at most one widget is armed, which WhenPointerPressed relies on when it
// stops at the first armed one.
void UISaveConflict::WhenSaveDataArmed(UISaveInfoWidget& widget) {
  for (const auto& other : uiSaveInfoWidgets) {
    if (other && other.Get() != &widget) other->Disarm();
  }
  widget.Arm();
}

void UISaveConflict::WhenSaveDataConfirmed(UISaveInfoWidget& widget) {
  // The flag is set before the event is raised, so another confirmation, even one that arrives
  // while the listeners are still running, ends here and the pick is raised once.
  if (chosen) return;
  const UISaveInfoWidget* other = nullptr;
  for (const auto& entry : uiSaveInfoWidgets) {
    if (entry && entry.Get() != &widget) {
      other = entry.Get();
      break;
    }
  }
  // The event needs both saves. Without a second widget nothing is raised, and the flag stays
  // unset so that the screen remains usable.
  if (!other) return;
  chosen = true;
  // Comes before Remove, so listeners hear of the pick before the closing event that the screen's
  // destruction raises. In the other order a choice would look like a screen that closed without
  // one.
  OnSaveDataChose(widget.CurrentSaveData(), other->CurrentSaveData());
  Remove();
}

bool UISaveConflict::PressIsOnButton(const UISaveInfoWidget& widget) const {
  const GameObject& button = widget.ButtonTransform();
  // Every object under the pointer is tried, not just the topmost, and each is followed up through
  // its parents. A press on the button's caption hits the caption first; one step up finds the
  // button, and the press counts.
  for (const CanvasHit& hit : Pointers::HitTestAll(Input::PointerPosition())) {
    for (const GameObject* at = hit.object; at; at = at->Parent()) {
      if (at == &button) return true;
    }
  }
  return false;
}

void UISaveConflict::WhenPointerPressed() {
  for (const auto& widget : uiSaveInfoWidgets) {
    if (widget && widget->IsArmed()) {
      if (!PressIsOnButton(*widget)) widget->Disarm();
      break;
    }
  }
}

// Raises the closing event on every way out, including when the owner takes the screen away, so a
// listener can clean up in one place.
void UISaveConflict::OnDestroy() {
  UIScreen::OnDestroy();
  OnScreenClosed();
}

void RegisterSaveConflictScreen() {
  // Only the builder is handed over here; it is stored under the manager's prefab location
  // followed by the screen's name, so changing either changes the key.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + UISaveConflict::ScreenName, BuildSaveConflictScreen);
}
