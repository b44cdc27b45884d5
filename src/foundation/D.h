#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/core/Log.h"

/// Diagnostics for development builds: with none of "QUORVEL_DEV", "PLEXA_EDITOR" or "DEBUG" defined these write
/// nothing. Their arguments are still evaluated, so pass nothing with side effects. Formats number their
/// placeholders: "{0} of {1}". The game's own code logs through `Log`.
namespace D {

inline constexpr const char* QUORVEL_DEV_DEFINE = "QUORVEL_DEV";
inline constexpr const char* PLEXA_EDTIOR_DEFINE = "PLEXA_EDITOR";
inline constexpr const char* DEBUG_DEFINE = "DEBUG";

#if defined(QUORVEL_DEV) || defined(PLEXA_EDITOR) || defined(DEBUG)
inline constexpr bool Enabled = true;
#else
inline constexpr bool Enabled = false;
#endif

template <class Message>
void Log(const Message& message) {
  if constexpr (Enabled) ::Log::Info("{}", message);
}
template <class... Args>
void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
  if constexpr (Enabled) ::Log::Info(format, std::forward<Args>(args)...);
}
template <class Message>
void LogWarning(const Message& message) {
  if constexpr (Enabled) ::Log::Warning("{}", message);
}
template <class... Args>
void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
  if constexpr (Enabled) ::Log::Warning(format, std::forward<Args>(args)...);
}
template <class Message>
void LogError(const Message& message) {
  if constexpr (Enabled) ::Log::Error("{}", message);
}
template <class... Args>
void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
  if constexpr (Enabled) ::Log::Error(format, std::forward<Args>(args)...);
}
template <class Message>
void LogCriticalError(const Message& message) {
  LogError(message);
}
/// The exception being handled, with its details.
inline void LogException(std::string_view where) {
  if constexpr (Enabled) ::Log::CurrentException(typeid(void), where);
}

}  // namespace D
