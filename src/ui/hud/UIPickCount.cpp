#include "ui/hud/UIPickCount.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Reward.h"

namespace {

/// A gain counts up when it is more than this many seconds of income, or this share of the balance: a tap or the
/// income of a frame shows at once, a reward counts.
constexpr double JUMP_SECONDS_OF_INCOME = 3, JUMP_SHARE_OF_BALANCE = 0.02, SMALLEST_JUMP = 50;

/// Texts this long or longer give way to the suffixed form: 10^15 picks and up.
constexpr size_t LONGEST_GROUPED = 19;

/// Cut to a whole number, as every count is, so that the balance never reads as more than is held beside a price it
/// cannot pay; with commas between groups of three digits.
std::string Grouped(double value) {
  const double whole = std::fabs(std::trunc(value));
  // The counter writes its balance every frame, and the general formatter cost a tenth of an idle frame: a whole
  // number that fits an integer is written as one.
  std::string digits;
  if (whole < 1e18) {
    std::array<char, 24> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ToLong(whole)).ptr;
    digits.assign(buffer.data(), end);
  } else {
    digits = fmt::format("{:.0f}", whole);
  }
  std::string text = value < 0 && digits != "0" ? "-" : "";
  for (size_t index = 0; index < digits.size(); ++index) {
    if (index > 0 && (digits.size() - index) % 3 == 0) text += ',';
    text += digits[index];
  }
  return text;
}

}  // namespace

std::string UIPickCount::CreatePicksString(double picks) {
  std::string text = std::isfinite(picks) ? Grouped(picks) : GUIUtil::SuffixifyDouble(picks);
  if (text.size() > LONGEST_GROUPED) text = GUIUtil::SuffixifyDoubleWithComma(picks);
  return GUIUtil::Counted(text, "pick", "picks");
}

std::string UIPickCount::CreateShortPicksString(double picks) {
  return GUIUtil::Counted(GUIUtil::Price(picks), "pick", "picks");
}

UIPickCount::PPSState UIPickCount::WantedState() {
  if (PPSMulitplierEnabled) return PPSState::Highlight;
  if (PPSTextPulse) return PPSState::Pulse;
  if (PPSRedPulse) return PPSState::Subtract;
  if (PPSGreenPulse) return PPSState::Add;
  return PPSState::Normal;
}

void UIPickCount::Start() {
  if (picksText) {
    picksCounter = picksText->Object().GetOrAddComponent<kit::Counter>();
    picksCounter->name = kit::Counter::Picks;
  }
  StartRoutine(MeasureNextFrame());
}

double UIPickCount::ShownPicks(double picks, double pps) {
  if (!picksCounter) return picks;
  const double jump = std::max({pps * JUMP_SECONDS_OF_INCOME, std::fabs(picks) * JUMP_SHARE_OF_BALANCE, SMALLEST_JUMP});
  return picksCounter->Follow(picks, jump);
}

Routine UIPickCount::MeasureNextFrame() {
  co_await Wait::NextFrame();
  ppsNormalSize = RectOf(ppsText->Object()).SizeDelta();
  ppsBigSize = Vec2(ppsNormalSize.x, ppsNormalSize.y * 1.3f);
  picksNormalSize = RectOf(picksText->Object()).SizeDelta();
  picksSmallSize = Vec2(picksNormalSize.x, picksNormalSize.y * 1.4f);
  init = true;
}

void UIPickCount::Update() {
  if (!init || !GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  Show(*picksText, CreatePicksString(ShownPicks(game.currentPicks(), game.picksPS)), picksFitted);
  if (const PPSState wanted = WantedState(); wanted != m_ppsState) Apply(wanted);
  Show(*ppsText, game.picksPStext, ppsFitted);
}

void UIPickCount::Show(Label& label, const std::string& text, Fitted& fitted) {
  label.SetText(text);
  // The box changes too when the screen turns and the counter moves to a line of another width.
  const float width = RectOf(label.Object()).Size().x;
  if (text.size() == fitted.digits && std::abs(width - fitted.width) < 0.5f) return;
  TextStyle style = label.Style();
  style.autoSize = true;
  label.SetStyle(style);
  style.size = label.Laid().size;
  style.autoSize = false;
  label.SetStyle(style);
  fitted = {text.size(), width};
}

void UIPickCount::Apply(PPSState state) {
  m_ppsState = state;
  const auto recolour = [](Label& label, Color color) {
    TextStyle style = label.Style();
    style.color = color;
    label.SetStyle(style);
  };
  RectTransform& pps = RectOf(ppsText->Object());
  RectTransform& picks = RectOf(picksText->Object());
  // A look sets only what it names; the rest stays as the previous look left it until Normal restores all four.
  switch (state) {
    case PPSState::Normal:
      pps.SetSizeDelta(ppsNormalSize);
      recolour(*ppsText, ppsNormalColor);
      recolour(*picksText, picksNormalColor);
      picks.SetSizeDelta(picksNormalSize);
      break;
    case PPSState::Pulse:
    case PPSState::Highlight:
      pps.SetSizeDelta(ppsBigSize);
      recolour(*ppsText, ppsBigColor);
      break;
    case PPSState::Subtract:
      picks.SetSizeDelta(picksSmallSize);
      recolour(*picksText, picksSpendColor);
      break;
    case PPSState::Add:
      pps.SetSizeDelta(ppsBigSize);
      recolour(*picksText, picksGainColor);
      break;
  }
}
