/*
 * Holds the process's one backend, which `Install` takes over; a reference from `Get` is good only
 * until the next `Install`.
 */
#include "services/backend/Backend.h"

#include <stdexcept>

namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& Backend::Get() {
  if (!Installed()) throw std::logic_error("no backend has been installed");
  return *Installed();
}

bool Backend::IsInstalled() { return Installed() != nullptr; }

void Backend::Install(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }
