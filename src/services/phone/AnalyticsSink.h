#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

/// Where analytics events go on this desktop: a file of JSON lines in the data directory, one event a line. The file
/// is bounded: once it would grow past its limit it becomes the ".old" file, replacing any earlier one, and a new
/// file begins. Write failures are swallowed.
///
/// A line is laid out at once, in the order recorded, and handed to a thread of its own that writes it through to
/// the file as soon as it is free: the game never waits for the disk, and lines recorded together land in one
/// write. What a crash can lose is only what was recorded in its last moments.
class AnalyticsSink {
 public:
  using Value = std::variant<std::string, int64_t, double>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  explicit AnalyticsSink(std::filesystem::path file, uintmax_t maxBytes = 1 << 20);
  /// Writes every line still waiting first.
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  /// "analytics.jsonl" in the data directory.
  static std::filesystem::path DefaultFile();

  /// Ready to record; the sink is ready once made.
  bool IsInitialized() const { return true; }
  /// A custom event with named parameters.
  void Record(const std::string& name, const Parameters& parameters);
  /// The standard event of a rewarded ad that paid out.
  void RecordAdImpression(const std::string& placementName, const std::string& placementId, const std::string& adSource,
                          std::optional<double> ecpmUsd);
  /// The standard event of a purchase.
  void RecordTransaction(const std::string& productId, const std::string& transactionId, const std::string& store,
                         const std::string& currency, int64_t amountInCents);
  /// Deletes everything recorded so far, also what was still waiting to be written.
  void RequestDataDeletion();
  /// Waits until every line recorded so far is in the file (or was dropped by a failed write).
  void Flush();

 private:
  /// Hands `line` to the writer.
  void Append(std::string line);
  /// The writer's thread: writes the lines handed over, in turn, until told to stop with none waiting.
  void WriteInTurn();
  /// Writes `lines` after what the file holds, starting a new file wherever one would outgrow the limit.
  void WriteLines(const std::vector<std::string>& lines);
  /// Opens the file for appending, made if missing, and notes how much it already holds.
  void Open();
  /// This is a forked copy of the process the writer runs in, and the writer is not here; with `lock` held.
  bool Forked();

  std::filesystem::path file;
  uintmax_t maxBytes;
  /// The file and how much it holds belong to whoever writes: the writer's thread while `writing`, else whoever
  /// holds `lock`.
  std::ofstream stream;
  uintmax_t size = 0;
  std::mutex lock;
  /// Told when lines wait, or the writer is to stop; and when a write has ended.
  std::condition_variable work, written;
  std::vector<std::string> waiting;
  bool writing = false;
  bool stopping = false;
  /// The process the writer runs in. A copy of the process made by forking has no writer: it writes its own lines
  /// itself, and leaves the parent's waiting lines to the parent.
  pid_t owner;
  /// The writer's thread, started once the sink is made.
  std::unique_ptr<std::thread> writer;
};
