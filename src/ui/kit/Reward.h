#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

class Label;
class RectTransform;

/// How a gain reaches the player's eye: the number that holds it counts up to it rather than jumping, and what was
/// won flies from where it was shown to that number first. Every place that pays uses these two.
namespace kit {

/// A shown number that follows a true one. Ordinary income and every fall show at once; a rise larger than the
/// jump it is given counts up, eased out, over `Seconds`. While held (a reward still in flight to it) it waits.
class CountUp {
 public:
  static constexpr double Seconds = 0.9;

  /// The value to show after `dt` seconds, for a true value of `value`.
  double Follow(double value, double dt, double jump);
  /// Keeps the shown value where it stands for `seconds`, then counts up to what it missed.
  void Hold(double seconds);
  /// Shows `value` from now on without counting.
  void Reset(double value);
  double Shown() const { return shown; }
  bool Counting() const { return counting; }

 private:
  double shown = 0;
  double from = 0;
  double elapsed = 0;
  double held = 0;
  bool counting = false;
  bool started = false;
};

/// A number on screen that rewards fly to, found by its name. It counts with a `CountUp` and gives a little bump
/// each time a reward lands on it. Its owner writes the shown value itself (see `Follow`).
class Counter : public Component {
 public:
  /// The picks counter of the header and the runic counter beside the picks per second; the menu buttons where
  /// blocks, pickaxes and gear, chests, and the hero's abilities, skills and artifacts are kept.
  static inline const std::string Picks = "PicksCounter", Runic = "RunicCounter", Items = "ItemsCounter",
                                  Chests = "ChestsCounter", Hero = "HeroCounter";

  /// What rewards aim at to find it.
  std::string name;

  /// The live counter of that name, or none.
  static Counter* Find(std::string_view name);

  /// Steps the count toward `value` (called once a frame by the owner) and returns what to show.
  double Follow(double value, double jump);
  /// A reward is on its way and lands after `seconds`.
  void Expect(double seconds);
  /// The little bump of a reward landing.
  void Bump();

  CountUp& Count() { return count; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CountUp count;
};

/// On the canvas of rewards in flight to where they are kept (and of the words of what came in): it keeps that canvas
/// in its place among the screens. When a reward leaves, the canvas stands at its own order, over the screen it left,
/// so that a reward leaving a popup is seen the whole way; a popup that comes up afterwards stands over it, as over
/// the rest of the game, and no reward it did not send is drawn over it.
class RewardLayer : public Component {
 public:
  /// The canvas's sorting order while rewards leave.
  int order = 0;

  /// A reward leaves: the canvas stands at its own order again.
  void Rise();
  /// A reward leaves `part` (none: the wall, under every screen): the canvas stands at its own order again, unless
  /// a popup is on show over `part`, when it stays under that popup with the rest of what it covers.
  void RiseFrom(const GameObject* part);
  /// The popup `popup` came up on the canvas layer `layer`: every reward canvas goes under that layer.
  static void SinkUnder(int layer, GameObject& popup);
  /// Whether the popup that came up last is still on show over the canvas of `part` (none: the wall): a reward
  /// leaving `part` now would fly across it.
  static bool UnderPopup(const GameObject* part);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// While one is alive, the rewards that fly off a screen read which words are on show once, at the first, and keep
/// off those same words: for several rewards that leave one popup together. Whoever holds one changes no words on
/// show until it is gone.
class SameWordsOnShow {
 public:
  SameWordsOnShow();
  ~SameWordsOnShow();
  SameWordsOnShow(const SameWordsOnShow&) = delete;
  SameWordsOnShow& operator=(const SameWordsOnShow&) = delete;
};

/// Sends `pieces` copies of `picture` from the centre of `from` to the counter named `counter`, a few hundredths of a
/// second apart, on a canvas over every screen. The counter waits for the first to land before counting up, and
/// bumps as each lands. Without that counter on screen (another screen covers it, or none is built) nothing flies.
/// From a part of a screen, the pieces fly round the words shown on that screen's canvas and every other, never across
/// them: where the window leaves no way round, they fly as far as the way is clear and fade out there, short of the
/// counter, and where words hem them in from the start nothing flies. Returns the seconds until the last piece lands,
/// 0 when nothing flies.
double FlyToCounter(const RectTransform& from, std::string_view counter, std::string_view picture, int pieces = 6);
/// The same from a point of the window, in pixels from the top left.
double FlyToCounter(Vec2 from, std::string_view counter, std::string_view picture, int pieces = 6);
/// The same with a picture that has no name of its own, such as a pickaxe's.
double FlyToCounter(const RectTransform& from, std::string_view counter, const SpritePtr& picture, int pieces = 6);

/// Counts `label` up from `from` to `to` over `seconds` (real time), written by `format`.
void CountLabel(Label& label, double from, double to, double seconds, std::string (*format)(double));

}  // namespace kit
