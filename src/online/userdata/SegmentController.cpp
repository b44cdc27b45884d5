/*
 * Sorts the player into spender categories from the backend segment ids kept in the save. The
 * start-up pass walks the saved ids, finds the category that lists each one, and keeps the
 * categories in the order in which their ids were saved. Queries answer from that list, with a
 * status of their own until the pass has run.
 */
#include "online/userdata/SegmentController.h"

#include <algorithm>

#include "save/SaveData.h"

const OrderedMap<SegmentEnum, std::vector<std::string>>& SegmentController::SegmentIDs() {
  static const OrderedMap<SegmentEnum, std::vector<std::string>> ids = [] {
    OrderedMap<SegmentEnum, std::vector<std::string>> table;
    table[SegmentEnum::NonSpender] = {"3CF1E3F5325E02CD", "C736CB155F19415A"};
    table[SegmentEnum::LowSpender] = {"14B0B5DCF310F6A9", "5C3759482A9B0208"};
    // Fifteen characters: the backend's id as it stands.
    table[SegmentEnum::HighSpender] = {"F99E17D91EE1545"};
    table[SegmentEnum::VeryHighSpender] = {"335A211C6ECD39B2"};
    table[SegmentEnum::SpenderWithNoRecentSpend] = {"B8374D85E00A4D96"};
    return table;
  }();
  return ids;
}

std::vector<std::string>& SegmentController::CurrentSegmentIDs() { return SaveData::Instance().segments; }

void SegmentController::Start() {
  CurrentSegments.clear();
  for (const std::string& id : CurrentSegmentIDs()) {
    for (const auto& [segment, ids] : SegmentIDs()) {
      // An id that no category lists is passed over. Two saved ids of one category, such as both
      // of NonSpender, still give a single entry.
      if (std::ranges::find(ids, id) == ids.end()) continue;
      if (std::ranges::find(CurrentSegments, segment) == CurrentSegments.end()) CurrentSegments.push_back(segment);
      break;
    }
  }
  _segmentsInit = true;
}

SegmentController::SegmentStatus SegmentController::IsPlayerInSegment(SegmentEnum seg) const {
  if (!_segmentsInit) return SegmentStatus::SegmentsNotInitalized;
  return std::ranges::find(CurrentSegments, seg) != CurrentSegments.end() ? SegmentStatus::True : SegmentStatus::False;
}
