#include "services/phone/AnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Paths.h"

using Json = nlohmann::ordered_json;

AnalyticsSink::AnalyticsSink(std::filesystem::path file, uintmax_t maxBytes)
    : file(std::move(file)), maxBytes(maxBytes) {
  // Made ready at once, so that the first event of a session does not make the file in the middle of play.
  Open();
}

std::filesystem::path AnalyticsSink::DefaultFile() { return Paths::DataDirectory() / "analytics.jsonl"; }

void AnalyticsSink::Record(const std::string& name, const Parameters& parameters) {
  Json event{{"time", Clock::Utc()}, {"event", name}};
  Json& values = event["parameters"] = Json::object();
  for (const auto& [key, value] : parameters) std::visit([&](const auto& v) { values[key] = v; }, value);
  Append(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void AnalyticsSink::RecordAdImpression(const std::string& placementName, const std::string& placementId,
                                       const std::string& adSource, std::optional<double> ecpmUsd) {
  Parameters parameters{{"placementName", placementName}, {"placementId", placementId}, {"adSource", adSource}};
  if (ecpmUsd) parameters.emplace_back("ecpmUsd", *ecpmUsd);
  Record("adImpression", parameters);
}

void AnalyticsSink::RecordTransaction(const std::string& productId, const std::string& transactionId,
                                      const std::string& store, const std::string& currency, int64_t amountInCents) {
  Record("transaction", {{"productId", productId},
                         {"transactionId", transactionId},
                         {"store", store},
                         {"currency", currency},
                         {"amountInCents", amountInCents}});
}

void AnalyticsSink::RequestDataDeletion() {
  stream.close();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  std::filesystem::remove(file.string() + ".old", ignored);
}

void AnalyticsSink::Open() {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  stream.open(file, std::ios::app);
  const uintmax_t held = std::filesystem::file_size(file, error);
  size = error ? 0 : held;
}

void AnalyticsSink::Append(const std::string& line) {
  if (!stream.is_open()) Open();
  if (size > 0 && size + line.size() + 1 > maxBytes) {
    stream.close();
    std::error_code error;
    std::filesystem::rename(file, file.string() + ".old", error);
    Open();
  }
  stream << line << '\n';
  stream.flush();
  // A failed write is dropped; the next event tries the file again.
  if (!stream) {
    stream.close();
    return;
  }
  size += line.size() + 1;
}
