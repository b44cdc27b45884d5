#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/Record.h"
#include "game/Stat.h"

class Label;
namespace kit {
class ListRow;
}

/// The statistics tab: where the picks per second come from, the player's other bonuses, the lifetime records and
/// every trophy with its level and wins. The income lines follow the breakdown's revision, the bonuses the stats, and
/// the rest the records.
class UIStatisticsPanel : public Component {
 public:
  /// The parts of the PPS, in the order shown.
  static const std::vector<const char*>& BreakdownTerms();
  /// The lifetime records, in the order shown.
  static const std::vector<Record>& ShownRecords();
  /// The bonuses, in the order shown.
  static const std::vector<Stat>& ShownStats();

  void Wire(std::vector<Ref<kit::ListRow>> trophyRows, std::vector<Ref<Label>> breakdownValues,
            std::vector<Ref<Label>> statValues, std::vector<Ref<Label>> recordValues);

 protected:
  void Start() override;
  /// Records written while the tab was hidden were not heard, so it reads them all again.
  void OnEnable() override;
  void Update() override;

 private:
  void RecordChanged();
  void StatChanged(Stat stat);
  void ShowStats();
  void ShowBreakdown();
  void ShowRecords();

  std::vector<Ref<kit::ListRow>> trophyRows;
  std::vector<Ref<Label>> breakdownValues;
  std::vector<Ref<Label>> statValues;
  std::vector<Ref<Label>> recordValues;
  int32_t shownRevision = -1;
  bool recordsStale = true;
  bool statsStale = true;
};

/// Fills the statistics tab's panel.
void BuildStatisticsPanel(GameObject& panel);
