#include "ui/kit/Reward.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/ComponentCast.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/TextLayout.h"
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

/// The popup that came up last, and its canvas layer.
struct PopupOver {
  Ref<GameObject> popup;
  int layer = 0;
};

PopupOver& LastPopup() {
  static PopupOver last;
  return last;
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

void RewardLayer::SinkUnder(int layer, GameObject& popup) {
  LastPopup() = PopupOver{.popup = popup, .layer = layer};
  for (RewardLayer* each : LiveLayers()) {
    if (auto* canvas = each->Object().GetComponent<Canvas>()) canvas->SetSortingOrder(std::min(each->order, layer - 1));
  }
}

void RewardLayer::RiseFrom(const GameObject* part) {
  if (!UnderPopup(part)) Rise();
}

bool RewardLayer::UnderPopup(const GameObject* part) {
  const PopupOver& last = LastPopup();
  if (!last.popup || !last.popup->ActiveInHierarchy()) return false;
  if (!part) return true;
  if (part == last.popup.Get() || part->IsDescendantOf(*last.popup)) return false;
  const auto* canvas = part->GetComponentInParent<Canvas>();
  return !canvas || canvas->SortingOrder() < last.layer;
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

/// The words on show as one look at them while the rewards of one popup leave it, and whether that look was taken.
struct Look {
  int holders = 0;
  bool taken = false;
  std::vector<Label*> labels;
};

Look look;

/// The labels shown on every canvas, but for those faded out or wholly clipped away, which are not there to cross.
const std::vector<Label*>& WordsOnShow() {
  if (look.holders > 0 && look.taken) return look.labels;
  look.labels.clear();
  Canvases::Walk([](const PlacedGraphic& placed) {
    auto* label = ComponentCast<Label>(placed.graphic);
    if (label && placed.alpha > 0.05f && placed.clip.width > 0 && placed.clip.height > 0) look.labels.push_back(label);
  });
  look.taken = look.holders > 0;
  return look.labels;
}

/// The boxes, on the flight canvas, of the texts a flight from `leaving` keeps off, but for those of `leaving` itself
/// and of `target`: of the words themselves, not of the rooms they stand in. Those of the screen it leaves, which may
/// be fading already, and those of every other screen on show: a popup it opened over, the panels beneath that stay
/// once it has closed.
std::vector<Rect> TextsOf(GameObject& leaving, const GameObject& target) {
  std::vector<Rect> texts;
  std::vector<const Label*> seen;
  const auto add = [&](Label& label) {
    GameObject& part = label.Object();
    if (!part.ActiveInHierarchy() || label.Text().empty() || part.IsDescendantOf(target) || &part == &target) return;
    // The words the pieces rise from are theirs to leave.
    if (&part == &leaving || part.IsDescendantOf(leaving)) return;
    if (std::find(seen.begin(), seen.end(), &label) != seen.end()) return;
    seen.push_back(&label);
    RectTransform& rect = RectOf(part);
    const auto corners = rect.WorldCorners();
    const Vec2 low = glm::min(OnLayer(corners[0]), OnLayer(corners[2]));
    const Vec2 high = glm::max(OnLayer(corners[0]), OnLayer(corners[2]));
    const Vec2 room = rect.Size();
    if (high.x <= low.x || high.y <= low.y || room.x <= 0) return;
    const float scale = (high.x - low.x) / room.x;
    const Vec2 words = label.MeasuredIn(room.x) * scale;
    float left = low.x, right = high.x;
    const float width = std::min(words.x, high.x - low.x);
    switch (label.Style().align) {
      case TextAlign::Left:
        right = left + width;
        break;
      case TextAlign::Right:
        left = right - width;
        break;
      case TextAlign::Center:
        left = (low.x + high.x - width) / 2, right = left + width;
        break;
    }
    texts.push_back(Rect::FromCorners({left, low.y}, {right, high.y}));
  };
  for (Label* label : leaving.Root().GetComponentsInChildren<Label>()) add(*label);
  for (Label* label : WordsOnShow()) add(*label);
  return texts;
}

Vec2 OnCurve(Vec2 origin, Vec2 bow, Vec2 end, float k) {
  const float u = 1 - k;
  return origin * (u * u) + bow * (2 * u * k) + end * (k * k);
}

/// The boxes a piece keeps off, each grown by the margin between the path and the piece's edges, filed by the strips
/// of the screen they cover, so that a point of a path is tried against only the boxes about it.
class KeepOff {
 public:
  KeepOff(const std::vector<Rect>& texts, float margin, Vec2 screen)
      : cell(std::max(screen.x, 1.0f) / COLUMNS, std::max(screen.y, 1.0f) / ROWS) {
    boxes.reserve(texts.size());
    for (const Rect& text : texts) {
      boxes.push_back({text.Min().x - margin, text.Min().y - margin, text.Max().x + margin, text.Max().y + margin});
    }
    // Counted first, then filed, all in one list.
    std::array<uint32_t, COLUMNS * ROWS> counts{};
    EachCell([&counts](int at, size_t) { ++counts[at]; });
    uint32_t total = 0;
    for (int at = 0; at < COLUMNS * ROWS; ++at) {
      begins[at] = total;
      total += counts[at];
    }
    begins[COLUMNS * ROWS] = total;
    filed.resize(total);
    std::array<uint32_t, COLUMNS * ROWS> next{};
    std::copy_n(begins.begin(), COLUMNS * ROWS, next.begin());
    EachCell([this, &next](int at, size_t index) { filed[next[at]++] = static_cast<uint32_t>(index); });
  }

  bool Empty() const { return boxes.empty(); }

  /// `at` stands strictly inside one of the grown boxes.
  bool Inside(Vec2 at) const { return Inside(Column(at.x), Row(at.y), at); }
  /// The same for a point whose strips are known: `Column(at.x)` and `Row(at.y)`.
  bool Inside(int column, int row, Vec2 at) const {
    const int cellAt = row * COLUMNS + column;
    for (uint32_t place = begins[cellAt]; place < begins[cellAt + 1]; ++place) {
      const Box& box = boxes[filed[place]];
      if (at.x > box.left && at.x < box.right && at.y > box.bottom && at.y < box.top) return true;
    }
    return false;
  }

  /// Which of the points (`xs[i]`, `ys[j]`) stand strictly inside one of the grown boxes, as `Inside` finds them:
  /// bit i of `inside[j]`. Each box is asked once of every number across and every number up, rather than each point
  /// of the boxes about it, for a whole grid of points at one go.
  template <size_t Across, size_t Up>
  void InsideGrid(const std::array<float, Across>& xs, const std::array<float, Up>& ys,
                  std::array<uint32_t, Up>& inside) const {
    static_assert(Across <= 32, "one bit a point across");
    inside.fill(0);
    for (const Box& box : boxes) {
      uint32_t across = 0;
      for (size_t i = 0; i < Across; ++i) {
        if (xs[i] > box.left && xs[i] < box.right) across |= uint32_t{1} << i;
      }
      if (across == 0) continue;
      for (size_t j = 0; j < Up; ++j) {
        if (ys[j] > box.bottom && ys[j] < box.top) inside[j] |= across;
      }
    }
  }

  int Column(float x) const { return Strip(x, cell.x, COLUMNS); }
  int Row(float y) const { return Strip(y, cell.y, ROWS); }

 private:
  static constexpr int COLUMNS = 24, ROWS = 40;
  struct Box {
    float left, bottom, right, top;
  };
  static int Strip(float at, float size, int strips) {
    // Before the first strip (or no number at all) counts as the first; truncation is the floor of what is left.
    return !(at > 0) ? 0 : std::min(static_cast<int>(std::min(at / size, static_cast<float>(strips))), strips - 1);
  }

  /// Calls `file(cell, box)` for every cell each box reaches. A point's strip never falls below that of a smaller
  /// number nor above that of a larger one, so a point inside a box finds it in its own cell.
  template <class File>
  void EachCell(File file) const {
    for (size_t index = 0; index < boxes.size(); ++index) {
      const Box& box = boxes[index];
      const int left = Column(box.left), right = Column(box.right);
      const int bottom = Row(box.bottom), top = Row(box.top);
      for (int row = bottom; row <= top; ++row) {
        for (int column = left; column <= right; ++column) file(row * COLUMNS + column, index);
      }
    }
  }

  Vec2 cell;
  std::vector<Box> boxes;
  std::array<uint32_t, COLUMNS * ROWS + 1> begins{};
  std::vector<uint32_t> filed;
};

constexpr int SAMPLES = 32;

/// The points, in `SAMPLES` steps, of the curves from one start to one end through whichever bow, as `OnCurve` gives
/// them: the parts that do not depend on the bow are worked out once, for the many bows a way round is sought among.
class Steps {
 public:
  Steps(Vec2 start, Vec2 end) : start(start), end(end) {
    for (int step = 0; step <= SAMPLES; ++step) {
      const float k = static_cast<float>(step) / SAMPLES, u = 1 - k;
      fromStart[step] = start * (u * u);
      ofBow[step] = 2 * u * k;
      fromEnd[step] = end * (k * k);
    }
  }

  Vec2 At(int step, Vec2 bow) const { return fromStart[step] + bow * ofBow[step] + fromEnd[step]; }

  const Vec2 start, end;

 private:
  std::array<Vec2, SAMPLES + 1> fromStart, fromEnd;
  std::array<float, SAMPLES + 1> ofBow;
};

/// The first of the points of the curve through `bow`, in `SAMPLES` steps, at which a piece, `margin` from the path
/// to its edges, would cross one of `texts` farther than `landing` from the end or leave the screen; `SAMPLES` when
/// the whole way is clear.
int FirstBlocked(const Steps& curve, Vec2 bow, float margin, float landing, const KeepOff& texts) {
  const Vec2 screen = Canvases::ScreenSize();
  for (int step = 1; step < SAMPLES; ++step) {
    const Vec2 at = curve.At(step, bow);
    if (at.x < margin || at.y < margin || at.x > screen.x - margin || at.y > screen.y - margin) return step;
    // The last stretch comes down onto the counter, which may stand among texts of its own (the rate under the
    // picks): near it, only the screen's edges count.
    if (texts.Inside(at) && glm::length(at - curve.end) >= landing) return step;
  }
  return SAMPLES;
}

/// The length of the curve through `bow` up to its point `steps` of `SAMPLES` along.
float LengthTo(const Steps& curve, Vec2 bow, int steps) {
  float travelled = 0;
  Vec2 last = curve.start;
  for (int step = 1; step <= steps; ++step) {
    const Vec2 at = curve.At(step, bow);
    travelled += glm::length(at - last);
    last = at;
  }
  return travelled;
}

/// How far a piece goes on the curve before it is blocked: the share of the curve it keeps to, 1 when the whole way
/// is clear, up to the last clear point before the one that blocks it.
float ShareBefore(int blocked) { return blocked == SAMPLES ? 1.0f : static_cast<float>(blocked - 1) / SAMPLES; }

/// A way for a flight from `start` to `end` that crosses none of `texts` and stays on the screen: the point its curve
/// bows through and the share of the curve it flies. Of the bows whose whole curve is clear, the one whose path is
/// shortest; where none is, the flight ends short, where the stretch that stays clear comes nearest the counter.
struct Way {
  Vec2 bow{0};
  float share = 1;
  /// The length it flies.
  float length = 0;
};

/// One coordinate of the points of the curves through a line of bows, step by step: where they stand, the strip of
/// the filed texts they fall in, and the first step that comes nearer to the screen's edges than the margin.
struct Track {
  std::array<float, SAMPLES> at{};
  std::array<int, SAMPLES> strip{};
  int leaves = SAMPLES;
};

Way ClearWay(Vec2 start, Vec2 end, float margin, float landing, const KeepOff& texts) {
  const Vec2 screen = Canvases::ScreenSize();
  const Steps curve(start, end);
  constexpr int ACROSS = 30, UP = 45;
  // Bow points beyond the screen's edges too: the curve itself keeps well inside them.
  const auto bowAt = [screen](int column, int row) {
    return Vec2(screen.x * (-0.5f + 2.0f * static_cast<float>(column) / ACROSS),
                screen.y * (-0.5f + 2.0f * static_cast<float>(row) / UP));
  };
  // A point's across is that of its bow's column alone, and its height that of its bow's row: each is worked out
  // once for the whole column or row.
  std::array<Track, ACROSS + 1> columns;
  std::array<Track, UP + 1> rows;
  // Each coordinate is worked out for every step, then filed, then looked over for where it leaves the screen: three
  // plain runs over the steps rather than one that branches at each.
  for (int column = 0; column <= ACROSS; ++column) {
    Track& track = columns[column];
    const Vec2 bow = bowAt(column, 0);
    for (int step = 1; step < SAMPLES; ++step) track.at[step] = curve.At(step, bow).x;
    for (int step = 1; step < SAMPLES; ++step) track.strip[step] = texts.Column(track.at[step]);
    for (int step = 1; step < SAMPLES; ++step) {
      if (track.at[step] < margin || track.at[step] > screen.x - margin) {
        track.leaves = step;
        break;
      }
    }
  }
  for (int row = 0; row <= UP; ++row) {
    Track& track = rows[row];
    const Vec2 bow = bowAt(0, row);
    for (int step = 1; step < SAMPLES; ++step) track.at[step] = curve.At(step, bow).y;
    for (int step = 1; step < SAMPLES; ++step) track.strip[step] = texts.Row(track.at[step]);
    for (int step = 1; step < SAMPLES; ++step) {
      if (track.at[step] < margin || track.at[step] > screen.y - margin) {
        track.leaves = step;
        break;
      }
    }
  }
  // A flight that leaves words behind it is most often hemmed in at its first step, for nearly every bow: that step
  // is tried for the whole grid of bows at one go.
  std::array<float, ACROSS + 1> firstAcross{};
  std::array<float, UP + 1> firstUp{};
  for (int column = 0; column <= ACROSS; ++column) firstAcross[column] = columns[column].at[1];
  for (int row = 0; row <= UP; ++row) firstUp[row] = rows[row].at[1];
  std::array<uint32_t, UP + 1> firstInside{};
  texts.InsideGrid(firstAcross, firstUp, firstInside);
  // How far each first step is from the counter, squared, across and up: a sum well past the landing's square stands
  // clear of the landing whatever the rounding of its root, which is taken only for the sums near it.
  std::array<float, ACROSS + 1> firstAcrossSquared{};
  std::array<float, UP + 1> firstUpSquared{};
  for (int column = 0; column <= ACROSS; ++column) {
    const float away = firstAcross[column] - end.x;
    firstAcrossSquared[column] = away * away;
  }
  for (int row = 0; row <= UP; ++row) {
    const float away = firstUp[row] - end.y;
    firstUpSquared[row] = away * away;
  }
  const float clearOfLanding = landing * landing * 1.001f;
  const auto firstClearOfLanding = [&](int column, int row) {
    const float squared = firstAcrossSquared[column] + firstUpSquared[row];
    return squared >= clearOfLanding || glm::length(Vec2(firstAcross[column], firstUp[row]) - end) >= landing;
  };
  // Every curve starts at the same point, whatever its bow: how far from the counter a flight blocked at once ends.
  const float leftAtStart = glm::length(end - curve.At(0, bowAt(0, 0)));
  std::optional<Way> best;
  float shortest = 0, nearest = 0;
  for (int column = 0; column <= ACROSS; ++column) {
    const Track& across = columns[column];
    for (int row = 0; row <= UP; ++row) {
      const Track& up = rows[row];
      // As `FirstBlocked` finds it: the first step that leaves the screen, unless one before it crosses a text.
      int blocked = std::min(across.leaves, up.leaves);
      if (blocked > 1 && (firstInside[row] >> column & 1) != 0 && firstClearOfLanding(column, row)) {
        blocked = 1;
      }
      for (int step = 2; step < blocked; ++step) {
        const Vec2 at(across.at[step], up.at[step]);
        if (texts.Inside(across.strip[step], up.strip[step], at) && glm::length(at - end) >= landing) blocked = step;
      }
      const float share = ShareBefore(blocked);
      // A whole way is weighed by its length, a short one by how near the counter it ends; once a whole way is
      // found, short ones no longer count, and a stretch is measured only when it is kept.
      float length = 0, left = 0;
      if (share == 1) {
        length = LengthTo(curve, bowAt(column, row), SAMPLES);
        if (best && best->share == 1 && !(length < shortest)) continue;
      } else {
        if (best && best->share == 1) continue;
        if (blocked == 1) {
          if (best && !(leftAtStart < nearest)) continue;
          best = Way{bowAt(column, row), share, 0};
          shortest = 0;
          nearest = leftAtStart;
          continue;
        }
        const Vec2 bow = bowAt(column, row);
        left = glm::length(end - curve.At(blocked - 1, bow));
        if (best && !(left < nearest)) continue;
        length = LengthTo(curve, bow, blocked - 1);
      }
      best = Way{bowAt(column, row), share, length};
      shortest = length;
      nearest = left;
    }
  }
  return best ? *best : Way{(start + end) * 0.5f, 0, 0};
}

double Fly(Vec2 from, std::string_view counterName, const SpritePtr& picture, int pieces, GameObject* leaving) {
  const Vec3 world(from.x, Canvases::ScreenSize().y - from.y, 0);
  Counter* counter = Counter::Find(counterName);
  if (!counter || pieces <= 0) return 0;
  // A reward that leaves a screen once a popup has come up over it ends there rather than cross the popup: the
  // counter counts at once.
  if (leaving && RewardLayer::UnderPopup(leaving)) return 0;
  GameObject& layer = FlightLayer();
  if (auto* rising = layer.GetComponent<RewardLayer>()) rising->Rise();
  const Vec2 start = OnLayer(world);
  const Vec2 end = OnLayer(WorldCentre(RectOf(counter->Object())));
  const float side = PIECE_SIDE * std::max(0.5f, Canvases::ScreenSize().y / 960.0f);
  const Ref<Counter> target = *counter;
  // Each piece leaves from a little apart from the others and bows out to one side, so the flight reads as a
  // handful rather than one picture.
  const auto spreadOf = [pieces, side](int piece) {
    return (static_cast<float>(piece) - 0.5f * static_cast<float>(pieces - 1)) * side * 0.45f;
  };
  const auto fanBow = [&](Vec2 origin, float spread) { return (origin + end) * 0.5f + Vec2(spread * 2.5f + side, 0); };
  // A reward leaving a screen keeps off the words on show: the handful flies round those that say what came in, and
  // those of the screens about it, rather than across them, in single file where the handful's spread would cross
  // some. Where no way round is clear it flies as a handful all the same.
  // Where no way round is left, it flies as far as the way stays clear and fades out there, short of the counter,
  // rather than cross any words; the counter counts all the same.
  std::optional<Way> detour;
  if (leaving) {
    const float margin = side * 0.35f, landing = side * 2;
    const KeepOff texts(TextsOf(*leaving, counter->Object()), margin, Canvases::ScreenSize());
    bool handfulClear = true;
    for (int piece = 0; piece < pieces && handfulClear && !texts.Empty(); ++piece) {
      const Vec2 origin = start + Vec2(spreadOf(piece), 0);
      handfulClear =
          FirstBlocked(Steps(origin, end), fanBow(origin, spreadOf(piece)), margin, landing, texts) == SAMPLES;
    }
    if (!handfulClear) detour = ClearWay(start, end, margin, landing, texts);
    // Hemmed in by words from the start, nothing flies: the counter counts at once.
    if (detour && detour->share < 1 && detour->length < side * 2) return 0;
  }
  for (int piece = 0; piece < pieces; ++piece) {
    Image& image = MakePicture(layer, "");
    image.SetSprite(picture);
    image.SetColor(Color::White);
    RectTransform& rect = RectOf(image.Object());
    rect.SetAnchors(Vec2(0), Vec2(0));
    rect.SetSizeDelta(Vec2(side));
    const float spread = detour ? 0 : spreadOf(piece);
    const Vec2 origin = start + Vec2(spread, 0);
    const Vec2 bow = detour ? detour->bow : fanBow(origin, spread);
    const float share = detour ? detour->share : 1;
    rect.SetAnchoredPosition(origin);
    GameObject& object = image.Object();
    const bool last = piece == pieces - 1;
    Tweens::Number(object, 0, 1, FLIGHT_SECONDS,
                   // A quadratic curve through the bow point; a flight that ends short fades over its last third.
                   [&rect, &image, origin, bow, end, share](float k) {
                     rect.SetAnchoredPosition(OnCurve(origin, bow, end, k * share));
                     if (share < 1) image.SetColor(Color::White.WithAlpha(std::clamp(3 * (1 - k), 0.0f, 1.0f)));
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

SameWordsOnShow::SameWordsOnShow() { ++look.holders; }

SameWordsOnShow::~SameWordsOnShow() {
  if (--look.holders > 0) return;
  look.taken = false;
  look.labels.clear();
}

double FlyToCounter(Vec2 from, std::string_view counter, std::string_view picture, int pieces) {
  return Fly(from, counter, PictureOf(picture), pieces, nullptr);
}

double FlyToCounter(const RectTransform& from, std::string_view counter, std::string_view picture, int pieces) {
  return Fly(WindowPoint(from), counter, PictureOf(picture), pieces, &from.Object());
}

double FlyToCounter(const RectTransform& from, std::string_view counter, const SpritePtr& picture, int pieces) {
  return Fly(WindowPoint(from), counter, picture, pieces, &from.Object());
}

void CountLabel(Label& label, double from, double to, double seconds, std::string (*format)(double)) {
  label.SetText(format(from));
  Tweens::Number(label.Object(), 0, 1, seconds,
                 [&label, from, to, format](float k) { label.SetText(format(from + (to - from) * k)); })
      .Ease(Ease::OutCubic)
      .RealTime();
}

}  // namespace kit
