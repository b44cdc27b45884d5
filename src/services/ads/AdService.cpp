/*
 * Keeps the process's one advert service in a function-local static, made on first use; `Install`
 * replaces it and destroys the one before.
 */
#include "services/ads/AdService.h"

#include <stdexcept>

namespace {

std::unique_ptr<AdService>& Installed() {
  static std::unique_ptr<AdService> service;
  return service;
}

}  // namespace

AdService& AdService::Get() {
  if (!Installed()) throw std::logic_error("no advert service has been installed");
  return *Installed();
}

bool AdService::IsInstalled() { return Installed() != nullptr; }

void AdService::Install(std::unique_ptr<AdService> service) { Installed() = std::move(service); }
