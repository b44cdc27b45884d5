#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "ui/UIScreenManager.h"

class Image;
class Label;
class RectTransform;
class SaveData;
class UIBiomeButton;
class UISaveConflict;
class UILayoutRebuilder;

/// One save on the conflict screen: its figures and the button that picks it. The first tap arms the button (green,
/// asking for a second tap); the second confirms.
class UISaveInfoWidget : public Component {
 public:
  /// Fills in the figures of `saveData`, which must outlive the widget.
  void Setup(const SaveData& saveData, UISaveConflict& parentToSet, bool isFromServer, bool showTimeOfDay);
  /// The button was tapped: confirms when armed, else arms.
  void WhenTap();
  void Arm();
  void Disarm();

  bool IsArmed() const { return armed; }
  const SaveData& CurrentSaveData() const { return *currentSaveData; }
  /// The button's object; a press on it or below it counts as on the button.
  GameObject& ButtonTransform() const;

  /// The figures as the widget shows them.
  const Label& LastPPS() const { return *lastPPS; }
  const Label& BiomeName() const { return *biomeName; }
  /// The biome's map button, shown as a plain picture; none when the save names no biome that can be shown.
  const UIBiomeButton* BiomeButton() const;
  const Label& Pickaxe() const { return *pickaxe; }
  const Image& PickaxeImage() const { return *lastPickaxeImage; }

  /// Wires a widget built by `BuildSaveInfoWidget`.
  void Wire(Image& buttonImage, Label& buttonLabel, Image& pickaxeImage, Label& pickaxeName, Label& saveTime,
            Label& pps, Label& prestige, Label& ascension);
  /// Wires where the button of the biome the save was played in goes, and that biome's name.
  void WireBiome(GameObject& buttonHolder, Label& name);

 private:
  void ShowButtonTerm(const std::string& term);
  void ShowBiome(const SaveData& saveData);

  const SaveData* currentSaveData = nullptr;
  Ref<UISaveConflict> parentScreen;
  std::string buttonTerm;
  std::string buttonArmedTerm;
  Color buttonRestingColor;
  bool armed = false;

  Ref<Image> buttonImage;
  Ref<Label> buttonLoc;
  Ref<Image> lastPickaxeImage;
  Ref<GameObject> transformToSpawnBiomeButton;
  Ref<Label> biomeName;
  Ref<Label> pickaxe;
  Ref<Label> lastSaveTime;
  Ref<Label> lastPPS;
  Ref<Label> lastPrestige;
  Ref<Label> lastAscension;
};

/// The screen that asks which of two saves to keep: the other save (the cloud's, or one from elsewhere) on top, this
/// phone's below. It stands above everything else, tutorials included, since a reinstall meets both at once, and the
/// back key leaves it open: only a choice or its owner takes it away.
class UISaveConflict : public UIScreen {
 public:
  /// The screen's name, under which its template is registered.
  static inline const std::string ScreenName = "UISaveConflict";
  /// Saves made closer together than this show their time of day as well as their date.
  static constexpr int64_t TIME_OF_DAY_WINDOW_SECONDS = 129600;
  /// The sorting order of its canvas: above the tutorials' and the popups' layers.
  static constexpr int CANVAS_LAYER = 100;

  /// Raised once, on confirmation, with the picked save and the other one.
  Event<const SaveData&, const SaveData&> OnSaveDataChose;
  /// Raised when the screen goes, chosen or not.
  Event<> OnScreenClosed;

  /// Shows the two saves, which must outlive the screen.
  void Setup(const SaveData& deviceSaveData, const SaveData& newSaveData);

  void WhenSaveDataArmed(UISaveInfoWidget& widget);
  void WhenSaveDataConfirmed(UISaveInfoWidget& widget);
  /// The pointer is over the widget's button or a part of it.
  bool PressIsOnButton(const UISaveInfoWidget& widget) const;
  /// A press anywhere: one away from the armed widget's button disarms it. The press comes before the button's click,
  /// so a press on the armed button keeps it armed for the click to confirm.
  void WhenPointerPressed();

  /// Nothing in the game calls it yet.
  const std::vector<Ref<UISaveInfoWidget>>& Widgets() const { return uiSaveInfoWidgets; }
  void OnBack() override {}

  /// Wires a screen built by its template.
  void Wire(GameObject& widgetContainer, UILayoutRebuilder& containerLayout);

 protected:
  void OnDestroy() override;

 private:
  Ref<GameObject> transformToSpawnSaveInfoWidgets;
  /// Lays the container out as soon as its widgets are in, so that they are placed before the first frame draws.
  Ref<UILayoutRebuilder> widgetsLayout;
  std::vector<Ref<UISaveInfoWidget>> uiSaveInfoWidgets;
  bool chosen = false;
};

/// The texts the conflict screen shows for a save's figures.
namespace SaveConflictText {
/// Picks per second in the game's compact style for rates: "0.5", "5.4", "573", "1.2 K".
std::string PicksPerSecond(double rawPPS);
/// A save's time in the device's time zone: "MM/dd/yyyy", with " HH:mm" when `showTimeOfDay`. None for 0.
std::string SaveTime(int64_t unixTime, bool showTimeOfDay);
/// Saves so close in time that their dates alone would not tell them apart.
bool ShowTimeOfDay(int64_t first, int64_t second);
}  // namespace SaveConflictText

/// Registers the conflict screen's template.
void RegisterSaveConflictScreen();
