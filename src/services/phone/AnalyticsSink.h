#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Where analytics events go on this desktop: a file of JSON lines in the data directory, one event a line. The file
/// is bounded: once it would grow past its limit it becomes the ".old" file, replacing any earlier one, and a new
/// file begins. Write failures are swallowed. The file stays open between events, each written through at once, so
/// that an event costs one write rather than opening the file anew.
class AnalyticsSink {
 public:
  using Value = std::variant<std::string, int64_t, double>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  explicit AnalyticsSink(std::filesystem::path file, uintmax_t maxBytes = 1 << 20);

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
  /// Deletes everything recorded so far.
  void RequestDataDeletion();

 private:
  void Append(const std::string& line);
  /// Opens the file for appending, made if missing, and notes how much it already holds.
  void Open();

  std::filesystem::path file;
  uintmax_t maxBytes;
  std::ofstream stream;
  uintmax_t size = 0;
};
