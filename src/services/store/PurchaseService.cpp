/*
 * Keeps the installed service in a function-local static, built on first use and shared by the
 * static methods.
 */
#include "services/store/PurchaseService.h"

#include <stdexcept>

namespace {

std::unique_ptr<PurchaseService>& Installed() {
  static std::unique_ptr<PurchaseService> service;
  return service;
}

}  // namespace

PurchaseService& PurchaseService::Get() {
  if (!Installed()) throw std::logic_error("no purchase service has been installed");
  return *Installed();
}

bool PurchaseService::IsInstalled() { return Installed() != nullptr; }

// Destroys the service installed before, so references from an earlier `Get` dangle afterwards.
void PurchaseService::Install(std::unique_ptr<PurchaseService> service) { Installed() = std::move(service); }
