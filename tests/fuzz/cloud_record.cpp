// Feeds arbitrary texts to the cloud record as a backend could hand it back: the packed save (Base64 of gzip, or an
// older plain JSON save) and the summary beside it, down to the texts the conflict screen would show of either. The
// same text is also packed first, so that the save reader behind the unpacking is reached as well.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/ContentLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Encoding.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "online/conflicts/ui/UISaveConflict.h"
#include "save/SaveData.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

/// What the conflict screen reads of a save.
void DescribeForTheConflictScreen(const SaveData& save) {
  (void)SaveConflictText::PicksPerSecond(save.rawPPS);
  (void)SaveConflictText::SaveTime(save.lastSaveTime, SaveConflictText::ShowTimeOfDay(save.lastSaveTime, 0));
  (void)SaveProgress::Of(save);
}

void ReadAsStoredSave(const std::string& stored) {
  const auto json = PFSaveCodec::Decompress(stored);
  if (!json) return;
  std::unique_ptr<SaveData> save;
  try {
    save = QuorvelSaveData::CreateFromJson(*json);
  } catch (const std::exception&) {
    return;  // the fetch logs it and treats the record as unreadable
  }
  if (!save) return;
  DescribeForTheConflictScreen(*save);
  const auto packed = PFSaveCodec::Compress(save->ToJson(true));
  if (!packed || !PFSaveMeta::FromSaveData(save.get(), packed)) __builtin_trap();
}

void ReadAsSummary(const std::string& text) {
  const auto meta = PFSaveMeta::FromJson(text);
  if (!meta) return;
  // What is read is written back whole.
  const std::string written = meta->ToJson();
  const auto again = PFSaveMeta::FromJson(written);
  if (!again || again->ToJson() != written) __builtin_trap();
  (void)meta->IsFurtherThan(nullptr);
  if (const auto stub = meta->ToDisplayStub()) DescribeForTheConflictScreen(*stub);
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
  ReadAsStoredSave(text);
  ReadAsSummary(text);
  if (const auto packed = PFSaveCodec::Compress(text)) {
    // Packing and unpacking give back the text, made valid UTF-8 as every stored text is.
    if (PFSaveCodec::Decompress(*packed) != ToValidUtf8(text)) __builtin_trap();
    ReadAsStoredSave(*packed);
  }
  return 0;
}
