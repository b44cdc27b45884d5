// Feeds arbitrary texts to the reader of the earliest releases' save record, as a file, a saved game or an old cloud
// copy would hand it over: the XML form with its hash check and its import, and the JSON form. Whatever is imported
// must make a save that is written and passes its own check.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/ContentLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "save/SaveData.h"
#include "save/legacy/EncryptPrefs.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

void Import(EncryptPrefs& record) {
  std::unique_ptr<SaveData> save;
  try {
    save = SaveData::MigrateFromEncryptPrefs(record);
  } catch (const std::exception&) {
    return;  // a record that contradicts itself stops the conversion, which the load reports and survives
  }
  const auto text = save->PrepareSaveData(false, false);
  if (!text || !QuorvelSaveData::CheckHashMatch(*text)) __builtin_trap();
}

void ReadAsXml(const std::string& text) {
  std::unique_ptr<EncryptPrefs> record;
  try {
    record = EncryptPrefs::FromXmlText(text, "fuzz.xml");
  } catch (const std::exception&) {
    return;  // such a file becomes "invalidXML-"
  }
  try {
    (void)EncryptPrefs::checkHash(*record);
  } catch (const std::exception&) {
    // A missing list fails the check, which the loader reports as an invalid file.
  }
  Import(*EncryptPrefs::FromXmlText(text, "fuzz.xml"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  static const bool ready = [] {
    Clock::UseVirtual(1'800'000'000);
    Paths::SetDataDirectory(FuzzInput::Folder());
    ContentLoader::RegisterContent();
    return true;
  }();
  (void)ready;
  const std::string text = FuzzInput::Text(data, size);
  ReadAsXml(text);
  if (const auto record = EncryptPrefs::CreateFromJson(text)) Import(*record);
  (void)QuorvelSaveData::CreateFromBytes(text);
  return 0;
}
