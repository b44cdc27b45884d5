/*
 * Keeps the one installed service in a function-local static, made on first use; a second Install
 * destroys the earlier service, leaving references from Get dangling.
 */
#include "services/gameservice/GameService.h"

#include <stdexcept>

namespace {

std::unique_ptr<GameService>& Installed() {
  static std::unique_ptr<GameService> service;
  return service;
}

}  // namespace

GameService& GameService::Get() {
  if (!Installed()) throw std::logic_error("no game service has been installed");
  return *Installed();
}

bool GameService::IsInstalled() { return Installed() != nullptr; }

void GameService::Install(std::unique_ptr<GameService> service) { Installed() = std::move(service); }
