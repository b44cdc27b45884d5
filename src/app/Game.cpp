#include "app/Game.h"

#include "app/Features.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/host/Application.h"

namespace {

constexpr std::string_view FIRST_SCENE = "__Scenes/LoadingScene";
/// The theme's ink, behind everything.
constexpr uint32_t BACKGROUND = 0x14121f;

}  // namespace

Game::Game(const GameOptions& options)
    : data(options.dataDirectory.empty() ? Paths::DefaultDataDirectory() : options.dataDirectory) {
  Paths::SetDataDirectory(data.Directory());
  Log::Open(data.Directory() / "tunnelmancer.log");
  Log::Info("tunnelmancer {} on {}", TUNNELMANCER_VERSION, data.Directory().string());
  Application::SetOffline(options.offline);
  RegisterFeatures();
  loop = std::make_unique<GameLoop>(FIRST_SCENE, Color::Hex(BACKGROUND));
}
