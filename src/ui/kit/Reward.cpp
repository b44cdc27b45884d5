#include "ui/kit/Reward.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "presentation/audio/AudioManager.h"
#include "ui/kit/Parts.h"

namespace kit {

namespace {

/// Seconds a piece takes to reach its counter, and between two pieces.
constexpr double FLIGHT_SECONDS = 0.75, PIECE_SPACING = 0.06;
/// Over every screen and popup, and over a chest's opening, so that a reward leaving a popup is seen the whole way,
/// and the rewards of one chest still fly while the next one opens; under a popup that comes up after they left.
constexpr int FLIGHT_CANVAS_ORDER = 1150;
/// The side of a flying piece, in window pixels at the reference height.
constexpr float PIECE_SIDE = 44;
constexpr double BUMP_SECONDS = 0.12;
constexpr float BUMP_SCALE = 1.18f;

std::vector<RewardLayer*>& LiveLayers() {
  static std::vector<RewardLayer*> layers;
  return layers;
}

std::vector<Counter*>& LiveCounters() {
  static std::vector<Counter*> counters;
  return counters;
}

Ref<GameObject>& FlightCanvas() {
  static Ref<GameObject> canvas;
  return canvas;
}

GameObject& FlightLayer() {
  Ref<GameObject>& canvas = FlightCanvas();
  if (!canvas) {
    GameObject& made = GameObject::Create("RewardFlights");
    made.AddComponent<Canvas>().SetSortingOrder(FLIGHT_CANVAS_ORDER);
    made.AddComponent<RewardLayer>().order = FLIGHT_CANVAS_ORDER;
    canvas = made;
  }
  return *canvas;
}

/// A point of the screen in the flight canvas's units: window pixels from its bottom left, where its pieces are
/// anchored. Screen canvases stand in window pixels, so a world point of any of them is one of these.
Vec2 OnLayer(Vec3 world) { return Vec2(world.x, world.y); }

Vec3 WorldCentre(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

double CountUp::Follow(double value, double dt, double jump) {
  if (!started) {
    Reset(value);
    return shown;
  }
  if (held > 0) {
    held -= dt;
    // A fall while held (a price paid meanwhile) still shows at once.
    if (value < shown) shown = value;
    if (held > 0) return shown;
    held = 0;
  }
  if (value <= shown) {
    counting = false;
    shown = value;
    return shown;
  }
  if (!counting) {
    if (value - shown <= jump) {
      shown = value;
      return shown;
    }
    counting = true;
    from = shown;
    elapsed = 0;
  }
  elapsed += dt;
  const double t = std::clamp(elapsed / Seconds, 0.0, 1.0);
  // Income that keeps coming while it counts is counted along with the rest.
  shown = from + (value - from) * static_cast<double>(Evaluate(Ease::OutCubic, static_cast<float>(t)));
  if (t >= 1) {
    counting = false;
    shown = value;
  }
  return shown;
}

void CountUp::Hold(double seconds) { held = std::max(held, seconds); }

void CountUp::Reset(double value) {
  shown = value;
  counting = false;
  held = 0;
  started = true;
}

Counter* Counter::Find(std::string_view name) {
  for (Counter* counter : LiveCounters()) {
    if (counter->name == name && counter->Object().ActiveInHierarchy()) return counter;
  }
  return nullptr;
}

double Counter::Follow(double value, double jump) { return count.Follow(value, Time::UnscaledDeltaTime(), jump); }

void Counter::Expect(double seconds) { count.Hold(seconds); }

void Counter::Bump() {
  auto& transform = Object().GetTransform();
  Tweens::CancelAll(*this, true);
  transform.SetLocalScale(Vec3(1));
  Tweens::Value<Vec3>(
      *this, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(BUMP_SCALE), BUMP_SECONDS)
      .PingPong(1)
      .Ease(Ease::OutQuad)
      .RealTime();
}

void RewardLayer::Rise() {
  if (auto* canvas = Object().GetComponent<Canvas>()) canvas->SetSortingOrder(order);
}

void RewardLayer::SinkUnder(int layer) {
  for (RewardLayer* each : LiveLayers()) {
    if (auto* canvas = each->Object().GetComponent<Canvas>()) canvas->SetSortingOrder(std::min(each->order, layer - 1));
  }
}

void RewardLayer::OnEnable() {
  auto& layers = LiveLayers();
  if (std::find(layers.begin(), layers.end(), this) == layers.end()) layers.push_back(this);
}

void RewardLayer::OnDisable() { std::erase(LiveLayers(), this); }

void Counter::OnEnable() {
  auto& counters = LiveCounters();
  if (std::find(counters.begin(), counters.end(), this) == counters.end()) counters.push_back(this);
}

void Counter::OnDisable() { std::erase(LiveCounters(), this); }

namespace {

double Fly(Vec2 from, std::string_view counterName, const SpritePtr& picture, int pieces) {
  const Vec3 world(from.x, Canvases::ScreenSize().y - from.y, 0);
  Counter* counter = Counter::Find(counterName);
  if (!counter || pieces <= 0) return 0;
  GameObject& layer = FlightLayer();
  if (auto* rising = layer.GetComponent<RewardLayer>()) rising->Rise();
  const Vec2 start = OnLayer(world);
  const Vec2 end = OnLayer(WorldCentre(RectOf(counter->Object())));
  const float side = PIECE_SIDE * std::max(0.5f, Canvases::ScreenSize().y / 960.0f);
  const Ref<Counter> target = *counter;
  for (int piece = 0; piece < pieces; ++piece) {
    Image& image = MakePicture(layer, "");
    image.SetSprite(picture);
    image.SetColor(Color::White);
    RectTransform& rect = RectOf(image.Object());
    rect.SetAnchors(Vec2(0), Vec2(0));
    rect.SetSizeDelta(Vec2(side));
    // Each piece leaves from a little apart from the others and bows out to one side, so the flight reads as a
    // handful rather than one picture.
    const float spread = (static_cast<float>(piece) - 0.5f * static_cast<float>(pieces - 1)) * side * 0.45f;
    const Vec2 origin = start + Vec2(spread, 0);
    const Vec2 bow = (origin + end) * 0.5f + Vec2(spread * 2.5f + side, 0);
    rect.SetAnchoredPosition(origin);
    GameObject& object = image.Object();
    const bool last = piece == pieces - 1;
    Tweens::Number(object, 0, 1, FLIGHT_SECONDS,
                   [&rect, origin, bow, end](float k) {
                     // A quadratic curve through the bow point.
                     const float u = 1 - k;
                     rect.SetAnchoredPosition(origin * (u * u) + bow * (2 * u * k) + end * (k * k));
                   })
        .Delay(PIECE_SPACING * piece)
        .Ease(Ease::InSine)
        .RealTime()
        .OnComplete(Callback<>::Unowned([&object, target, last] {
          if (target) target->Bump();
          if (last) AudioManager::Play(AudioLabel::ItemToInventory, 0);
          Destroy(object);
        }));
  }
  const double landing = FLIGHT_SECONDS + PIECE_SPACING * (pieces - 1);
  // The counter stays where it was until the first piece lands, then counts while the rest arrive.
  counter->Expect(FLIGHT_SECONDS);
  return landing;
}

Vec2 WindowPoint(const RectTransform& rect) {
  const Vec3 centre = WorldCentre(rect);
  return Vec2(centre.x, Canvases::ScreenSize().y - centre.y);
}

}  // namespace

double FlyToCounter(Vec2 from, std::string_view counter, std::string_view picture, int pieces) {
  return Fly(from, counter, PictureOf(picture), pieces);
}

double FlyToCounter(const RectTransform& from, std::string_view counter, std::string_view picture, int pieces) {
  return Fly(WindowPoint(from), counter, PictureOf(picture), pieces);
}

double FlyToCounter(const RectTransform& from, std::string_view counter, const SpritePtr& picture, int pieces) {
  return Fly(WindowPoint(from), counter, picture, pieces);
}

void CountLabel(Label& label, double from, double to, double seconds, std::string (*format)(double)) {
  label.SetText(format(from));
  Tweens::Number(label.Object(), 0, 1, seconds,
                 [&label, from, to, format](float k) { label.SetText(format(from + (to - from) * k)); })
      .Ease(Ease::OutCubic)
      .RealTime();
}

}  // namespace kit
