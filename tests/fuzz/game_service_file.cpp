// Feeds arbitrary bytes to the platform game service's file, as another copy of the game or a damaged disk might
// leave it, and makes every request the game makes of the service. Each must answer, none may throw, and a saved game
// written must read back as written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "engine/scene/World.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "services/gameservice/LocalGameService.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using Status = GameServiceStatus;

/// Runs frames until the service's replies have come.
void Deliver() {
  for (int frame = 0; frame < 3; ++frame) {
    Clock::Advance(1.0 / 60);
    World::Get().Frame();
  }
}

/// The requests made and the answers heard, which must agree once the replies are in.
struct Tally {
  int asked = 0;
  int answered = 0;
};

/// Opens a saved game and reads it, as the restore does.
void OpenAndRead(LocalGameService& service, const std::string& slot, Tally& tally) {
  tally.asked += 2;
  service.OpenSavedGame(slot, Callback<Status, SavedGame>::Unowned([&service, &tally](Status, SavedGame game) {
                          ++tally.answered;
                          service.ReadSavedGame(game, Callback<Status, std::string>::Unowned(
                                                          [&tally](Status, std::string) { ++tally.answered; }));
                        }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  static const bool ready = [] {
    Clock::UseVirtual(1'800'000'000);
    return true;
  }();
  (void)ready;
  const auto file = FuzzInput::Folder() / "game-service.json";
  FuzzInput::WriteFile(file, FuzzInput::Text(data, size));
  LocalGameService service(file);
  Tally tally;
  const auto answer = [&tally](auto...) { ++tally.answered; };
  ++tally.asked;
  service.SignIn(Callback<Status>::Unowned(answer));
  Deliver();
  if (!service.IsSignedIn() || service.ServerAuthCode().empty()) __builtin_trap();

  OpenAndRead(service, PlatformCloudSave::cloudSavePath, tally);
  OpenAndRead(service, PlatformCloudSave::backupCloudSavePath, tally);
  tally.asked += 2;
  service.ShowSavedGamePicker(
      "fuzz", 5, Callback<Status, SavedGame>::Unowned([&service, &tally](Status picked, SavedGame game) {
        ++tally.answered;
        if (picked == Status::Success) {
          service.ReadSavedGame(
              game, Callback<Status, std::string>::Unowned([&tally](Status, std::string) { ++tally.answered; }));
        } else {
          ++tally.answered;
        }
      }));
  (void)service.IsAchievementUnlocked("achievement");
  ++tally.asked;
  service.ReportAchievementProgress("achievement", 100, Callback<bool>::Unowned(answer));
  if (!service.IsAchievementUnlocked("achievement")) __builtin_trap();
  service.ReportScore("board", 42, "1");
  if (service.ScoresOf("board").empty() || service.ScoresOf("board").front() != "42 1") __builtin_trap();
  Deliver();
  if (tally.answered != tally.asked) __builtin_trap();

  const std::string bytes = "{\"saved\":true}";
  std::string readBack;
  service.OpenSavedGame(
      PlatformCloudSave::cloudSavePath, Callback<Status, SavedGame>::Unowned([&](Status, SavedGame game) {
        service.CommitSavedGame(game, bytes, 60, "fuzz", Callback<Status>::Unowned([&, game](Status) {
                                  service.ReadSavedGame(
                                      game, Callback<Status, std::string>::Unowned(
                                                [&](Status, std::string got) { readBack = std::move(got); }));
                                }));
      }));
  Deliver();
  Deliver();
  if (readBack != bytes) __builtin_trap();
  service.DeleteSavedGame(SavedGame{.name = PlatformCloudSave::backupCloudSavePath});
  return 0;
}
