#include "ui/legacy/GUI_pointsHUD.h"

#include <algorithm>
#include <array>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Gui.h"
#include "engine/core/Chance.h"
#include "engine/scene/Time.h"
#include "engine/text/TextLayout.h"
#include "mining/wall/Damage.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "ui/GUIextensions.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// The wheel of the rainbow pickaxe's labels: red, orange, yellow, green, blue, indigo, violet.
const std::array<Color, 7> RAINBOW_WHEEL{
    Color(1, 0, 0, 1),
    Color(1, 127 / 255.0f, 0, 1),
    Color(1, 1, 0, 1),
    Color(0, 1, 0, 1),
    Color(0, 0, 1, 1),
    Color(75 / 255.0f, 0, 130 / 255.0f, 1),
    Color(148 / 255.0f, 0, 211 / 255.0f, 1),
};

/// The festive tree pickaxe's labels while its power runs: red and green by turns.
const std::array<Color, 2> XMAS_WHEEL{Color(1, 0, 0, 1), Color(0, 1, 0, 1)};

/// The three looks keep these proportions to the theme's largest text, on a 640-wide screen.
constexpr float NORMAL_SIZE = 1, TRUE_SWING_SIZE = 1.2f, CRITICAL_SIZE = 44 / 30.0f;
/// Room around a label's text for its outline.
constexpr float OUTLINE_ROOM = 8;
/// Labels on screen at once. A power that breaks blocks as fast as frames come would otherwise pile them into one
/// unreadable cluster; past this the oldest makes room.
constexpr size_t MOST_LABELS = 8;
/// How far a label rises, as a share of the screen's height, where the wall leaves it room.
constexpr float RISE_SHARE = 0.2f;
/// What a label keeps off a panel, as a share of the screen's shorter side.
constexpr float PANEL_MARGIN_SHARE = 0.01f;
/// Room kept between two labels' ways, so that two figures side by side never read as one.
constexpr float LABEL_GAP = 6;
/// Spots of the spawn area tried for one with a clear way up that lies over no other label.
constexpr int SPAWN_TRIES = 12;

TextStyle LabelLook(Tone tone, float share) {
  TextStyle style = Theme::OnWorld(TextRole::Hero, tone);
  style.align = TextAlign::Center;
  style.anchor = TextAnchor::Middle;
  style.wrap = false;
  style.rich = false;
  style.size = std::max(Theme::SmallestText, static_cast<float>(static_cast<int>(style.size * share)));
  return style;
}

}  // namespace

void GUI_pointsHUD::Awake() {
  Instance = *this;
  const Vec2 screen = Canvases::ScreenSize();
  SPAWN_RANGE_X_MIN = 0.1f * screen.x;
  SPAWN_RANGE_X_MAX = 0.9f * screen.x;
  SPAWN_RANGE_Y_MIN = 0.3f * screen.y;
  SPAWN_RANGE_Y_MAX = 0.7f * screen.y;
  playArea = {0, 0, screen.x, screen.y};
  UpdateFonts();
}

void GUI_pointsHUD::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void GUI_pointsHUD::SetupDimensions(const Rect& area) {
  playArea = area;
  // A lower render resolution draws the world coarser but keeps the window's pixels, so the area holds at each.
  const bool landscape = GUIextensions::IsLandscape();
  const float low = landscape ? 0.2f : 0.3f, high = landscape ? 0.8f : 0.7f;
  SPAWN_RANGE_X_MIN = area.x + 0.1f * area.width;
  SPAWN_RANGE_X_MAX = area.x + area.width - 0.1f * area.width;
  SPAWN_RANGE_Y_MIN = low * area.height;
  SPAWN_RANGE_Y_MAX = high * area.height;
  UpdateFonts();
}

void GUI_pointsHUD::UpdateFonts() {
  // Sized by the screen's short side, as the canvases are, so that a label keeps its size in pixels when the game
  // turns: sideways the play area is as wide as it is upright, and a label sized by its height read at half the size.
  const Vec2 screen = Canvases::ScreenSize();
  const float scale = std::min(screen.x, screen.y) / 640;
  normalStyle = LabelLook(Tone::Text, NORMAL_SIZE * scale);
  normalStyle.color = DefaultColor;
  trueSwingStyle = LabelLook(Tone::Picks, TRUE_SWING_SIZE * scale);
  criticalStyle = LabelLook(Tone::Warning, CRITICAL_SIZE * scale);
  stylesBuilt = true;
  // The labels' outlined figures go into the glyph atlas now, while nothing moves, rather than in the frame that
  // first shows each size: a swing's first label, or the picks of a return.
  for (const TextStyle* style : {&normalStyle, &trueSwingStyle, &criticalStyle}) {
    LayoutText("+0123456789,", *style, Vec2(Unbounded));
  }
}

void GUI_pointsHUD::SetColor(Color colorToSet) {
  if (Instance) Instance->DefaultColor = colorToSet;
}

void GUI_pointsHUD::ResetColor() {
  if (Instance) Instance->DefaultColor = Color::White;
}

Color GUI_pointsHUD::rainbowColorCycle() {
  if (rainbowColorTracker >= RAINBOW_WHEEL.size()) rainbowColorTracker = 0;
  return RAINBOW_WHEEL.at(rainbowColorTracker++);
}

Color GUI_pointsHUD::xmasColorCycle() {
  if (xmasColorTracker >= XMAS_WHEEL.size()) xmasColorTracker = 0;
  return XMAS_WHEEL.at(xmasColorTracker++);
}

Color GUI_pointsHUD::NormalColor() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  const PickaxeControllerData* pickaxes = PickaxeControllerData::Instance();
  if (!active || !pickaxes) return DefaultColor;
  if (active == pickaxes->rainBowPickaxe.Get()) return rainbowColorCycle();
  if (active == pickaxes->xmasTreePickaxe.Get() && PickaxePowerController::IsActive()) return xmasColorCycle();
  return DefaultColor;
}

const TextStyle& GUI_pointsHUD::StyleOf(LabelStyle style) const {
  switch (style) {
    case LabelStyle::TrueSwing:
      return trueSwingStyle;
    case LabelStyle::Critical:
      return criticalStyle;
    case LabelStyle::Normal:
      break;
  }
  return normalStyle;
}

const kit::PanelsToKeepOff& GUI_pointsHUD::Panels() {
  if (panelsFrame != Time::FrameCount()) {
    panels = kit::PanelsToKeepOff(kit::PanelsInSight());
    panelsFrame = Time::FrameCount();
  }
  return panels;
}

void GUI_pointsHUD::displayPickPlus(const std::string& pickString, bool trueSwing, bool crit,
                                    std::optional<Vec2> p_overridePosition, float p_tweenTime) {
  Show(pickString, trueSwing, crit, p_overridePosition, p_tweenTime, std::nullopt);
}

void GUI_pointsHUD::displayPicksGained(double picks, const std::string& pickString, bool trueSwing, bool crit) {
  Show(pickString, trueSwing, crit, std::nullopt, 1, picks);
}

void GUI_pointsHUD::Show(const std::string& pickString, bool trueSwing, bool crit,
                         std::optional<Vec2> p_overridePosition, float p_tweenTime, std::optional<double> picks) {
  if (!stylesBuilt || pickString.empty() || pickString == "0") return;
  std::string text = pickString;
  if (!p_overridePosition) text = "+" + text;
  // One shared colour: labels already rising take the new one too.
  normalStyle.color = NormalColor();
  const LabelStyle style = crit ? LabelStyle::Critical : trueSwing ? LabelStyle::TrueSwing : LabelStyle::Normal;
  // Its way is worked out from the space the label takes, y up as the canvases count, within the play area.
  const Vec2 screen = Canvases::ScreenSize();
  const Vec2 size = Gui::MeasureText(text, StyleOf(style)) + Vec2(OUTLINE_ROOM);
  const float rise = RISE_SHARE * screen.y, margin = PANEL_MARGIN_SHARE * std::min(screen.x, screen.y);
  const Rect room{playArea.x, screen.y - playArea.y - playArea.height, playArea.width, playArea.height};
  // Every label keeps whole inside the room, however wide its words: its centre stays in the spawn area where the
  // label fits there, and at least half its width from the room's sides.
  const auto keepInside = [&](float centreX) {
    const float half = size.x / 2, left = room.x + half, right = room.x + room.width - half;
    if (left > right) return room.x + room.width / 2;
    const float low = std::max(SPAWN_RANGE_X_MIN, left), high = std::min(SPAWN_RANGE_X_MAX, right);
    return low <= high ? std::clamp(centreX, low, high) : std::clamp(centreX, left, right);
  };
  const auto way = [&](Vec2 centre) {
    const Rect box{centre.x - size.x / 2, screen.y - centre.y - size.y / 2, size.x, size.y};
    return kit::RiseClear(box, rise, room, margin, Panels());
  };
  // The band each label on screen still rises through (window pixels from the top left), from where it stands now
  // to where it stops: labels rise by different heights in the same time, so a new one keeps off the whole way of
  // every other, and its own way off theirs.
  std::vector<Rect> shown;
  for (const pointHUD& label : HUD_list) {
    if (label.TweenRect->alpha <= 0) continue;
    const Vec2 at = label.TweenRect->rect.Center();
    const Vec2 own = Gui::MeasureText(label.text, StyleOf(label.style)) + Vec2(OUTLINE_ROOM);
    const float top = std::min(at.y, label.endY) - own.y / 2;
    shown.push_back({at.x - own.x / 2, top, own.x, at.y + own.y / 2 - top});
  }
  // The way of a label that starts at `centre` and rises by `up`.
  const auto wayFrom = [&](Vec2 centre, float up) {
    return Rect{centre.x - size.x / 2 - LABEL_GAP, centre.y - up - size.y / 2 - LABEL_GAP, size.x + 2 * LABEL_GAP,
                size.y + up + 2 * LABEL_GAP};
  };
  // How much of the ways of the labels on screen the way `box` would cross.
  const auto overlap = [&](const Rect& box) {
    float area = 0;
    for (const Rect& other : shown) {
      const Rect common = box.Intersection(other);
      if (!common.IsEmpty()) area += common.width * common.height;
    }
    return area;
  };
  std::optional<kit::Rising> chosen;
  float x = 0;
  // How much of the others' ways the chosen one crosses.
  float chosenOverlap = 0;
  if (p_overridePosition) {
    // Its own spot, or where a label still rising there would lie under it, the nearest one aside along its line
    // that lies over less of them.
    for (const float step : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f}) {
      const float along = keepInside(p_overridePosition->x + step * size.x);
      const std::optional<kit::Rising> found = way({along, p_overridePosition->y});
      if (!found) continue;
      const float over = overlap(wayFrom({along, screen.y - found->start.Center().y}, found->rise));
      if (!chosen || over < chosenOverlap) {
        chosen = found;
        x = along;
        chosenOverlap = over;
      }
      if (over == 0) break;
    }
  } else {
    // Spots of the spawn area in turn, for one whose way is clear as it stands and that lies over no label on
    // screen; else the one that lies over the least of them, a clear way as it stands first.
    Dice& dice = Chance::Cosmetic();
    bool chosenAsItStands = false;
    for (int tries = 0; tries < SPAWN_TRIES; ++tries) {
      const Vec2 spot(keepInside(dice.Range(SPAWN_RANGE_X_MIN, SPAWN_RANGE_X_MAX)),
                      dice.Range(SPAWN_RANGE_Y_MIN, SPAWN_RANGE_Y_MAX));
      const std::optional<kit::Rising> found = way(spot);
      if (!found) continue;
      const bool asItStands = found->rise >= rise && std::abs(found->start.Center().y - (screen.y - spot.y)) < 0.5f;
      const float over = overlap(wayFrom({spot.x, screen.y - found->start.Center().y}, found->rise));
      if (!chosen || over < chosenOverlap || (over == chosenOverlap && asItStands && !chosenAsItStands)) {
        chosen = found;
        x = spot.x;
        chosenOverlap = over;
        chosenAsItStands = asItStands;
      }
      if (asItStands && over == 0) break;
    }
  }
  if (!chosen) return;
  // No spot left where the label would rise clear of the others, not even without the room kept between them: picks
  // join a label of the same look still on its way up, the newest, whose figure adds them up, rather than touch it.
  const Vec2 start(x, screen.y - chosen->start.Center().y);
  const Rect bare{start.x - size.x / 2, start.y - chosen->rise - size.y / 2, size.x, size.y + chosen->rise};
  if (picks && chosenOverlap > 0 && overlap(bare) > 0) {
    // A figure that gains a digit grows wider: the label joined is one whose wider figure still keeps off the ways
    // of the others, and where none can, the tap's picks go to the counter alone rather than draw one over another.
    for (auto label = HUD_list.rbegin(); label != HUD_list.rend(); ++label) {
      const bool rising = label->TweenRect->alpha > 0 && label->TweenRect->rect.Center().y > label->endY + 0.5f;
      if (!label->picks || label->style != style || !rising) continue;
      std::string joined = "+" + Damage::FormatPicks(*label->picks + *picks);
      const Vec2 at = label->TweenRect->rect.Center();
      const Vec2 own = Gui::MeasureText(joined, StyleOf(style)) + Vec2(OUTLINE_ROOM);
      const float top = std::min(at.y, label->endY) - own.y / 2;
      const Rect widened{at.x - own.x / 2, top, own.x, at.y + own.y / 2 - top};
      const bool clear = std::none_of(HUD_list.begin(), HUD_list.end(), [&](const pointHUD& other) {
        if (&other == &*label || other.TweenRect->alpha <= 0) return false;
        const Vec2 centre = other.TweenRect->rect.Center();
        const Vec2 size = Gui::MeasureText(other.text, StyleOf(other.style)) + Vec2(OUTLINE_ROOM);
        const float from = std::min(centre.y, other.endY) - size.y / 2;
        return !widened.Intersection({centre.x - size.x / 2, from, size.x, centre.y + size.y / 2 - from}).IsEmpty();
      });
      if (!clear) continue;
      *label->picks += *picks;
      label->text = std::move(joined);
      return;
    }
    return;
  }
  const Vec2 at(x, screen.y - chosen->start.Center().y);
  auto rect = std::make_unique<TweenRect>(Rect{at.x, at.y, 1, 1}, 1.0f);
  rect->MoveTo({at.x, at.y - chosen->rise}, p_tweenTime);
  rect->AlphaTo(0, 0.25 * p_tweenTime).Delay(0.5 * p_tweenTime);
  if (HUD_list.size() >= MOST_LABELS) HUD_list.erase(HUD_list.begin(), HUD_list.end() - (MOST_LABELS - 1));
  HUD_list.push_back({std::move(rect), std::move(text), style, at.y - chosen->rise, picks});
}

void GUI_pointsHUD::OnGUI() {
  Gui::SetDepth(static_cast<int>(mainGUI::GUIdepths::underLayer));
  for (const pointHUD& label : HUD_list) {
    if (label.TweenRect->alpha == 0) continue;
    const TextStyle& style = StyleOf(label.style);
    const Vec2 size = Gui::MeasureText(label.text, style) + Vec2(OUTLINE_ROOM);
    const Vec2 centre = label.TweenRect->rect.Center();
    Gui::Label({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, label.text, style,
               label.TweenRect->alpha);
  }
  std::erase_if(HUD_list, [](const pointHUD& label) { return label.TweenRect->alpha == 0; });
}
