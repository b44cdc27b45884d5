/*
 * Builds a random script by rolling weighted actions until their booked frames reach the requested
 * length. Every action goes through Add, which stores the line and its frame cost together, so the
 * total decides when planning stops. A flag remembers whether the window is turned, so that the
 * plan can end by turning it back.
 */
#include "tools/play/Monkey.h"

#include <fmt/format.h>

namespace {

constexpr int FRAMES_PER_SECOND = 60;

/// Frames each kind of line runs, as the player runs them.
constexpr int TAP_FRAMES = 2, KEY_FRAMES = 2, POINTER_FRAMES = 1, SHAKE_FRAMES = 1, RESIZE_FRAMES = 1;

struct Planner {
  Dice& dice;
  Vec2i size;
  std::vector<std::string> lines;
  long frames = 0;
  bool turned = false;

  void Add(std::string line, int lineFrames) {
    lines.push_back(std::move(line));
    frames += lineFrames;
  }

  std::string Spot() { return fmt::format("{:.3f} {:.3f}", dice.Value(), dice.Value()); }

  void Tap() { Add("tap " + Spot(), TAP_FRAMES); }

  void Drag() {
    Add("down " + Spot(), POINTER_FRAMES);
    for (int step = dice.Range(1, 12); step > 0; --step) Add("move " + Spot(), POINTER_FRAMES);
    Add("up", POINTER_FRAMES);
  }

  void Wait() {
    const int waitFrames = dice.Range(1, 90);
    // Written as seconds but booked as frames: 7 frames become 7/60, which the player multiplies
    // by 60 and rounds back to 7.
    Add(fmt::format("wait {}", static_cast<double>(waitFrames) / FRAMES_PER_SECOND), waitFrames);
  }

  void Turn() {
    turned = !turned;
    Add(fmt::format("resize {}x{}", turned ? size.y : size.x, turned ? size.x : size.y), RESIZE_FRAMES);
  }

  /// Mostly short trips, now and then one long enough to count as time away.
  void GoAway() { Add(fmt::format("away {}", dice.Value() < 0.8f ? dice.Range(1, 10) : dice.Range(60, 3600)), 0); }

  /// One random action, weighted towards what a player does most.
  void Act() {
    // One roll is held against rising limits, so a share is the gap between neighbours: 0.93
    // misses 0.92 and gives a shake, a 3% chance.
    const float roll = dice.Value();
    if (roll < 0.55f) {
      Tap();
    } else if (roll < 0.70f) {
      Drag();
    } else if (roll < 0.85f) {
      Wait();
    } else if (roll < 0.92f) {
      Add("key back", KEY_FRAMES);
    } else if (roll < 0.95f) {
      Add("shake", SHAKE_FRAMES);
    } else if (roll < 0.98f) {
      Turn();
    } else {
      GoAway();
    }
  }
};

}  // namespace

std::vector<std::string> Monkey::Plan(Dice& dice, double seconds, Vec2i size) {
  Planner planner{dice, size};
  const long frames = ToLong(RoundAway(seconds * FRAMES_PER_SECOND));
  while (planner.frames < frames) planner.Act();
  // An odd number of turns leaves the sides swapped, so one more restores them, at the cost of a
  // frame beyond the loop's total.
  if (planner.turned) planner.Turn();
  return planner.lines;
}
