#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "ui/kit/Room.h"
#include "ui/legacy/TweenRect.h"

/// The floating labels of picks gained by taps and swings, of income and of ability messages: each appears in the play
/// area, rises a fifth of the screen and fades out. They keep to the wall's own room: none starts on a card, a bar or a
/// button, and none rises into one (it starts lower, or rises only as far as the room goes). Nor does one start over
/// another still on screen: a label takes a free spot of the spawn area, and one given a spot moves aside along its
/// line where another rises there. On a wall too crowded for that, a tap's or a swing's picks join a label of the same
/// look still rising, whose figure adds them up; only other labels then meet. They lie under every
/// other legacy layer and every canvas besides. One a scene, on "GUI".
class GUI_pointsHUD : public Component {
 public:
  /// Which of the three looks a label wears.
  enum class LabelStyle { Normal, TrueSwing, Critical };

  struct pointHUD {
    std::unique_ptr<TweenRect> TweenRect;
    std::string text;
    LabelStyle style = LabelStyle::Normal;
    /// The height its centre rises to, in window pixels from the top.
    float endY = 0;
    /// The picks a tap's or a swing's label counts, which a later one of the same look may add to.
    std::optional<double> picks;
  };

  static inline Ref<GUI_pointsHUD> Instance;

  /// The colour of normal labels; abilities tint them while they run.
  Color DefaultColor = Color::White;

  /// Shows one label. Without a position the text gets a "+" and a random spot of the spawn area; with one, it shows
  /// as given at that spot (its x kept inside the spawn area). Either way the whole label lies inside the play area.
  /// Null, empty and "0" texts show nothing.
  void displayPickPlus(const std::string& pickString, bool trueSwing, bool crit,
                       std::optional<Vec2> p_overridePosition = std::nullopt, float p_tweenTime = 1);
  /// Shows the picks of a tap or a swing, as `displayPickPlus` does at a random spot. Where the wall has no free spot
  /// left, they are added to a label of the same look still rising, whose figure counts them too, rather than drawn
  /// against it.
  void displayPicksGained(double picks, const std::string& pickString, bool trueSwing, bool crit);
  /// Lays the spawn area and the label sizes out over `displayArea`.
  void SetupDimensions(const Rect& displayArea);
  /// Sizes the three looks for the screen as it is now, the same both ways up.
  void UpdateFonts();

  static void SetColor(Color colorToSet);
  static void ResetColor();

  /// The next colour of the rainbow pickaxe's wheel.
  Color rainbowColorCycle();
  /// The next colour of the festive tree pickaxe's wheel.
  Color xmasColorCycle();

  /// Nothing in the game calls it yet.
  const std::vector<pointHUD>& Labels() const { return HUD_list; }
  const TextStyle& StyleOf(LabelStyle style) const;
  float SPAWN_RANGE_X_MIN = 0, SPAWN_RANGE_X_MAX = 0, SPAWN_RANGE_Y_MIN = 0, SPAWN_RANGE_Y_MAX = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnGUI() override;

 private:
  Color NormalColor();
  void Show(const std::string& pickString, bool trueSwing, bool crit, std::optional<Vec2> position, float tweenTime,
            std::optional<double> picks);
  /// What is drawn over the wall now, in window pixels from the bottom left: read once a frame at most.
  const kit::PanelsToKeepOff& Panels();

  std::vector<pointHUD> HUD_list;
  TextStyle normalStyle, trueSwingStyle, criticalStyle;
  bool stylesBuilt = false;
  /// The play area, in window pixels from the top left.
  Rect playArea;
  kit::PanelsToKeepOff panels;
  long panelsFrame = -1;
  size_t rainbowColorTracker = 0, xmasColorTracker = 0;
};
