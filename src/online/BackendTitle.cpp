/*
 * Reads the backend title settings from a JSON asset, once, over built-in defaults.
 */
#include "online/BackendTitle.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"

namespace {

constexpr const char* PRODUCTION_TITLE = "TMC01";

}  // namespace

void BackendTitle::Describe(Archive& archive) {
  archive("TitleId", TitleId);
  archive("ProductionTitleId", ProductionTitleId);
  archive("TestTitleId", TestTitleId);
}

const BackendTitle& BackendTitle::Get() {
  // The language runs this initialiser exactly once, even if several threads make the first call
  // together.
  static const BackendTitle title = [] {
    // Both ids start equal, so when the file cannot be opened `IsNonProduction` is false and the
    // test title stays empty.
    BackendTitle read{PRODUCTION_TITLE, PRODUCTION_TITLE};
    try {
      FromJson(ReadFile(Paths::Asset("data/config/BackendTitle.json")), read, JsonOptions::Content(),
               "BackendTitle.json");
    } catch (const std::exception& error) {
      Log::Error("the backend title could not be read: {}", error.what());
    }
    return read;
  }();
  return title;
}

std::string BackendTitle::WarningText() const {
  return "Not the production backend!\nUsing title: " + (TitleId.empty() ? std::string("null") : TitleId);
}
