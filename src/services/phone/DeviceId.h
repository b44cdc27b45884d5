#pragma once

#include <filesystem>
#include <string>

/// This phone's id for the backend: random, made once and kept in a file of the data directory, apart from the
/// preferences so that clearing those keeps the account. It is never taken from the hardware.
namespace DeviceId {

/// 16 lower-case hex digits. Makes and stores the id the first time.
std::string Get();
/// The file it is kept in.
std::filesystem::path File();

}  // namespace DeviceId
