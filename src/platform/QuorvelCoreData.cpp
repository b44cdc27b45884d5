/*
 * Loads the settings from JSON into one shared constant. If the read throws, the static stays
 * uninitialised and the next `Get` tries again.
 */
#include "platform/QuorvelCoreData.h"

#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"

void QuorvelCoreData::Describe(Archive& archive) {
  archive("HashBrowns", HashBrowns);
  archive("EncryptionToken", EncryptionToken);
  archive("TimeServerHost", TimeServerHost);
}

const QuorvelCoreData& QuorvelCoreData::Get() {
  static const QuorvelCoreData data = [] {
    const auto file = Paths::Asset("data/config/QuorvelCoreData.json");
    QuorvelCoreData read;
    FromJson(ReadFile(file), read, JsonOptions::Content(), "QuorvelCoreData.json");
    // Set from the build after parsing; `Describe` omits it, so the file cannot supply it.
    read.AppVersion = TUNNELMANCER_VERSION;
    return read;
  }();
  return data;
}
