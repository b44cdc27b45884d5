#include "engine/host/Host.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/SoftwareDrawing.h"
#include "engine/host/Application.h"
#include "engine/host/Clipboard.h"
#include "engine/host/EventClock.h"
#include "engine/host/HostError.h"
#include "engine/host/Lifecycle.h"
#include "engine/host/ServerTime.h"
#include "engine/input/Input.h"

namespace {

/// Raised by signal handlers too, so it must stay a lock-free atomic and nothing more.
std::atomic<int> quitRequests = 0;
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<int> targetFrameRate = 60;
bool offline = false;
bool fullScreen = false;
std::optional<bool> fullScreenRequest;
std::optional<Vec2i> windowSizeRequest;
bool minimizeRequest = false;
Callback<> closeHandler;
/// Set while a window runs the game: messages to log after its next swap.
bool windowRunning = false;
std::vector<std::string> logWhenShown;

/// While in the background the host only looks for events, this often.
constexpr int BACKGROUND_WAIT_MS = 100;
/// The only button that is a finger; the others mean nothing on a phone.
constexpr int FINGER_BUTTON = SDL_BUTTON_LEFT;
constexpr int MOUSE_FINGER = 0;

/// The display server's time of the press the window library hands over next, when the server gave one.
std::optional<uint32_t> nextPressServerTime;
EventClock pressClock;

/// When a press was made, on the real clock: presses that wait out a slow frame all arrive at once, but were made
/// apart. The window library stamps an event only when the game reads it, so the display server's own stamp, where
/// it gives one, comes first.
double PressMadeAt(Uint32 ticks) {
  const double now = Clock::RealTime();
  if (const auto server = std::exchange(nextPressServerTime, std::nullopt)) return pressClock.MadeAt(*server, now);
  const double ago = static_cast<double>(static_cast<int32_t>(SDL_GetTicks() - ticks)) / 1000;
  return now - std::max(0.0, ago);
}

void RequestQuitFromSignal(int) { quitRequests.fetch_add(1); }

std::string KeyName(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

/// The desktop's clipboard, reached through the window's connection to the display.
class WindowClipboard : public Clipboard::Backend {
 public:
  std::optional<std::string> Read() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string copy = text;
    SDL_free(text);
    return copy;
  }

  void Write(std::string_view text) override {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
      Log::Warning("cannot put text on the clipboard: {}", SDL_GetError());
    }
  }
};

/// A side of a window's size, from 1 to the largest.
std::optional<int> ParseSide(std::string_view text) {
  int side = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  if (error != std::errc() || end != text.data() + text.size() || side < 1 || side > MAX_WINDOW_SIDE) return {};
  return side;
}

/// Offscreen windows are for tests, which ask for them; a player who gets one by default would see nothing.
void RequireDisplay() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw HostError(fmt::format("no display to open a window on: {}", SDL_GetError()));
  }
  ListenForServerTimes();
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver == "offscreen" || driver == "dummy") && !(asked && asked[0])) {
    SDL_Quit();
    throw HostError("no display to open a window on (SDL_VIDEODRIVER=offscreen runs without one)");
  }
}

void AskForGlEs3() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// Runs work on a thread of its own from its making until `Finish`. What the work throws is logged: it never keeps
/// the window from opening.
class Alongside {
 public:
  explicit Alongside(const std::function<void()>& work) {
    if (!work) return;
    thread = std::thread([work] {
      try {
        work();
      } catch (...) {
        Log::CurrentException(typeid(Host), "work alongside the window");
      }
    });
  }
  ~Alongside() { Finish(); }
  Alongside(const Alongside&) = delete;
  Alongside& operator=(const Alongside&) = delete;

  void Finish() {
    if (thread.joinable()) thread.join();
  }

 private:
  std::thread thread;
};

/// Adaptive vertical sync where offered, else plain, else none; the frame cap holds in every case.
const char* SyncToDisplay() {
  if (SDL_GL_SetSwapInterval(-1) == 0) return "adaptive";
  if (SDL_GL_SetSwapInterval(1) == 0) return "on";
  SDL_GL_SetSwapInterval(0);
  return "off";
}

}  // namespace

std::optional<Vec2i> ParseWindowSize(std::string_view text) {
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return {};
  const auto width = ParseSide(text.substr(0, cross)), height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return {};
  return Vec2i(*width, *height);
}

bool IsKeyName(std::string_view name) {
  if (name == "back") return true;
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  // A name that the window hands out leads back to itself; Escape, say, is handed out as "back".
  return key != SDLK_UNKNOWN && KeyName(key) == name;
}

void Application::Quit() { quitRequests.fetch_add(1); }
bool Application::IsQuitRequested() { return quitRequests.load() > 0; }
void Application::Close() {
  if (closeHandler) {
    closeHandler();
  } else {
    Quit();
  }
}
void Application::SetCloseHandler(Callback<> handler) { closeHandler = std::move(handler); }
int Application::TargetFrameRate() { return targetFrameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = std::max(1, framesPerSecond); }
bool Application::IsOffline() { return offline; }
void Application::SetOffline(bool isOffline) { offline = isOffline; }
bool Application::IsFullScreen() { return fullScreen; }
void Application::SetFullScreen(bool on) {
  fullScreen = on;
  fullScreenRequest = on;
}
void Application::SetWindowSize(Vec2i size) { windowSizeRequest = size; }
std::optional<bool> Application::TakeFullScreenRequest() { return std::exchange(fullScreenRequest, std::nullopt); }
std::optional<Vec2i> Application::TakeWindowSizeRequest() { return std::exchange(windowSizeRequest, std::nullopt); }
void Application::Minimize() { minimizeRequest = true; }
bool Application::TakeMinimizeRequest() { return std::exchange(minimizeRequest, false); }
void Application::LogOnceShown(std::string message) {
  if (windowRunning) {
    logWhenShown.push_back(std::move(message));
  } else {
    Log::Info("{}", message);
  }
}

struct Host::Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  struct sigaction previousInterrupt{};
  struct sigaction previousTerminate{};

  Window(const WindowOptions& options);
  ~Window();

  Vec2i DrawableSize() const {
    Vec2i size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
  }

  void CatchQuitSignals();
  /// Carries out what the game asked of the window since the last frame.
  void FollowRequests();
  void Deliver(const SDL_Event& event, HostedGame& game, Lifecycle& lifecycle);
  void DeliverWindowEvent(const SDL_WindowEvent& event, HostedGame& game, Lifecycle& lifecycle);
};

Host::Window::Window(const WindowOptions& options) {
  // The host catches the quit signals itself, so that they reach the game's quit hooks like a closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  AskForFewerSoftwareDrawingThreads();
  RequireDisplay();
  // Started once the display's connection is up, since the work may start more of the same library, and over before
  // anything closes it again.
  Alongside alongside(options.alongside);
  AskForGlEs3();
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                            options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) {
    const std::string reason = SDL_GetError();
    alongside.Finish();
    SDL_Quit();
    throw HostError("cannot open a window with OpenGL ES 3.0: " + reason);
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    const std::string reason = SDL_GetError();
    alongside.Finish();
    SDL_DestroyWindow(window);
    SDL_Quit();
    throw HostError("no OpenGL ES 3.0 on this machine: " + reason);
  }
  const char* sync = SyncToDisplay();
  const Vec2i size = DrawableSize();
  Input::Resize(size);
  Log::Info("window {}x{} on {}, vertical sync {}", size.x, size.y, SDL_GetCurrentVideoDriver(), sync);
  Graphics::Attach();
  Clipboard::SetBackend(std::make_unique<WindowClipboard>());
  CatchQuitSignals();
  alongside.Finish();
}

Host::Window::~Window() {
  sigaction(SIGINT, &previousInterrupt, nullptr);
  sigaction(SIGTERM, &previousTerminate, nullptr);
  Clipboard::SetBackend(nullptr);
  // The card's copies go while the context that holds them is still there.
  Graphics::Detach();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

void Host::Window::CatchQuitSignals() {
  struct sigaction action{};
  action.sa_handler = RequestQuitFromSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInterrupt);
  sigaction(SIGTERM, &action, &previousTerminate);
}

void Host::Window::FollowRequests() {
  if (const auto on = Application::TakeFullScreenRequest()) {
    if (SDL_SetWindowFullscreen(window, *on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Log::Warning("cannot {} full screen: {}", *on ? "enter" : "leave", SDL_GetError());
    }
  }
  if (const auto size = Application::TakeWindowSizeRequest()) {
    SDL_SetWindowSize(window, std::max(1, size->x), std::max(1, size->y));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // The window's minimised event then pauses the game, as any other trip to the background does.
  if (Application::TakeMinimizeRequest()) SDL_MinimizeWindow(window);
}

void Host::Window::Deliver(const SDL_Event& event, HostedGame& game, Lifecycle& lifecycle) {
  switch (event.type) {
    case SDL_QUIT:
      // In the background no frame would show the game's question.
      if (lifecycle.IsPaused()) {
        Application::Quit();
      } else {
        Application::Close();
      }
      break;
    case SDL_WINDOWEVENT:
      DeliverWindowEvent(event.window, game, lifecycle);
      break;
    case SDL_SYSWMEVENT:
      if (const auto server = PressServerTime(event)) nextPressServerTime = server;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == FINGER_BUTTON) {
        Input::PressFinger(MOUSE_FINGER, Vec2(event.button.x, event.button.y), PressMadeAt(event.button.timestamp));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == FINGER_BUTTON) {
        Input::ReleaseFinger(MOUSE_FINGER, Vec2(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      Input::MoveFinger(MOUSE_FINGER, Vec2(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      const float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      Input::Scroll(Vec2(event.wheel.preciseX, event.wheel.preciseY) * direction);
      break;
    }
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      Input::PressKey(KeyName(event.key.keysym.sym));
      if (event.key.keysym.sym == SDLK_SPACE) Input::Shake();
      break;
    case SDL_KEYUP:
      Input::ReleaseKey(KeyName(event.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Input::Type(event.text.text);
      break;
    default:
      break;
  }
}

void Host::Window::DeliverWindowEvent(const SDL_WindowEvent& event, HostedGame& game, Lifecycle& lifecycle) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      lifecycle.SetMinimized(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      lifecycle.SetMinimized(false);
      Graphics::DrawNextFrame();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // What the window showed was lost, and must be drawn again though nothing changed.
      Graphics::DrawNextFrame();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      game.Focus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Whatever is held now is let go of elsewhere, where this window cannot hear it.
      Input::ReleaseAll();
      game.Focus(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Input::Resize(DrawableSize());
      Graphics::DrawNextFrame();
      break;
    default:
      break;
  }
}

Host::Host(const WindowOptions& options) : window(std::make_unique<Window>(options)) {}

Host::~Host() = default;

void Host::Run(HostedGame& game) {
  Lifecycle lifecycle(game);
  int quitRequestsHeard = 0;
  bool quitHeld = false;
  bool drawn = false;
  double nextFrame = Clock::RealTime();
  windowRunning = true;
  while (true) {
    for (SDL_Event event; SDL_PollEvent(&event);) window->Deliver(event, game, lifecycle);
    lifecycle.NoteTimeAsleep(Clock::TimeAsleep());

    if (const int requests = quitRequests.load(); requests > quitRequestsHeard) {
      quitRequestsHeard = requests;
      // Asked again while the game holds the quit: the player will not wait, or the game let go through
      // `Application::Quit`.
      if (requests > 1) Log::Info("quitting without asking the game again");
      if (requests > 1 || game.Quit()) break;
      quitHeld = true;
    } else if (quitHeld && game.Quit()) {
      break;
    }

    // A game that holds a quit needs frames to finish what it holds it for.
    if (lifecycle.IsPaused() && !quitHeld) {
      game.Idle();
      SDL_WaitEventTimeout(nullptr, BACKGROUND_WAIT_MS);
      nextFrame = Clock::RealTime();
      continue;
    }

    window->FollowRequests();
    Input::NextFrame();
    game.Frame();
    // A frame that looks as the last did is not drawn again, and the window keeps showing the last.
    if (Graphics::DrewLastFrame()) SDL_GL_SwapWindow(window->window);
    if (!std::exchange(drawn, true)) Log::Info("first frame drawn");
    for (const std::string& message : std::exchange(logWhenShown, {})) Log::Info("{}", message);

    // A late frame is not made up for with a burst of quick ones.
    nextFrame = std::max(nextFrame + 1.0 / Application::TargetFrameRate(), Clock::RealTime());
    std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - Clock::RealTime()));
  }
  windowRunning = false;
  Log::Info("quit");
}
