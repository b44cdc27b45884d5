#include "app/Game.h"

#include <fmt/format.h>

#include <future>

#include "app/Features.h"
#include "engine/art/Art.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "engine/host/Application.h"
#include "engine/host/HostError.h"
#include "engine/scene/World.h"
#include "foundation/NistServerTime.h"
#include "foundation/ResourceManager.h"
#include "platform/QuorvelCoreData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "platform/gameservice/SocialPlatform.h"
#include "save/MobileSaveSystem.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/ads/LocalAdService.h"
#include "services/backend/LocalBackend.h"
#include "services/gameservice/LocalGameService.h"
#include "services/phone/AnalyticsSink.h"
#include "services/phone/DeepLinks.h"
#include "services/phone/LocalNotifications.h"
#include "services/store/LocalPurchaseService.h"

namespace {

constexpr std::string_view FIRST_SCENE = "__Scenes/LoadingScene";
/// The theme's ink, behind everything.
constexpr uint32_t BACKGROUND = 0x14121f;

/// The game service's file lies beside the backend's, so a folder named in its place would have it written into that
/// folder's parent.
std::filesystem::path BackendFile(const std::filesystem::path& named) {
  if (named.empty()) return LocalBackend::DefaultFile();
  std::error_code error;
  const auto status = std::filesystem::status(named, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw HostError("cannot use " + named.string() + " as the backend's file: it is not a file");
  }
  return named;
}

/// A write that a kill cut short leaves its temporary file behind, beside the file it was to replace, which is still
/// whole. The saves' own are the save loader's, which can use one that was written whole. Beside a backend's file
/// named elsewhere only the files the game writes there are its own.
void ClearUnfinishedWrites(const std::filesystem::path& backendFile) {
  const std::filesystem::path& folder = Paths::DataDirectory();
  RemoveUnfinishedWrites(folder, MobileSaveSystem::savePrefix);
  RemoveUnfinishedWrites(DeepLinks::Inbox(folder));
  RemoveUnfinishedWrite(backendFile);
  RemoveUnfinishedWrite(LocalGameService::FileBeside(backendFile));
}

/// The engine learns the program's name first: the data folder's lock and the default folder are named after it.
const std::filesystem::path& Named(const std::filesystem::path& dataDirectory) {
  Paths::SetProgramName(std::string(PROGRAM_NAME));
  return dataDirectory;
}

}  // namespace

Game::Game(const GameOptions& options, const std::function<void()>& alongside)
    // A call to action comes up in the middle of play with the tutorials' chime: it is made while the game loads.
    : data(Named(options.dataDirectory)), sounds({ResourceManager::AudioPath(AudioLabel::Tutorial)}) {
  Memory::MapBigBlocksApart();
  Paths::SetDataDirectory(data.Directory());
  const std::filesystem::path backendFile = BackendFile(options.backendFile);
  // A game started before in this process may still be writing there.
  if (GameService::IsInstalled()) GameService::Get().FinishWrites();
  ClearUnfinishedWrites(backendFile);
  Log::Open(data.Directory() / fmt::format("{}.log", PROGRAM_NAME));
  Log::Info("{} {} on {}", PROGRAM_NAME, TUNNELMANCER_VERSION, data.Directory().string());
  Application::SetOffline(options.offline);
  Backend::Install(std::make_unique<LocalBackend>(backendFile, Paths::Asset("data/config")));
  // The platform account is the player's, not the installation's: it sits with the backend's file.
  auto gameService = std::make_unique<LocalGameService>(LocalGameService::FileBeside(backendFile));
  GameServicePlatform::UseGameScreensAsViews(*gameService);
  GameService::Install(std::move(gameService));
  AdService::Install(std::make_unique<LocalAdService>());
  // A game before this one in the process writes out what it still holds before the file is opened anew.
  PlexaAnalyticsEvent::Install(nullptr);
  PlexaAnalyticsEvent::Install(std::make_shared<AnalyticsSink>(AnalyticsSink::DefaultFile()));
  LocalNotifications::Install(
      std::make_unique<LocalNotifications>(LocalNotifications::DefaultFile(), options.desktopNotifications));
  // Notifications are planned only while the game is in the background, which is when no frames run.
  World::Get().OnIdle += Callback<>::Unowned([] { LocalNotifications::Get().ShowDue(Clock::Utc()); });
  auto store = std::make_unique<LocalPurchaseService>(options.freePurchases);
  // The desktop's store keeps nothing itself; the lasting purchases are those the save records.
  store->SetOwnedProducts([] {
    std::vector<std::string> owned;
    if (!SaveData::HasInstance()) return owned;
    const SaveData& save = SaveData::Instance();
    owned.insert(owned.end(), save.offersPurchased.begin(), save.offersPurchased.end());
    owned.insert(owned.end(), save.pickaxeFeaturesPurchased.begin(), save.pickaxeFeaturesPurchased.end());
    owned.insert(owned.end(), save.entitlementIAPs.begin(), save.entitlementIAPs.end());
    return owned;
  });
  PurchaseService::Install(std::move(store));
  // Requests still on their way, such as the closing cloud save, are answered before the program ends, and the
  // files written on threads of their own are on the disk.
  World::Get().OnQuit += Callback<>::Unowned([] {
    Backend::Get().Flush();
    GameService::Get().FinishWrites();
    PlexaAnalyticsEvent::Flush();
    SaveSystem::WaitForPurges();
  });
  NistServerTime::Configure({.host = QuorvelCoreData::Get().TimeServerHost});
  const std::filesystem::path texts = Paths::Asset("data/text");
  const auto registerFeatures = [texts] {
    Terms::LoadFolder(texts);
    RegisterFeatures();
  };
  if (alongside) {
    // The texts and the content take a good part of a start, and what the caller does meanwhile needs none of them.
    std::future<void> registering = std::async(std::launch::async, registerFeatures);
    try {
      alongside();
    } catch (...) {
      registering.wait();
      throw;
    }
    registering.get();
  } else {
    registerFeatures();
  }
  loop = std::make_unique<GameLoop>(FIRST_SCENE, Color::Hex(BACKGROUND));
}
