#include "tools/play/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <random>
#include <stdexcept>

#include "app/Game.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Pointer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/host/Application.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "tools/play/Expectation.h"
#include "tools/play/Monkey.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"

namespace {

/// Where the run's clock starts. A script plays its time faster than the machine's, so a run on a folder that an
/// earlier run has just left may begin before that run's last files by their dates; the game would take the newest
/// saves for ones written before the device's clock was set back, and load an older one. A run without a date of its
/// own therefore starts no earlier than the newest file in its data folder, as one device whose clock never went back.
double LaunchTime(const PlayOptions& options) {
  if (options.date) return *options.date;
  double launch = Clock::Utc();
  if (options.dataDirectory.empty()) return launch;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(options.dataDirectory, error), end; !error && entry != end;
       entry.increment(error)) {
    // A file that goes while the folder is walked, or cannot be read, says nothing of the time.
    std::error_code unreadable;
    if (!entry->is_regular_file(unreadable)) continue;
    try {
      launch = std::max(launch, LastWriteTime(entry->path()));
    } catch (const std::exception&) {
    }
  }
  return launch;
}

constexpr double FRAMES_PER_SECOND = 60;
/// How often the game hears from its services while it is away, as in the window's background.
constexpr double AWAY_IDLE_SECONDS = 0.1;
constexpr int FINGER = 0;

/// The most game time one command may play: a day, some twenty minutes of the optimised build's play. A script
/// plays longer with more commands.
constexpr double MOST_PLAYED_SECONDS = 24 * 3600;
/// The longest trip to the background: ten years, longer than a player leaves a game alone, and still whole seconds
/// of 32 bits everywhere the game counts them.
constexpr double MOST_AWAY_SECONDS = 10 * 365 * 24 * 3600;
/// A long time away is heard in at most this many steps, each at least `AWAY_IDLE_SECONDS`, so that it ends soon.
constexpr double MOST_AWAY_STEPS = 24 * 3600 / AWAY_IDLE_SECONDS;

std::string_view Trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

/// A `#` begins a comment where it begins a word, so that "C#" stays text.
std::string_view WithoutComment(std::string_view line) {
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '#' && (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1])))) {
      return Trimmed(line.substr(0, at));
    }
  }
  return Trimmed(line);
}

/// Refuses a command whose part is not built into the game yet.
[[noreturn]] void NotAvailable(std::string_view needs) {
  throw std::runtime_error(fmt::format("not available yet: needs {}", needs));
}

}  // namespace

/// The words of one command line after its name.
class Player::Words {
 public:
  explicit Words(std::string_view text) : rest(text) {}

  std::string_view Next(std::string_view what) {
    rest = Trimmed(rest);
    if (rest.empty()) throw std::invalid_argument(fmt::format("expected {}", what));
    const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
  }

  double Number(std::string_view what) {
    const std::string_view word = Next(what);
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number)) {
      throw std::invalid_argument(fmt::format("expected {}, not \"{}\"", what, word));
    }
    return number;
  }

  /// Seconds of game time, from 0 to `most` (named as `mostText` in the error).
  double Seconds(double most = MOST_PLAYED_SECONDS, std::string_view mostText = "a day of game time") {
    const double seconds = Number("seconds");
    if (seconds < 0) throw std::invalid_argument("seconds cannot be negative");
    if (seconds > most) {
      throw std::invalid_argument(fmt::format("at most {} seconds ({}) in one command", most, mostText));
    }
    return seconds;
  }

  /// Everything left, spaces inside included.
  std::string_view Rest(std::string_view what) {
    rest = Trimmed(rest);
    if (rest.empty()) throw std::invalid_argument(fmt::format("expected {}", what));
    return std::exchange(rest, {});
  }

  /// Takes the next word when it is `word`.
  bool Optional(std::string_view word) {
    const std::string_view left = Trimmed(rest);
    if (left != word && !left.starts_with(std::string(word) + " ")) return false;
    rest = left.substr(word.size());
    return true;
  }

  void End() const {
    if (!Trimmed(rest).empty()) throw std::invalid_argument(fmt::format("unexpected \"{}\"", Trimmed(rest)));
  }

 private:
  std::string_view rest;
};

struct Player::Command {
  std::string_view name;
  void (Player::*run)(Words&);
};

const Player::Command Player::COMMANDS[] = {
    {"wait", &Player::Wait},
    {"tap", &Player::Tap},
    {"down", &Player::Down},
    {"move", &Player::Move},
    {"up", &Player::Up},
    {"press", &Player::Press},
    {"key", &Player::Key},
    {"type", &Player::Type},
    {"shake", &Player::Shake},
    {"resize", &Player::Resize},
    {"away", &Player::Away},
    {"until", &Player::Until},
    {"ui", &Player::Ui},
    {"looks", &Player::Looks},
    {"state", &Player::State},
    {"expect", &Player::Expect},
    {"expect-error", &Player::ExpectError},
    {"shot", &Player::Shot},
    {"monkey", &Player::RunMonkey},
    {"autoplay", &Player::Autoplay},
    {"quit", &Player::Quit},
    {"kill", &Player::Kill},
};

Player::Player(const PlayOptions& options, std::ostream& answers, std::ostream& errors)
    : options(options),
      answers(answers),
      errors(errors),
      size(options.size),
      monkeyDice(options.seed ? *options.seed ^ 0x6d6f6e6b6579 : std::random_device()()) {
  Clock::UseVirtual(LaunchTime(options));
  launchedAt = Clock::RealTime();
  // The game's own pictures (one the player shares) are drawn as a shot is.
  Graphics::SetCaptureOnDemand([this] { return DrawNow(); });
  if (options.seed) Chance::Seed(*options.seed);
  Log::SetListener([this](Log::Level level, std::string_view message) {
    if (level != Log::Level::Error) return;
    const std::lock_guard lock(errorMutex);
    const auto expected = std::ranges::find_if(
        expectedErrors, [message](const std::string& text) { return message.find(text) != std::string_view::npos; });
    if (expected != expectedErrors.end()) {
      expectedErrors.erase(expected);
    } else if (!loggedError) {
      loggedError = message;
    }
  });
  Input::Resize(options.size);
  Input::NextFrame();  // the window has its size before the first frame, for a shot taken then
  game = std::make_unique<Game>(GameOptions{.dataDirectory = options.dataDirectory,
                                            .backendFile = options.backendFile,
                                            .offline = options.offline,
                                            .freePurchases = options.freePurchases});
  // Scripts run unattended, so a fresh data folder comes with the age question answered unless --age 0 asks for it.
  const int age = options.age.value_or(AgeGate::IsResolved() ? 0 : PlayOptions::DEFAULT_AGE);
  if (age > 0) AgeGate::Record(age);
  if (!options.scene.empty()) {
    if (!World::Get().HasScene(options.scene)) throw std::invalid_argument("there is no scene " + options.scene);
    World::Get().LoadScene(options.scene);
  }
  // As the save is written, but without preparing it for a save, which would stamp it.
  SetStateSource([] { return ::ToJson(SaveData::Instance(), JsonOptions::Save()); });
}

Player::~Player() {
  Graphics::SetCaptureOnDemand(nullptr);
  Log::SetListener(nullptr);
}

int Player::Run(std::istream& script) {
  int number = 0;
  for (std::string line; !ended && std::getline(script, line);) {
    ++number;
    const std::string_view command = WithoutComment(line);
    if (command.empty()) continue;
    try {
      Execute(command);
    } catch (const std::exception& failure) {
      errors << fmt::format("tunnelmancer-play: line {}: {}: {}\n", number, command, failure.what()) << std::flush;
      return 1;
    }
  }
  if (ended) return 0;
  try {
    QuitGame();
  } catch (const std::exception& failure) {
    errors << fmt::format("tunnelmancer-play: quitting after the last line: {}\n", failure.what()) << std::flush;
    return 1;
  }
  return 0;
}

void Player::Execute(std::string_view line) {
  Words words(line);
  const std::string_view name = words.Next("a command");
  for (const Command& command : COMMANDS) {
    if (command.name == name) return (this->*command.run)(words);
  }
  throw std::invalid_argument(fmt::format("no command \"{}\"", name));
}

void Player::Step() {
  Clock::Advance(1 / FRAMES_PER_SECOND);
  // There is no window here: a size the game asks for is the new screen at once, and full screen or a trip to the
  // background that the game asks for changes nothing; `away` plays the background.
  if (const auto wanted = Application::TakeWindowSizeRequest()) {
    size = *wanted;
    Input::Resize(size);
  }
  Application::TakeFullScreenRequest();
  Application::TakeMinimizeRequest();
  Input::NextFrame();
  game->Loop().Frame();
  // The backend works on its own thread; on a virtual clock its replies must not depend on the machine's speed.
  if (Backend::IsInstalled()) Backend::Get().WaitForWork();
  ThrowIfUnhealthy();
}

void Player::StepFrames(long frames) {
  for (long frame = 0; frame < frames; ++frame) Step();
}

bool Player::WaitUntilItTakesPresses(Vec2 point) {
  if (!Pointers::HeldOff(point)) return false;
  WaitWhileHeldOff(point);
  return true;
}

void Player::WaitWhileHeldOff(Vec2 point) {
  // A second at most: a part that keeps settling longer than any screen does is not waited for. The first frame
  // runs at once, since nothing has changed since the look that found the point held off.
  for (long frame = 0; frame < ToLong(FRAMES_PER_SECOND) && (frame == 0 || Pointers::HeldOff(point)); ++frame) {
    Step();
  }
}

void Player::ThrowIfUnhealthy() {
  {
    const std::lock_guard lock(errorMutex);
    if (loggedError) throw std::runtime_error("the game logged an error: " + *loggedError);
  }
  if (!Terms::MissingTerms().empty()) {
    throw std::runtime_error(fmt::format("the term \"{}\" is missing", Terms::MissingTerms().front()));
  }
}

void Player::ThrowIfExpectedErrorsMissing() {
  const std::lock_guard lock(errorMutex);
  if (!expectedErrors.empty()) {
    throw std::runtime_error(fmt::format("the game never logged the expected error \"{}\"", expectedErrors.front()));
  }
}

void Player::QuitGame() {
  ended = true;
  game->Loop().Quit();
  ThrowIfUnhealthy();
  ThrowIfExpectedErrorsMissing();
}

Vec2 Player::PointAt(Words& words) const {
  const double x = words.Number("X, a fraction of the width");
  const double y = words.Number("Y, a fraction of the height");
  words.End();
  if (x < 0 || x > 1 || y < 0 || y > 1) throw std::invalid_argument("X and Y are fractions of the window, 0 to 1");
  return {static_cast<float>(x * size.x), static_cast<float>(y * size.y)};
}

// Commands

void Player::Wait(Words& words) {
  const double seconds = words.Seconds();
  words.End();
  StepFrames(ToLong(RoundAway(seconds * FRAMES_PER_SECOND)));
}

void Player::Tap(Words& words) {
  pointer = PointAt(words);
  Input::PressFinger(FINGER, pointer);
  Step();
  Input::ReleaseFinger(FINGER, pointer);
  Step();
}

void Player::Down(Words& words) {
  pointer = PointAt(words);
  Input::PressFinger(FINGER, pointer);
  Step();
}

void Player::Move(Words& words) {
  pointer = PointAt(words);
  Input::MoveFinger(FINGER, pointer);
  Step();
}

void Player::Up(Words& words) {
  words.End();
  Input::ReleaseFinger(FINGER, pointer);
  Step();
}

namespace {

/// The middle of the control named `key` when a tutorial's blocker lies over it and takes a tap there as the step
/// the finger asks for: a tap on it then reaches the tutorial, as a player's does.
std::optional<Vec2> UnderTheFinger(std::string_view key) {
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (!item.isControl || item.name != key) continue;
    const Vec2 centre = item.area.Center();
    GameObject* taker = Pointers::PressTarget(centre);
    const TutorialTapArea* blocker = taker ? taker->GetComponent<TutorialTapArea>() : nullptr;
    if (!blocker || !blocker->finger || blocker->finger->Target() != item.object) continue;
    if (blocker->finger->AsksForTapAt({centre.x, Canvases::ScreenSize().y - centre.y})) return centre;
  }
  return std::nullopt;
}

}  // namespace

void Player::Press(Words& words) {
  const std::string_view key = words.Rest("an object name or a text");
  const auto aim = [this, key] {
    const CanvasQuery::TapPoint target = CanvasQuery::Locate(key);
    const std::optional<Vec2> underFinger = target.problem.empty() ? std::nullopt : UnderTheFinger(key);
    if (!target.problem.empty() && !underFinger) throw std::runtime_error(target.problem);
    pointer = underFinger ? *underFinger : target.point;
  };
  aim();
  // What has just come up may still be sliding into place: once it takes presses, the finger finds it again.
  if (WaitUntilItTakesPresses(pointer)) aim();
  Input::PressFinger(FINGER, pointer);
  Step();
  Input::ReleaseFinger(FINGER, pointer);
  Step();
}

void Player::Key(Words& words) {
  const std::string key(words.Rest("a key name"));
  if (!IsKeyName(key)) {
    throw std::invalid_argument(fmt::format(
        "no key \"{}\": keys go by their names in lower case, such as a, 1, return, left, space or back", key));
  }
  Input::PressKey(key);
  Step();
  Input::ReleaseKey(key);
  Step();
}

void Player::Type(Words& words) {
  Input::Type(words.Rest("text"));
  Step();
}

void Player::Shake(Words& words) {
  words.End();
  Input::Shake();
  Step();
}

void Player::Resize(Words& words) {
  const std::string text(words.Next("WxH"));
  words.End();
  const auto wanted = ParseWindowSize(text);
  if (!wanted) {
    throw std::invalid_argument(fmt::format("expected WxH, each side from 1 to {}, such as 960x540", MAX_WINDOW_SIDE));
  }
  size = *wanted;
  Input::Resize(size);
  Step();
}

void Player::Away(Words& words) {
  const double seconds = words.Seconds(MOST_AWAY_SECONDS, "ten years");
  words.End();
  const double step = std::max(AWAY_IDLE_SECONDS, seconds / MOST_AWAY_STEPS);
  GameLoop& loop = game->Loop();
  loop.Pause();
  ThrowIfUnhealthy();
  for (double left = seconds; left > 0; left -= step) {
    Clock::Advance(std::min(left, step));
    loop.Idle();
    ThrowIfUnhealthy();
  }
  loop.Resume();
  ThrowIfUnhealthy();
}

namespace {

bool ShowsText(std::string_view wanted) {
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (item.text.find(wanted) != std::string::npos) return true;
  }
  return false;
}

/// What the `ui` command prints.
struct UiReport {
  struct Control {
    std::string name;
    std::string text;
    /// The centre, in fractions of the window from the top left, as `tap` takes them.
    double x = 0;
    double y = 0;
    bool enabled = false;

    void Describe(Archive& archive) {
      archive("name", name);
      archive("text", text);
      archive("x", x);
      archive("y", y);
      archive("enabled", enabled);
    }
  };

  std::string scene;
  std::vector<std::string> screens;
  std::vector<std::string> texts;
  std::vector<Control> controls;

  void Describe(Archive& archive) {
    archive("scene", scene);
    archive("screens", screens);
    archive("texts", texts);
    archive("controls", controls);
  }
};

/// What the `looks` command prints for each text on screen: how large it is drawn and in what colour, so that a
/// script can hold its size to the floor and, against the pixels of a shot, its colour to the contrast it needs.
struct TextLook {
  std::string text;
  /// The drawn size of its letters, in window pixels.
  double pixels = 0;
  /// The colour it is drawn in, its canvas groups' fading taken into the alpha.
  double r = 0, g = 0, b = 0, a = 0;
  bool outlined = false;
  /// In window pixels from the top left.
  double left = 0, top = 0, width = 0, height = 0;

  void Describe(Archive& archive) {
    archive("text", text);
    archive("pixels", pixels);
    archive("r", r);
    archive("g", g);
    archive("b", b);
    archive("a", a);
    archive("outlined", outlined);
    archive("left", left);
    archive("top", top);
    archive("width", width);
    archive("height", height);
  }
};

struct LooksReport {
  std::vector<TextLook> texts;
  void Describe(Archive& archive) { archive("texts", texts); }
};

}  // namespace

void Player::Until(Words& words) {
  const double seconds = words.Seconds();
  const std::string wanted(words.Rest("a text to wait for"));
  for (long frame = 0; !ShowsText(wanted); ++frame) {
    if (frame >= static_cast<long>(seconds * FRAMES_PER_SECOND)) {
      throw std::runtime_error(fmt::format("no visible text contains \"{}\" after {} s", wanted, seconds));
    }
    Step();
  }
}

void Player::Ui(Words& words) {
  words.End();
  UiReport report;
  report.scene = World::Get().ActiveScene().Name();
  // The active screens, oldest first; never makes a manager where there is none.
  if (UIScreenManager::IsAlive()) {
    for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
      if (screen) report.screens.push_back(screen->ScreenName());
    }
  }
  const Vec2 window(glm::max(size, Vec2i(1)));
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    std::string text = item.text;
    if (!item.isControl) {
      if (!text.empty()) report.texts.push_back(std::move(text));
      continue;
    }
    const Vec2 centre = item.area.Center() / window;
    report.controls.push_back({item.name, std::move(text), centre.x, centre.y, item.interactable});
  }
  answers << ::ToJson(report) << '\n' << std::flush;
}

void Player::Looks(Words& words) {
  words.End();
  LooksReport report;
  for (const CanvasQuery::Item& item : CanvasQuery::Visible()) {
    if (item.isControl || item.text.empty() || !item.object) continue;
    Label* label = item.object->GetComponent<Label>();
    if (!label) continue;
    const Canvas* canvas = label->GetCanvas();
    const Color color = label->Style().color * label->GetColor();
    float alpha = color.a;
    for (const GameObject* at = item.object; at; at = at->Parent()) {
      if (const auto* group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    }
    report.texts.push_back({.text = item.text,
                            .pixels = label->Laid().size * (canvas ? canvas->ScaleFactor() : 1.0f),
                            .r = color.r,
                            .g = color.g,
                            .b = color.b,
                            .a = alpha,
                            .outlined = label->Style().outlineWidth > 0,
                            .left = item.area.x,
                            .top = item.area.y,
                            .width = item.area.width,
                            .height = item.area.height});
  }
  answers << ::ToJson(report) << '\n' << std::flush;
}

void Player::State(Words& words) {
  words.End();
  if (!stateSource) NotAvailable("the save model");
  answers << stateSource() << '\n' << std::flush;
}

void Player::Expect(Words& words) {
  const Expectation expectation = Expectation::Parse(words.Rest("POINTER OP VALUE"));
  if (!stateSource) NotAvailable("the save model");
  if (const auto failure = expectation.Check(stateSource())) throw std::runtime_error(*failure);
}

void Player::ExpectError(Words& words) {
  const std::string text(words.Rest("the text of an error"));
  const std::lock_guard lock(errorMutex);
  expectedErrors.push_back(text);
}

void Player::Shot(Words& words) {
  const std::string file(words.Rest("a file name"));
  DrawNow().SavePng(file);
}

Bitmap Player::DrawNow() const {
  // A context is made for the picture only, so that playing never needs one.
  const auto context = OffscreenContext::Create(size);
  if (!context) throw std::runtime_error("cannot draw: " + OffscreenContext::Failure());
  Graphics::Attach();
  const ScopeGuard detach([] { Graphics::Detach(); });
  return Graphics::Capture();
}

void Player::RunMonkey(Words& words) {
  const double seconds = words.Seconds();
  words.End();
  for (const std::string& line : Monkey::Plan(monkeyDice, seconds, size)) {
    Log::Info("monkey: {}", line);
    try {
      Execute(line);
    } catch (const std::exception& failure) {
      throw std::runtime_error(fmt::format("after \"{}\": {}", line, failure.what()));
    }
  }
}

void Player::Autoplay(Words& words) {
  const double seconds = words.Seconds();
  const bool untilPrestige = words.Optional("prestige");
  const bool careless = words.Optional("careless");
  words.End();
  if (!autoPlayer) {
    AutoPlayer::Hands hands{
        .tap =
            [this](Vec2 point) {
              pointer = point;
              // What has just come up may still be sliding into place: a player who sees what was aimed at move
              // from under the finger looks again rather than tapping where it stood.
              const Pointers::PressLook look =
                  aimed && aimed->first == point ? aimed->second : Pointers::LookAt(pointer);
              aimed.reset();
              if (look.heldOff) {
                WaitWhileHeldOff(pointer);
                if (Pointers::PressTarget(pointer) != look.target) return;
              }
              Input::PressFinger(FINGER, pointer);
              Step();
              Input::ReleaseFinger(FINGER, pointer);
              Step();
            },
        .aim = [this](Vec2 point) { aimed.emplace(point, Pointers::LookAt(point)); },
        .drag =
            [this](Vec2 from, Vec2 to) {
              constexpr int SLIDE_FRAMES = 8, HOLD_FRAMES = 6;
              pointer = from;
              WaitUntilItTakesPresses(pointer);
              Input::PressFinger(FINGER, pointer);
              Step();
              for (int frame = 1; frame <= SLIDE_FRAMES; ++frame) {
                pointer = glm::mix(from, to, static_cast<float>(frame) / SLIDE_FRAMES);
                Input::MoveFinger(FINGER, pointer);
                Step();
              }
              // Held still before lifting, the list stops where the finger left it instead of coasting on.
              StepFrames(HOLD_FRAMES);
              Input::ReleaseFinger(FINGER, pointer);
              Step();
            },
        .trace =
            [this](const std::vector<Vec2>& line) {
              if (line.empty()) return;
              pointer = line.front();
              WaitUntilItTakesPresses(pointer);
              Input::PressFinger(FINGER, pointer);
              Step();
              for (const Vec2& at : line) {
                pointer = at;
                Input::MoveFinger(FINGER, pointer);
                Step();
              }
              Input::ReleaseFinger(FINGER, pointer);
              Step();
            },
        .wait = [this](long frames) { StepFrames(frames); },
        .window = [this] { return size; },
        .now = [this] { return Clock::RealTime() - launchedAt; },
    };
    autoPlayer = std::make_unique<AutoPlayer>(std::move(hands), [this](const std::string& milestone) {
      Log::Info("autoplay: {}", milestone);
      answers << milestone << '\n' << std::flush;
    });
  }
  autoPlayer->PlayFightsCarelessly(careless);
  autoPlayer->Play(seconds, untilPrestige);
  autoPlayer->NoteLongestIdle();
}

void Player::Quit(Words& words) {
  words.End();
  QuitGame();
}

void Player::Kill(Words& words) {
  words.End();
  ThrowIfExpectedErrorsMissing();
  answers.flush();
  errors.flush();
  // Ends the process on the spot, as the system kills an app: no quit hooks, no destructors, no saving.
  std::_Exit(0);
}
