#pragma once

#include <optional>
#include <string_view>

/// The standard easing curves. Each maps 0 to 0 and 1 to 1; some overshoot on the way.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Where the curve stands at `t`, which is clamped to 0..1.
float Evaluate(Ease ease, float t);
/// "OutElastic" or "outElastic"; none for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
