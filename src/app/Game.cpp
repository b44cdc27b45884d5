#include "app/Game.h"

#include <fmt/format.h>

#include "app/Features.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/host/Application.h"
#include "engine/scene/World.h"
#include "foundation/NistServerTime.h"
#include "platform/QuorvelCoreData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/ads/LocalAdService.h"
#include "services/backend/LocalBackend.h"
#include "services/gameservice/LocalGameService.h"
#include "services/phone/AnalyticsSink.h"
#include "services/store/LocalPurchaseService.h"

namespace {

constexpr std::string_view FIRST_SCENE = "__Scenes/LoadingScene";
/// The theme's ink, behind everything.
constexpr uint32_t BACKGROUND = 0x14121f;

/// The engine learns the program's name first: the data folder's default and its lock are named after it.
std::filesystem::path NameAndFindDataDirectory(const GameOptions& options) {
  Paths::SetProgramName(std::string(PROGRAM_NAME));
  return options.dataDirectory.empty() ? Paths::DefaultDataDirectory() : options.dataDirectory;
}

}  // namespace

Game::Game(const GameOptions& options) : data(NameAndFindDataDirectory(options)) {
  Paths::SetDataDirectory(data.Directory());
  Log::Open(data.Directory() / fmt::format("{}.log", PROGRAM_NAME));
  Log::Info("{} {} on {}", PROGRAM_NAME, TUNNELMANCER_VERSION, data.Directory().string());
  Application::SetOffline(options.offline);
  const std::filesystem::path backendFile =
      options.backendFile.empty() ? LocalBackend::DefaultFile() : options.backendFile;
  Backend::Install(std::make_unique<LocalBackend>(backendFile, Paths::Asset("data/config")));
  // The platform account is the player's, not the installation's: it sits with the backend's file.
  GameService::Install(std::make_unique<LocalGameService>(LocalGameService::FileBeside(backendFile)));
  AdService::Install(std::make_unique<LocalAdService>());
  PlexaAnalyticsEvent::Install(std::make_shared<AnalyticsSink>(AnalyticsSink::DefaultFile()));
  auto store = std::make_unique<LocalPurchaseService>();
  // The desktop's store keeps nothing itself; the lasting purchases are those the save records.
  store->SetOwnedProducts([] {
    std::vector<std::string> owned;
    if (!SaveData::HasInstance()) return owned;
    const SaveData& save = SaveData::Instance();
    owned.insert(owned.end(), save.offersPurchased.begin(), save.offersPurchased.end());
    owned.insert(owned.end(), save.pickaxeFeaturesPurchased.begin(), save.pickaxeFeaturesPurchased.end());
    return owned;
  });
  PurchaseService::Install(std::move(store));
  // Requests still on their way, such as the closing cloud save, are answered before the program ends.
  World::Get().OnQuit += Callback<>::Unowned([] {
    Backend::Get().Flush();
    SaveSystem::WaitForPurges();
  });
  NistServerTime::Configure({.host = QuorvelCoreData::Get().TimeServerHost});
  Terms::LoadFolder(Paths::Asset("data/text"));
  RegisterFeatures();
  loop = std::make_unique<GameLoop>(FIRST_SCENE, Color::Hex(BACKGROUND));
}
