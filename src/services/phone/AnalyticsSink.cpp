#include "services/phone/AnalyticsSink.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/text/Utf8.h"

namespace {

void AppendCode(std::string& out, char32_t code) {
  switch (code) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      if (code < 0x20) {
        fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(code));
      } else {
        Utf8::Append(out, code);
      }
  }
}

/// `text` as a JSON string; a malformed UTF-8 sequence is written as the replacement character.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  const auto plain = [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 0x20 && code < 0x80 && c != '"' && c != '\\';
  };
  if (std::ranges::all_of(text, plain)) {
    out += text;
  } else if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    for (const char c : text) AppendCode(out, static_cast<char32_t>(c));
  } else {
    for (const char32_t code : Utf8::Decode(text)) AppendCode(out, code);
  }
  out += '"';
}

/// In its shortest form, and a whole one with ".0", so that a reader still tells it from a count. JSON has no
/// infinities and no NaN: they are written as null.
void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  const size_t start = out.size();
  fmt::format_to(std::back_inserter(out), "{}", value);
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void AppendValue(std::string& out, const AnalyticsSink::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    AppendString(out, *text);
  } else if (const auto* whole = std::get_if<int64_t>(&value)) {
    fmt::format_to(std::back_inserter(out), "{}", *whole);
  } else {
    AppendNumber(out, std::get<double>(value));
  }
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path file, uintmax_t maxBytes)
    : file(std::move(file)), maxBytes(maxBytes) {
  // Made ready at once, file and writer, so that the first event of a session does not make either in the middle
  // of play.
  Open();
  owner = getpid();
  writer = std::make_unique<std::thread>(&AnalyticsSink::WriteInTurn, this);
}

AnalyticsSink::~AnalyticsSink() {
  {
    const std::lock_guard guard(lock);
    stopping = true;
    // Not this process's thread to wait for.
    if (Forked()) return;
  }
  work.notify_one();
  writer->join();
}

bool AnalyticsSink::Forked() {
  if (getpid() == owner) return false;
  if (writer) {
    static_cast<void>(writer.release());
    waiting.clear();
    writing = false;
  }
  return true;
}

std::filesystem::path AnalyticsSink::DefaultFile() { return Paths::DataDirectory() / "analytics.jsonl"; }

void AnalyticsSink::Record(const std::string& name, const Parameters& parameters) {
  // Written out directly: an event comes with every purchase, unlock and payout, and building a JSON document for
  // each cost many times more than the line itself.
  std::string line = "{\"time\":";
  AppendNumber(line, Clock::Utc());
  line += ",\"event\":";
  AppendString(line, name);
  line += ",\"parameters\":{";
  bool first = true;
  for (auto at = parameters.begin(); at != parameters.end(); ++at) {
    const auto sameKey = [&at](const auto& other) { return other.first == at->first; };
    // A name given twice keeps its first place and its last value.
    if (std::any_of(parameters.begin(), at, sameKey)) continue;
    const auto last = std::find_if(parameters.rbegin(), std::make_reverse_iterator(at), sameKey);
    if (!first) line += ',';
    first = false;
    AppendString(line, at->first);
    line += ':';
    AppendValue(line, last->second);
  }
  line += "}}";
  Append(std::move(line));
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
  std::unique_lock guard(lock);
  waiting.clear();
  if (!Forked()) written.wait(guard, [this] { return !writing; });
  stream.close();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  std::filesystem::remove(file.string() + ".old", ignored);
}

void AnalyticsSink::Flush() {
  std::unique_lock guard(lock);
  if (Forked()) return;
  written.wait(guard, [this] { return waiting.empty() && !writing; });
}

void AnalyticsSink::Open() {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  stream.open(file, std::ios::app);
  const uintmax_t held = std::filesystem::file_size(file, error);
  size = error ? 0 : held;
}

void AnalyticsSink::Append(std::string line) {
  bool idle = false;
  {
    const std::lock_guard guard(lock);
    if (Forked()) {
      WriteLines({std::move(line)});
      return;
    }
    // The writer is told only when it may be waiting: while it writes, it finds these lines once it is done.
    idle = waiting.empty() && !writing;
    waiting.push_back(std::move(line));
  }
  if (idle) work.notify_one();
}

void AnalyticsSink::WriteInTurn() {
  std::unique_lock guard(lock);
  for (;;) {
    work.wait(guard, [this] { return !waiting.empty() || stopping; });
    if (waiting.empty()) return;
    const std::vector<std::string> lines = std::exchange(waiting, {});
    writing = true;
    guard.unlock();
    WriteLines(lines);
    guard.lock();
    writing = false;
    written.notify_all();
  }
}

void AnalyticsSink::WriteLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!stream.is_open()) Open();
    if (size > 0 && size + line.size() + 1 > maxBytes) {
      stream.close();
      std::error_code error;
      std::filesystem::rename(file, file.string() + ".old", error);
      Open();
    }
    stream << line << '\n';
    // A failed write drops the line; the next one tries the file again.
    if (!stream) {
      stream.close();
      continue;
    }
    size += line.size() + 1;
  }
  // Through to the file in one write, so that another reader, or a crash, finds every line that was handed over.
  stream.flush();
  if (!stream) stream.close();
}
