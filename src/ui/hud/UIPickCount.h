#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class Label;
class RectTransform;
namespace kit {
class Counter;
}

/// The picks counter at the top of the main view and the PPS line under it, polled from the game every frame. The
/// PPS line grows and takes its big colour while a PPS boost runs; the counter flashes red while picks are spent and
/// green while a gift of picks pays out.
class UIPickCount : public Component {
 public:
  enum class PPSState : int32_t { Normal = 0, Pulse = 1, Highlight = 2, Subtract = 3, Add = 4 };

  /// Set by whatever runs a PPS multiplier (the boost ability, the pickaxe power, a stat boost) while it runs.
  static inline bool PPSMulitplierEnabled = false;
  /// Asks for the pulse look; nothing sets it so far.
  static inline bool PPSTextPulse = false;
  /// Set briefly while picks are spent.
  static inline bool PPSRedPulse = false;
  /// Set briefly while a gift of picks pays out.
  static inline bool PPSGreenPulse = false;

  Ref<Label> picksText;
  Ref<Label> ppsText;
  Color ppsNormalColor;
  Color ppsBigColor;
  /// The counter's colour at rest, while picks are spent, and while picks are given.
  Color picksNormalColor;
  Color picksSpendColor;
  Color picksGainColor;

  /// The whole balance, cut, with its digits grouped, then " picks"; from 10^15 on, a suffixed form.
  static std::string CreatePicksString(double picks);
  /// A price in picks as every price reads (`GUIUtil::Price`), then " picks": "250 picks", "561 K picks".
  static std::string CreateShortPicksString(double picks);
  /// The look that the flags ask for; the first set flag of multiplier, pulse, red, green wins.
  static PPSState WantedState();

  PPSState State() const { return m_ppsState; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine MeasureNextFrame();
  /// The balance as the counter shows it: a reward counts up to it, everything else shows at once.
  double ShownPicks(double picks, double pps);
  void Apply(PPSState state);
  /// The length of text and the width of box that a counter's font was last fitted to.
  struct Fitted {
    size_t digits = 0;
    float width = 0;
  };
  /// Fits the font to the text only when its length or its box changed, so the counter does not jitter while digits
  /// run.
  static void Show(Label& label, const std::string& text, Fitted& fitted);

  Vec2 ppsNormalSize{0};
  Vec2 ppsBigSize{0};
  Vec2 picksNormalSize{0};
  Vec2 picksSmallSize{0};
  Ref<kit::Counter> picksCounter;
  bool init = false;
  Fitted picksFitted;
  Fitted ppsFitted;
  PPSState m_ppsState = PPSState::Normal;
};
