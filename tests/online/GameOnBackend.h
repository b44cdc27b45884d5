#pragma once

#include <memory>

#include "app/Features.h"
#include "engine/scene/World.h"
#include "game/SceneController.h"
#include "services/backend/LocalBackend.h"
#include "services/gameservice/LocalGameService.h"
#include "tests/online/OnlineFixture.h"

/// The whole game from its loading scene, on the real local backend and the local game service.
class GameOnBackend : public OnlineTest {
 protected:
  void SetUp() override {
    RegisterFeatures();
    const auto file = folder.Path() / "backend.sqlite";
    auto local = std::make_unique<LocalBackend>(file, folder.Path() / "config");
    backend = local.get();
    Backend::Install(std::move(local));
    auto service = std::make_unique<LocalGameService>(LocalGameService::FileBeside(file));
    gameService = service.get();
    GameService::Install(std::move(service));
  }
  /// The backend's worker must end inside the test, as on a phone it ends with the app.
  void TearDown() override {
    Backend::Install(nullptr);
    GameService::Install(nullptr);
  }

  /// The bytes of a saved game, as another phone of the same platform account would read them.
  std::string SlotBytes(const std::string& slot) {
    // The running game's service lays its file out on a writer thread: another phone reads what has reached it.
    gameService->FinishWrites();
    LocalGameService reader(LocalGameService::FileBeside(folder.Path() / "backend.sqlite"));
    bool signedIn = false;
    reader.SignIn(Callback<GameServiceStatus>::Unowned([&](GameServiceStatus) { signedIn = true; }));
    RunUntil([&] { return signedIn; });
    std::string bytes;
    bool read = false;
    reader.OpenSavedGame(slot, Callback<GameServiceStatus, SavedGame>::Unowned([&](GameServiceStatus, SavedGame game) {
                           reader.ReadSavedGame(game, Callback<GameServiceStatus, std::string>::Unowned(
                                                          [&](GameServiceStatus, std::string b) {
                                                            bytes = std::move(b);
                                                            read = true;
                                                          }));
                         }));
    RunUntil([&] { return read; });
    return bytes;
  }

  /// Writes a saved game as another phone of the same platform account would.
  void WriteSlot(const std::string& slot, const std::string& bytes) {
    LocalGameService writer(LocalGameService::FileBeside(folder.Path() / "backend.sqlite"));
    bool written = false;
    writer.SignIn(Callback<GameServiceStatus>::Unowned([&](GameServiceStatus) {
      writer.OpenSavedGame(
          slot, Callback<GameServiceStatus, SavedGame>::Unowned([&](GameServiceStatus, SavedGame game) {
            writer.CommitSavedGame(game, bytes, 100, "elsewhere",
                                   Callback<GameServiceStatus>::Unowned([&](GameServiceStatus) { written = true; }));
          }));
    }));
    RunUntil([&] { return written; });
  }

  LocalBackend* backend = nullptr;
  LocalGameService* gameService = nullptr;
};
