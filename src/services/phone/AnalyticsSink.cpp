#include "services/phone/AnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Paths.h"

using Json = nlohmann::ordered_json;

AnalyticsSink::AnalyticsSink(std::filesystem::path file, uintmax_t maxBytes)
    : file(std::move(file)), maxBytes(maxBytes) {}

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
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  std::filesystem::remove(file.string() + ".old", ignored);
}

void AnalyticsSink::Append(const std::string& line) {
  std::error_code error;
  const uintmax_t size = std::filesystem::exists(file, error) ? std::filesystem::file_size(file, error) : 0;
  if (!error && size > 0 && size + line.size() + 1 > maxBytes) {
    std::filesystem::rename(file, file.string() + ".old", error);
  }
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream(file, std::ios::app) << line << '\n';
}
