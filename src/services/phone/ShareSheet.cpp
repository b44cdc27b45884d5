/*
 * Appends each share to the file as one line of JSON and copies its text to the clipboard. The
 * stream's state after the flush decides the result, so the clipboard is set even when recording
 * fails.
 */
#include "services/phone/ShareSheet.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/host/Clipboard.h"

using Json = nlohmann::ordered_json;

std::filesystem::path ShareSheet::File() { return Paths::DataDirectory() / "shares.jsonl"; }

bool ShareSheet::Open(const Share& share) {
  Json line{{"time", Clock::Utc()}, {"subject", share.subject}, {"text", share.text}};
  if (!share.picture.empty()) line["picture"] = share.picture.string();
  std::ofstream file(File(), std::ios::app);
  // Invalid UTF-8 is replaced, where `dump` would otherwise throw; line breaks inside the text are
  // escaped, so one share stays one line.
  file << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  file.flush();
  Clipboard::SetText(share.subject.empty() ? share.text : share.subject + "\n" + share.text);
  if (!file) {
    Log::Warning("the share \"{}\" could not be recorded in {}", share.subject, File().string());
    return false;
  }
  Log::Info("shared \"{}\"", share.subject);
  return true;
}
