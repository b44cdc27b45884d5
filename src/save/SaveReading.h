#pragma once

#include <memory>
#include <string_view>

class SaveData;

/// A save file read for a load in one pass over its text, which its hash check and its reading share.
namespace SaveReading {

/// The save read whole from the text, with its hash checked and its migrations run; none when it does not read or its
/// hash does not match. Never throws.
std::unique_ptr<SaveData> ReadChecked(std::string_view json);

/// The hash check of the save about to be loaded, as `QuorvelSaveData::CheckHashMatch` answers it. Having read the
/// save whole, it keeps what it read for the `QuorvelSaveData::LoadData` of the same text, which then does not read
/// it again. Main thread only.
bool CheckHashMatchForLoad(std::string_view json);

}  // namespace SaveReading
