#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

/// Keeps one file written on a thread of its own, so that its owner never waits for the disk nor for the file to be
/// laid out. Each write replaces the file whole, in one step that a crash cannot leave half done
/// (`WriteFileAtomically`). A write handed over while an earlier one still waits takes that one's place, so the newest
/// contents always land last and an older one never lands after a newer.
class FileWriter {
 public:
  /// Lays out the file's contents; runs on the writer's thread.
  using Contents = std::function<std::string()>;
  /// Told on the writer's thread how a write ended: empty when it landed, else what went wrong. A write that a newer
  /// one took the place of before it began is never told.
  using Outcome = std::function<void(const std::string& failure)>;

  explicit FileWriter(std::filesystem::path file);
  /// Writes what still waits first.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  const std::filesystem::path& File() const { return file; }

  /// Hands over the file's next contents, in place of any that still wait.
  void Write(Contents contents, Outcome outcome = nullptr);
  /// Whether a write handed over has not ended yet. Once false, every outcome has been told.
  bool IsBusy() const;
  /// Waits until every write handed over has ended.
  void Finish();

 private:
  struct Job {
    Contents contents;
    Outcome outcome;
  };

  /// The writer's thread: writes each job handed over, until told to stop with none waiting.
  void WriteInTurn();

  std::filesystem::path file;
  mutable std::mutex lock;
  std::condition_variable changed;
  std::optional<Job> waiting;
  bool writing = false;
  bool stopping = false;
  std::thread writer;
};
