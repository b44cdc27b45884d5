// Feeds arbitrary texts to the save's hash check and reader. Where the text holds an empty digest, or is an object
// that can be given one, it is signed first, so that the reader behind the check is reached too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Log::SetListener([](Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  QuorvelSaveData::CheckHashMatch(text);

  constexpr std::string_view EMPTY_DIGEST = R"("finalHash":"")";
  if (text.find(EMPTY_DIGEST) == std::string::npos && text.starts_with('{')) {
    // An object without a digest member gets one in front, so that short inputs reach the reader as well.
    const bool isEmpty = text.find_first_not_of(" \t\r\n", 1) == text.find('}', 1);
    text.insert(1, std::string(EMPTY_DIGEST) + (isEmpty ? "" : ","));
  }
  if (const size_t at = text.find(EMPTY_DIGEST); at != std::string::npos) {
    const std::string digest = QuorvelSaveData::EncryptSalt(text);
    text.insert(at + EMPTY_DIGEST.size() - 1, digest);
  }
  QuorvelSaveData::LoadData(text, true);
  if (SaveData::HasInstance()) {
    // What was read must write and read back.
    const auto again = SaveData::Instance().PrepareSaveData(false, false);
    if (!again || !QuorvelSaveData::CheckHashMatch(*again)) __builtin_trap();
  }
  QuorvelSaveData::CreateFromBytes(text);
  return 0;
}
