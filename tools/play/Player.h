#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/Pointer.h"
#include "engine/core/Bitmap.h"
#include "engine/core/Chance.h"
#include "tools/play/AutoPlayer.h"
#include "tools/play/PlayOptions.h"

class Game;

/// Plays the game from a script, one command a line, on a virtual clock at 60 frames a second, as fast as it can and
/// with no display. A `#` that starts a word starts a comment. Each answer is one line on `answers`, flushed at once;
/// a failure goes to `errors` with its line number and reason, and ends the run.
///
/// A run fails when a command does, when the game logs an error (a callback threw, an asset is missing) that the
/// script did not declare with `expect-error`, or when a text on screen asked for a term that does not exist.
class Player {
 public:
  /// Sets up the clock, the randomness and the window's size, then starts the game. Throws `HostError` when the game
  /// cannot start.
  Player(const PlayOptions& options, std::ostream& answers, std::ostream& errors);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player();

  /// Where `state` and `expect` read the game's state: one JSON text.
  void SetStateSource(std::function<std::string()> source) { stateSource = std::move(source); }

  /// Runs every command, then quits the game as `quit` does unless a command ended the run. The exit code: 0, or 1
  /// when something failed.
  int Run(std::istream& script);

 private:
  struct Command;
  class Words;

  static const Command COMMANDS[];

  void Execute(std::string_view line);
  /// One frame of 1/60 s, with what was fed so far as its input.
  void Step();
  void StepFrames(long frames);
  /// Lets frames pass while what lies at the point has only just come up by itself and takes no press yet, as a
  /// player sees a popup before answering it, or a list before dragging it. True when it had to wait.
  bool WaitUntilItTakesPresses(Vec2 point);
  /// The frames of that wait, once a look at the point has found it held off in this frame.
  void WaitWhileHeldOff(Vec2 point);
  void ThrowIfUnhealthy();
  /// Fails when an error that the script declared has not been logged.
  void ThrowIfExpectedErrorsMissing();
  void QuitGame();
  Vec2 PointAt(Words& words) const;

  void Wait(Words& words);
  void Tap(Words& words);
  void Down(Words& words);
  void Move(Words& words);
  void Up(Words& words);
  void Press(Words& words);
  void Key(Words& words);
  void Type(Words& words);
  void Shake(Words& words);
  void Resize(Words& words);
  void Away(Words& words);
  void Until(Words& words);
  void Ui(Words& words);
  /// Each text on screen with its drawn size, colour and place.
  void Looks(Words& words);
  void State(Words& words);
  void Expect(Words& words);
  void ExpectError(Words& words);
  void Shot(Words& words);
  /// The scene as it is now, drawn on a context made for it alone.
  Bitmap DrawNow() const;
  void RunMonkey(Words& words);
  void Autoplay(Words& words);
  void Quit(Words& words);
  void Kill(Words& words);

  PlayOptions options;
  std::ostream& answers;
  std::ostream& errors;
  std::unique_ptr<Game> game;
  std::function<std::string()> stateSource;
  /// The window's size as the game will see it in the next frame.
  Vec2i size;
  Dice monkeyDice;
  /// Made by the first `autoplay`, so that later ones go on from its milestones.
  std::unique_ptr<AutoPlayer> autoPlayer;
  /// The virtual clock at launch, which milestones count from.
  double launchedAt = 0;
  Vec2 pointer;
  /// What the automatic player's hand saw at the point of its next tap, looked at before the tap.
  std::optional<std::pair<Vec2, Pointers::PressLook>> aimed;
  bool ended = false;

  /// The first error the game logged that the script had not declared, from any thread.
  std::mutex errorMutex;
  std::optional<std::string> loggedError;
  /// Texts of errors the script declared and the game has not logged yet, each good for one error.
  std::vector<std::string> expectedErrors;
};
