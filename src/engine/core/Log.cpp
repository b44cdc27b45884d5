/*
 * Sends each message to a size-limited file, to standard error when it is an error, and to one
 * optional listener. A single lock covers all three, so lines from different threads do not mix
 * and the listener is not replaced in the middle of a call.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/TypeName.h"

namespace {

/// An error that repeats every frame must not fill the disk.
constexpr std::streamoff MAX_FILE_BYTES = 4 << 20;

struct Sink {
  // Recursive because the listener runs with the lock held and may itself write to the log.
  std::recursive_mutex mutex;
  std::ofstream file;
  std::function<void(Log::Level, std::string_view)> listener;
};

Sink& TheSink() {
  static auto& sink = *new Sink;  // Never freed: destructors of other statics may still log.
  return sink;
}

std::string_view LevelName(Log::Level level) {
  return level == Log::Level::Error ? "error" : level == Log::Level::Warning ? "warning" : "info";
}

}  // namespace

void Log::Open(const std::filesystem::path& file) {
  Sink& sink = TheSink();
  const std::lock_guard lock(sink.mutex);
  std::error_code noEarlierLog;
  // On a first run there is nothing to rename; the error code keeps that from throwing.
  std::filesystem::rename(file, file.string() + ".previous", noEarlierLog);
  sink.file = std::ofstream(file);
}

void Log::Write(Level level, std::string_view message) {
  Sink& sink = TheSink();
  const std::lock_guard lock(sink.mutex);
  // The size is checked before writing, so the last line may pass the limit. Standard error and
  // the listener go on after the file is full.
  if (sink.file.is_open() && sink.file.tellp() < MAX_FILE_BYTES) {
    sink.file << fmt::format("{:9.3f} {}: {}", Clock::RealTime(), LevelName(level), message) << std::endl;
  }
  if (level == Level::Error) fmt::print(stderr, "error: {}\n", message);
  if (sink.listener) sink.listener(level, message);
}

void Log::SetListener(std::function<void(Level, std::string_view)> listener) {
  const std::lock_guard lock(TheSink().mutex);
  TheSink().listener = std::move(listener);
}

void Log::CurrentException(const std::type_info& source, std::string_view step) {
  try {
    // Rethrowing recovers the exception's type. This works only while an exception is being
    // handled; elsewhere a bare `throw` ends the program.
    throw;
  } catch (const std::exception& exception) {
    Error("{} ({}): {}", TypeName(source), step, exception.what());
  } catch (...) {
    Error("{} ({}): unknown exception", TypeName(source), step);
  }
}
