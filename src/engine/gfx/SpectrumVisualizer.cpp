#include "engine/gfx/SpectrumVisualizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Chance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace {

/// How far the last bar leaps, as a share of the first one's leap.
constexpr float LAST_REACH = 0.45f;
/// A beat throws a bar to between this share of its reach and all of it.
constexpr float LEAST_LEAP = 0.55f;
/// Between beats the bars keep flickering up to this share of their reach, as quiet music would.
constexpr float HUM = 0.2f;
/// How quickly a bar sinks back: its height falls to 1/e of itself in 1 / SINK seconds.
constexpr float SINK = 3;

}  // namespace

void SpectrumVisualizer::SetClip(std::shared_ptr<const AudioClip> clip) {
  source.SetClip(std::move(clip));
  if (IsActiveAndEnabled() && source.Clip()) source.Play();
}

void SpectrumVisualizer::SetBarCount(int count) { levels.assign(std::max(count, 0), 0.0f); }

void SpectrumVisualizer::SetColors(Color first, Color last) {
  firstColor = first;
  lastColor = last;
}

float SpectrumVisualizer::Reach(int index) const {
  const int last = BarCount() - 1;
  return last > 0 ? 1 - (1 - LAST_REACH) * static_cast<float>(index) / static_cast<float>(last) : 1;
}

void SpectrumVisualizer::Beat() {
  Dice& dice = Chance::Cosmetic();
  for (int index = 0; index < BarCount(); ++index) {
    levels[index] = std::max(levels[index], Reach(index) * dice.Range(LEAST_LEAP, 1.0f));
  }
}

void SpectrumVisualizer::OnEnable() {
  RendererComponent::OnEnable();
  untilBeat = 0;
  source.SetLoop(true);
  if (source.Clip()) source.Play();
}

void SpectrumVisualizer::OnDisable() {
  RendererComponent::OnDisable();
  source.Stop();
  std::fill(levels.begin(), levels.end(), 0.0f);
}

void SpectrumVisualizer::Update() {
  const double delta = Time::UnscaledDeltaTime();
  if (beatsPerSecond > 0) {
    untilBeat -= delta;
    if (untilBeat <= 0) {
      Beat();
      // A long frame gives one beat, not a burst of them.
      untilBeat = std::max(untilBeat + 1.0 / beatsPerSecond, 0.0);
    }
  }
  Dice& dice = Chance::Cosmetic();
  const float sink = std::exp(-SINK * static_cast<float>(delta));
  for (int index = 0; index < BarCount(); ++index) {
    levels[index] = std::max(levels[index] * sink, Reach(index) * dice.Range(0.0f, HUM));
  }
}

void SpectrumVisualizer::Collect(DrawList& list, const Camera&) const {
  const Transform& transform = GetTransform();
  const Vec2 scale(transform.LossyScale());
  const float turn = transform.EulerAngles().z;
  const int last = std::max(BarCount() - 1, 1);
  for (int index = 0; index < BarCount(); ++index) {
    const float along = static_cast<float>(index) * (barSize.x + gap) + barSize.x / 2;
    const float blend = static_cast<float>(index) / static_cast<float>(last);
    list.sprites.push_back({.position = transform.TransformPoint(Vec3(along, 0, 0)),
                            .size = Vec2(barSize.x, barSize.y * levels[index]) * scale,
                            .pivot = Vec2(0.5f, 0),
                            .rotation = turn,
                            .tint = firstColor + (lastColor - firstColor) * blend,
                            .layer = Object().Layer(),
                            .order = SortingOrder()});
  }
}
