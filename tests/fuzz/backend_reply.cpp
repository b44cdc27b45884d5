// Feeds arbitrary texts to the game as the backend's answers, with the whole game running on the local backend. The
// input's first line says where the rest goes:
//
//   version-check      the start-up check's answer, as the game hears it
//   unix-check         the server time script's answer
//   title NAME         a payload the backend's operators author (data/config/NAME.json), which the backend's
//                      version check lays over the calendar before the game hears its answer
//   catalog            a catalogue item's custom data, read with the inventory
//   annotation         a granted item's annotation, read with the inventory
//
// Nothing may crash or make the game log an error.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/input/Input.h"
#include "game/SceneController.h"
#include "online/servertime/PFServerTime.h"
#include "online/userdata/PFUserData.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/AgeGate.h"
#include "services/backend/Backend.h"
#include "services/backend/BackendStore.h"
#include "tests/fuzz/FuzzInput.h"
#include "ui/UIScreenManager.h"

namespace fs = std::filesystem;

namespace {

void Step(int frames, Game& game) {
  for (int frame = 0; frame < frames; ++frame) {
    Clock::Advance(1.0 / 60);
    Input::NextFrame();
    game.Loop().Frame();
    Backend::Get().WaitForWork();
  }
}

/// The game on its main scene, logged in to a backend in the scratch folder.
Game& RunningGame() {
  static const std::unique_ptr<Game> game = [] {
    Clock::UseVirtual(1'800'000'000);
    Input::Resize({540, 960});
    auto started = std::make_unique<Game>(GameOptions{.dataDirectory = FuzzInput::Folder() / "game"});
    AgeGate::Record(30);
    for (int frame = 0; frame < 3000 && !(SceneController::IsMainScene() && Backend::Get().IsLoggedIn()); ++frame) {
      Step(1, *started);
    }
    if (!SceneController::IsMainScene() || !Backend::Get().IsLoggedIn()) __builtin_trap();
    return started;
  }();
  return *game;
}

fs::path BackendFile() { return Paths::DataDirectory() / "backend.sqlite"; }

/// The version check as the backend runs it, over payloads of which one is the input.
void AnswerWithTitlePayload(const std::string& name, std::string_view payload) {
  if (name.empty() || name.find_first_of("/.") != std::string::npos) return;
  const fs::path folder = FuzzInput::Folder() / "title";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* shipped : {"BossData", "PickaxeDataList", "BossRushList", "EventPayload"}) {
    const fs::path file = Paths::Asset("data/config") / (std::string(shipped) + ".json");
    if (fs::exists(file)) fs::copy_file(file, folder / file.filename());
  }
  FuzzInput::WriteFile(folder / (name + ".json"), payload);
  BackendStore store(BackendFile());
  const ScriptResult result =
      store.RunScript(Backend::Get().PlayerId(), "VersionCheckv6", "", ScriptContext{.configDirectory = folder});
  PFVersionCheck::OnVersionCheckResult(result.scriptError, result.functionResult);
}

/// Puts the text where the catalogue or a granted item keeps it, and reads the inventory as the game does.
void AnswerWithItemData(bool inCatalog, const std::string& text) {
  {
    BackendStore store(BackendFile());
    if (inCatalog) {
      store.AddCatalogItem(PFUserData::TARGET_CATALOG, {.itemId = "fuzz", .displayName = "Fuzz", .customData = text});
    }
    store.GrantItem(Backend::Get().PlayerId(), "fuzz", inCatalog ? "" : text, std::nullopt);
  }
  PFUserData::GetCatalogs(Callback<>::Unowned([] { PFUserData::CheckVirtualCurrencies(false); }), false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  Game& game = RunningGame();
  const std::string input = FuzzInput::Text(data, size);
  const size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos) return 0;
  const std::string channel = input.substr(0, lineEnd), body = input.substr(lineEnd + 1);
  if (channel == "version-check") {
    PFVersionCheck::OnVersionCheckResult(false, body);
  } else if (channel == "unix-check") {
    PFServerTime::OnCheckPFUnixTimeResult(body, false, Callback<>());
  } else if (channel.starts_with("title ")) {
    AnswerWithTitlePayload(channel.substr(6), body);
  } else if (channel == "catalog" || channel == "annotation") {
    AnswerWithItemData(channel == "catalog", body);
  } else {
    return 0;
  }
  Step(20, game);
  // What the answer opened is closed again, as a player would, so that the next input meets the same screen.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  Step(2, game);
  return 0;
}
