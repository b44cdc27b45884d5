#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "tools/play/FightHands.h"

namespace CanvasQuery {
struct Item;
}
class ChestAnimationNew;
class GameObject;
class UIScreen;
class UISimplePopup;

/// Plays the game as an attentive person would, by taps and drags alone: it follows the tutorials' finger, buys what it
/// can pay for, opens chests, fights bosses, travels on, prestiges and ascends, and otherwise taps the wall. It reads
/// the game's state to decide and to notice milestones, and never writes it. With the same seed it makes the same taps.
class AutoPlayer {
 public:
  /// What it plays with: the same input path as the script's own taps.
  struct Hands {
    /// Presses and lifts a finger at a point of the window, in pixels from the top left.
    std::function<void(Vec2)> tap;
    /// Looks at the point of the tap that follows, on the screen as the decision read it; a hand may go without.
    std::function<void(Vec2)> aim;
    /// Presses at one point, slides the finger to another over a few frames, holds it still there and lifts it.
    std::function<void(Vec2, Vec2)> drag;
    /// Draws with one finger: presses at the first point, slides through the others a frame each, lifts at the last.
    std::function<void(const std::vector<Vec2>&)> trace;
    /// Runs that many frames with no input.
    std::function<void(long)> wait;
    /// The window's size in pixels.
    std::function<Vec2i()> window;
    /// Seconds of game time since the launch, time away included.
    std::function<double()> now;
  };

  /// `note` receives each milestone as one line of text.
  AutoPlayer(Hands hands, std::function<void(const std::string&)> note);

  /// What a stop of the round through the menus looks at.
  enum class Visit { Store, Pickaxes, Equip, Furnace, Skills, Abilities, Chests, Biomes, Prestige };

  /// Plays for `seconds` of game time, about five taps a second; with `untilPrestige`, only until the next prestige.
  void Play(double seconds, bool untilPrestige = false);
  /// From now on plays each boss fight carelessly: its first tap lands, the rest go beside what it aims at.
  void PlayFightsCarelessly(bool careless) { carelesslyFighting = careless; }
  /// Notes the longest time so far with nothing to buy or open.
  void NoteLongestIdle();

 private:
  /// One decision: what to tap now, or nothing to wait.
  std::optional<Vec2> Choose();
  /// How to play the running boss fight, if one runs.
  FightMove Fight();
  /// Logs how the fight that ended came out, once it is over.
  void NoteFightOutcome(const BossScript* fight);
  /// Takes in the message popups that came up since the last decision: a question that came right after a tap of its
  /// own is one it asked.
  void NoticePopups();
  /// The way out of the top question when it is not one to answer yes: one it did not ask (left by someone else, such
  /// as "Leave the mine?"), or one of its own whose yes is no offer (a shop for more runic dust).
  std::optional<Vec2> DeclinePopup(const std::vector<CanvasQuery::Item>& items);
  /// The rating prompt and the question whether to be reminded are put off: a player in the middle of a run has no
  /// store to go to, and a run played by script leaves the settings as they were.
  static std::optional<Vec2> PutOffPrompts(const std::vector<CanvasQuery::Item>& items);
  /// Closes the pickaxe creator, one of its panels first: the automatic player does not draw.
  std::optional<Vec2> LeaveCreator(const std::vector<CanvasQuery::Item>& items) const;
  bool Asked(const UISimplePopup& popup) const;
  /// The control is a button of a question it did not ask.
  bool InQuestionNotAsked(const GameObject& control) const;
  /// After a purchase: when the save shows nothing bought and nothing paid, the control counts one more refusal.
  void JudgeLastPurchase();
  std::optional<Vec2> FollowFinger(const std::vector<CanvasQuery::Item>& items);
  std::optional<Vec2> Buy(const std::vector<CanvasQuery::Item>& items);
  std::optional<Vec2> TakeWhatIsOffered(const std::vector<CanvasQuery::Item>& items);
  /// A chest that has just come in is looked at for a moment before the tap that opens it, and once it has given up
  /// everything its result is looked at before the tap that leaves it, as a person does: taps that follow one another
  /// closely open nothing and keep the result on show. True for the decision that looks.
  bool LookAtChestResult();
  /// Drags the body of the screen on top to bring an offer at its foot into view, as a player looks for the button
  /// of a popup taller than the window; false when every offer shows or none can be brought into view.
  bool RevealOffer(const std::vector<CanvasQuery::Item>& items);
  /// Taps a slot of the ability bar whose ability is ready and would do its work now, if there is one.
  std::optional<Vec2> FireAbility(const std::vector<CanvasQuery::Item>& items);
  std::optional<Vec2> LookAround(const std::vector<CanvasQuery::Item>& items);
  /// Drags the open menu's longest list by most of its height, on towards its end or back towards its start, if
  /// it hides more that way; false when it is already there.
  bool ScrollOn(bool towardsEnd);
  /// Draws down from its top a list in sight whose parts above it are folded away at rest, which brings them back;
  /// false when none is.
  bool PullFoldedList();
  /// The controls to tap, in order, once the stop's menu is open.
  std::deque<std::string> StepsOf(Visit visit) const;
  /// The pickaxes' stop: each owned pickaxe the blocks at hand can level is selected and upgraded, then the
  /// strongest is held. Empty when there is nothing to do.
  std::deque<std::string> PickaxeSteps() const;
  /// The abilities' stop: an owned ability not in the bar goes into an empty slot of it, the rarest first, and each
  /// ability in the bar whose next level the cards and picks at hand pay for is upgraded. Empty when there is nothing
  /// to do.
  std::deque<std::string> AbilitySteps() const;
  /// Drops the pending steps up to the next pickaxe to select: what they would do goes to another pickaxe.
  void DropPickaxeSteps();
  Vec2 Wall() const;

  void CheckMilestones();
  /// Notes `what` the first time it is reached; a quiet one is only remembered.
  void Milestone(const std::string& what, bool quiet);
  /// Called whenever the save shows something new bought or opened, to measure the stretches in between.
  void Spent();

  Hands hands;
  std::function<void(const std::string&)> note;
  std::set<std::string> reached;
  /// The tutorials complete when last looked, by id.
  std::set<std::string> tutorialsDone;
  std::set<std::string> pickaxesOwned;
  int prestiges = -1;
  int64_t ascensions = -1;
  /// Fights are fumbled after their first tap; whether the running fight has had it.
  bool carelesslyFighting = false, landedFirstTap = false;
  std::set<std::string> biomesUnlocked;
  /// The save's pickaxe entries, tutorials and places already taken into the sets above, and for the entries the
  /// count of times the save's list of them was found again when they were taken in.
  std::unordered_set<const void*> pickaxeEntriesOwned;
  uint64_t pickaxeFinds = 0;
  std::unordered_set<const void*> tutorialsTakenIn, biomesTakenIn;

  double lastSpent = -1;
  /// The sum of what was bought and opened when last looked, -1 before the first look.
  double lastProgress = -1;
  double longestIdle = 0;
  double longestIdleEnd = 0;
  double longestIdleNoted = -1;

  /// The same finger spot tapped in a row; a finger that does not move on is left alone for a while.
  Vec2 lastFingerSpot{-1};
  int fingerRepeats = 0;
  double ignoreFingerUntil = 0;
  /// Where the round of menus stands, what is still to tap at this stop, and when the round last began.
  int tourStep = 0;
  std::deque<std::string> pendingSteps;
  int stepWaits = 0;
  /// The pulls on folded lists during this stop.
  int pulls = 0;
  /// Where the block cell the stop looks for stood at the last look: it is tapped once the list stops moving.
  std::optional<Rect> lastCellArea;
  /// Which way a list is dragged to find a pickaxe out of view: on towards its end, or back towards its start.
  bool scrollingOn = true;
  double lastTour = 0;
  /// Whether the game's save has been looked at yet; what it held then is not a milestone of this play.
  bool watching = false;
  /// The screen whose body was last dragged to bring an offer into view, and the drags made in it.
  Ref<UIScreen> revealingIn;
  int revealDrags = 0;
  /// Taps on each offered control since the round began, to give up on one that does nothing.
  std::map<std::string, int> offeredTaps;

  /// Whether the last decision tapped; a popup that comes up then is an answer to that tap.
  bool tappedLastDecision = false;
  /// The last decision found a fight that wants watching.
  bool watchingFight = false;
  /// The chest scene whose result was last looked at, and whether the last decision was that look.
  Ref<ChestAnimationNew> resultLookedAt;
  /// The chest scene last looked at before its lid was opened.
  Ref<ChestAnimationNew> chestLookedAt;
  bool lookingAtResult = false;
  /// The boss of the fight under way, when it began and the wins counted then: each fight's outcome goes to the log.
  std::string fightBoss;
  double fightStart = 0;
  int32_t fightWins = 0;
  /// What the fight asked to have drawn at the last decision.
  std::vector<std::vector<Vec2>> drawing;
  /// The message popups seen so far, and those of them that came right after a tap of its own.
  std::vector<Ref<UISimplePopup>> seenPopups;
  std::vector<Ref<UISimplePopup>> askedPopups;
  /// The purchase of the last decision, if it made one, and a summary of the save just before it.
  std::string lastPurchase;
  std::vector<double> heldBeforePurchase;
  /// Purchases the game refused in a row, by control, and until when one refused too often is left alone.
  std::map<std::string, int> refusals;
  std::map<std::string, double> refusedUntil;
  /// Until when each slot of the ability bar is left alone after a tap, by the slot's control.
  std::map<std::string, double> abilityRestUntil;
};
