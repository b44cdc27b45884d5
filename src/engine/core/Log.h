#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <typeinfo>

/// The game's log. Any thread may write to it.
///
/// An error means that the program or its content is at fault: it fails a test or a scripted run. What the world may do
/// to a sound program (no network, a full disk, a damaged file) is a warning.
namespace Log {

enum class Level { Info, Warning, Error };

/// Starts writing to `file`, keeping the previous run's log beside it. Errors go to standard error in any case.
void Open(const std::filesystem::path& file);
void Write(Level level, std::string_view message);
/// Hands every later line to `listener` as well, in place of any earlier listener.
void SetListener(std::function<void(Level, std::string_view)> listener);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Logs the exception being handled as an error that came from `step` of an object of class `source`.
void CurrentException(const std::type_info& source, std::string_view step);

}  // namespace Log

/// Runs `body`; an exception ends it, is logged with its source, and goes no further.
template <class Body>
void Guarded(const std::type_info& source, std::string_view step, Body&& body) {
  try {
    body();
  } catch (...) {
    Log::CurrentException(source, step);
  }
}
