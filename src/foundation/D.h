#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

class GameObject;
class RectTransform;

/// Diagnostics for development builds. A build that defines none of "QUORVEL_DEV", "PLEXA_EDITOR" or "DEBUG" runs
/// nothing of these calls: hand whatever costs to work out as a lambda, which is then never called either.
///
///     D::LogFormat("{0} of {1} blocks", broken, [&] { return wall.CountBlocks(); });
///     D::LogWarning("no light here", &lamp);
///
/// Formats number their placeholders, "{0}", "{1}", ... A context is the object an entry points at: its path is
/// added. The game's own code logs through `Log`.
namespace D {

inline constexpr const char* QUORVEL_DEV_DEFINE = "QUORVEL_DEV";
inline constexpr const char* PLEXA_EDTIOR_DEFINE = "PLEXA_EDITOR";
inline constexpr const char* DEBUG_DEFINE = "DEBUG";

#if defined(QUORVEL_DEV) || defined(PLEXA_EDITOR) || defined(DEBUG)
inline constexpr bool Enabled = true;
#else
inline constexpr bool Enabled = false;
#endif

namespace internal {

/// A value, or what a lambda standing in for it gives.
template <class T>
decltype(auto) Value(const T& value) {
  if constexpr (std::is_invocable_v<const T&>) {
    return value();
  } else {
    return value;
  }
}

/// The entry's text, with the context's path when there is one.
std::string WithContext(std::string text, const GameObject* context);
std::string RectLayout(const RectTransform& rect);
std::string RectPosition(const RectTransform& rect);

/// The facade as a build with (`On`) or without the development symbols has it.
template <bool On>
struct Facade {
  template <class Message>
  static void Write(Log::Level level, const Message& message, const GameObject* context) {
    if constexpr (On) ::Log::Write(level, WithContext(fmt::format("{}", Value(message)), context));
  }
  template <class... Args>
  static void WriteFormat(Log::Level level, const GameObject* context, std::string_view format, const Args&... args) {
    if constexpr (On) {
      ::Log::Write(level, WithContext(fmt::format(fmt::runtime(format), Value(args)...), context));
    }
  }
  static void Exception(const std::exception& exception, const GameObject* context) {
    if constexpr (On) ::Log::Write(Log::Level::Error, WithContext(exception.what(), context));
  }
  static void Rect(const RectTransform& rect) {
    if constexpr (On) {
      ::Log::Write(Log::Level::Info, RectLayout(rect));
      ::Log::Write(Log::Level::Info, RectPosition(rect));
    }
  }
};

using Active = Facade<Enabled>;

}  // namespace internal

template <class Message>
void Log(const Message& message, const GameObject* context = nullptr) {
  internal::Active::Write(::Log::Level::Info, message, context);
}
template <class... Args>
void LogFormat(std::string_view format, const Args&... args) {
  internal::Active::WriteFormat(::Log::Level::Info, nullptr, format, args...);
}
template <class... Args>
void LogFormat(const GameObject* context, std::string_view format, const Args&... args) {
  internal::Active::WriteFormat(::Log::Level::Info, context, format, args...);
}
template <class Message>
void LogWarning(const Message& message, const GameObject* context = nullptr) {
  internal::Active::Write(::Log::Level::Warning, message, context);
}
template <class... Args>
void LogWarningFormat(std::string_view format, const Args&... args) {
  internal::Active::WriteFormat(::Log::Level::Warning, nullptr, format, args...);
}
template <class... Args>
void LogWarningFormat(const GameObject* context, std::string_view format, const Args&... args) {
  internal::Active::WriteFormat(::Log::Level::Warning, context, format, args...);
}
template <class Message>
void LogError(const Message& message, const GameObject* context = nullptr) {
  internal::Active::Write(::Log::Level::Error, message, context);
}
template <class... Args>
void LogErrorFormat(std::string_view format, const Args&... args) {
  internal::Active::WriteFormat(::Log::Level::Error, nullptr, format, args...);
}
template <class... Args>
void LogErrorFormat(const GameObject* context, std::string_view format, const Args&... args) {
  internal::Active::WriteFormat(::Log::Level::Error, context, format, args...);
}
/// The same entry as `LogError`.
template <class Message>
void LogCriticalError(const Message& message) {
  LogError(message);
}
inline void LogException(const std::exception& exception, const GameObject* context = nullptr) {
  internal::Active::Exception(exception, context);
}
/// Two entries: the rectangle's offsets from its anchors ("offsetMin=x:y  offsetMax=x:y"), then its anchored
/// position ("aPos=x:y").
inline void LogRect(const RectTransform& rect) { internal::Active::Rect(rect); }

}  // namespace D
