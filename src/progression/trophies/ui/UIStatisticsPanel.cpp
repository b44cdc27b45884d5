#include "progression/trophies/ui/UIStatisticsPanel.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "game/StatText.h"
#include "progression/trophies/TrophyController.h"
#include "progression/trophies/ui/UITrophyModal.h"
#include "ui/GUIUtil.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Stack.h"

namespace {

struct BreakdownLine {
  const char* term;
  std::string (*value)(const PPSBreakdown&);
};

/// A rate of picks in the compact style ("13.1 K pps"), as every screen but the header writes one.
std::string Rate(double pps) { return GUIUtil::PPS(pps); }

std::string Percent(float fraction) { return GUIUtil::PlusPercent(static_cast<double>(fraction) * 100.0); }

/// A bonus as the player's stats hold it, in the stat's own unit ("+25%", "+2", "+30s"), "-" for one that shortens
/// something, and no sign for none.
std::string BonusText(Stat stat) {
  const StatController::StatConfig* config = StatController::GetStatConfigForStat(stat);
  const double size = std::abs(StatController::Get(stat));
  return StatText::Plus(stat, config && config->showUpNegative ? -size : size);
}

const std::vector<BreakdownLine>& BreakdownLines() {
  static const std::vector<BreakdownLine> lines = {
      {"STATS/Armor", [](const PPSBreakdown& b) { return Rate(b.Armor); }},
      {"STATS/Weapons", [](const PPSBreakdown& b) { return Rate(b.Weapons); }},
      {"STATS/BiomeItems", [](const PPSBreakdown& b) { return Rate(b.BiomeItems); }},
      {"STATS/MythicalItems", [](const PPSBreakdown& b) { return Rate(b.MythicalItems); }},
      {"STATS/Companions", [](const PPSBreakdown& b) { return Rate(b.Companions); }},
      {"STATS/SeasonalItems", [](const PPSBreakdown& b) { return Rate(b.SeasonalItems); }},
      {"STATS/BossItems", [](const PPSBreakdown& b) { return Rate(b.BossItems); }},
      {"STATS/BasePPS", [](const PPSBreakdown& b) { return Rate(b.BasePPS); }},
      {"STATS/ItemPercent", [](const PPSBreakdown& b) { return Percent(b.ItemPercent); }},
      {"STATS/BadgePercent", [](const PPSBreakdown& b) { return Percent(b.BadgePercent); }},
      {"STATS/TreasurePercent", [](const PPSBreakdown& b) { return Percent(b.TreasurePercent); }},
      {"STATS/OverallStatPercent", [](const PPSBreakdown& b) { return Percent(b.OverallStatPercent); }},
      {"STATS/AscensionPercent", [](const PPSBreakdown& b) { return Percent(b.AscensionPercent); }},
      {"STATS/RawPPS", [](const PPSBreakdown& b) { return Rate(b.RawPPS); }},
      {"STATS/TemporaryPercent", [](const PPSBreakdown& b) { return Percent(b.TemporaryPercent); }},
      {"STATS/CurrentPPS", [](const PPSBreakdown& b) { return Rate(b.CurrentPPS); }},
  };
  return lines;
}

/// A record is kept either whole or as a double; the other kind reads 0.
double RecordValue(Record record) {
  return RecordsController::GetDoubleRecord(record) + RecordsController::GetIntRecord(record);
}

std::string RecordTerm(Record record) { return "STATS/" + std::string(EnumName(record)); }

/// A caption on the left and its value on the right, named for the caption's term; returns the value's label.
Label& ValueLine(kit::Stack& list, const std::string& term) {
  auto line = list.Row();
  // Read as a table: the caption takes the room the value leaves, so that captions start at the left edge and values
  // end at the right one.
  Label& caption = line.Body(term, Tone::Text);
  caption.Object().GetOrAddComponent<LayoutElement>().SetFlexibleWidth(1);
  TextStyle captionStyle = caption.Style();
  captionStyle.align = TextAlign::Left;
  caption.SetStyle(captionStyle);
  Label& value = line.Body(kit::Literal(""), Tone::Picks);
  TextStyle valueStyle = value.Style();
  valueStyle.align = TextAlign::Right;
  value.SetStyle(valueStyle);
  value.Object().SetName("Value-" + term.substr(term.find('/') + 1));
  return value;
}

}  // namespace

const std::vector<const char*>& UIStatisticsPanel::BreakdownTerms() {
  static const std::vector<const char*> terms = [] {
    std::vector<const char*> all;
    for (const BreakdownLine& line : BreakdownLines()) all.push_back(line.term);
    return all;
  }();
  return terms;
}

// Only records that something in the game counts: the bosses summoned, for one, stay at what an old save brought, so
// beside the bosses beaten they would read as none summoned.
const std::vector<Record>& UIStatisticsPanel::ShownRecords() {
  static const std::vector<Record> records = {
      Record::LifetimePicks,        Record::LifetimeTouches,  Record::LifetimeTrueSwings, Record::LifetimeCriticals,
      Record::LifetimeBlocksBroken, Record::PickaxePowerUses, Record::Prestiges,          Record::ChestsOpened,
      Record::EnderChestsOpened,    Record::LifetimeRunic,    Record::EnderPearlsEarned,  Record::ArtifactDustEarned,
      Record::FurnaceCrafts,        Record::BossWins,         Record::MobsDefeated,       Record::MissionsCompleted,
      Record::AbilitiesActivated,   Record::AdViews,
  };
  return records;
}

void UIStatisticsPanel::Wire(std::vector<Ref<kit::ListRow>> trophies, std::vector<Ref<Label>> breakdown,
                             std::vector<Ref<Label>> stats, std::vector<Ref<Label>> records) {
  trophyRows = std::move(trophies);
  breakdownValues = std::move(breakdown);
  statValues = std::move(stats);
  recordValues = std::move(records);
}

void UIStatisticsPanel::Start() {
  RecordsController::OnRecordChange += {this, &UIStatisticsPanel::RecordChanged};
  StatController::StatChanged += {this, &UIStatisticsPanel::StatChanged};
}

void UIStatisticsPanel::OnEnable() {
  recordsStale = true;
  statsStale = true;
}

void UIStatisticsPanel::StatChanged(Stat) { statsStale = true; }

void UIStatisticsPanel::RecordChanged() { recordsStale = true; }

void UIStatisticsPanel::Update() {
  if (GameData::IsAlive() && GameData::Instance()->PPSBreakdownRevision != shownRevision) ShowBreakdown();
  if (recordsStale) ShowRecords();
  if (statsStale) ShowStats();
}

void UIStatisticsPanel::ShowStats() {
  statsStale = false;
  for (size_t index = 0; index < statValues.size(); ++index)
    statValues[index]->SetText(BonusText(ShownStats().at(index)));
}

const std::vector<Stat>& UIStatisticsPanel::ShownStats() {
  static const std::vector<Stat> stats = {
      Stat::ActiveDamage,
      Stat::PassiveDamage,
      Stat::CriticalChance,
      Stat::CriticalDamage,
      Stat::Luck,
      Stat::BlockAdder,
      Stat::TapAdder,
      Stat::StoreDiscount,
      Stat::ChestTimerReduction,
      Stat::ChestFindCount,
      Stat::PickPowerDuration,
      Stat::PickPowerCooldown,
  };
  return stats;
}

void UIStatisticsPanel::ShowBreakdown() {
  const GameData& data = *GameData::Instance();
  shownRevision = data.PPSBreakdownRevision;
  for (size_t index = 0; index < breakdownValues.size(); ++index) {
    breakdownValues[index]->SetText(BreakdownLines().at(index).value(data.ppsBreakdown));
  }
}

void UIStatisticsPanel::ShowRecords() {
  recordsStale = false;
  for (size_t index = 0; index < recordValues.size(); ++index) {
    // Whole, with every digit grouped as the counter above the menus writes the picks, so the two read alike.
    recordValues[index]->SetText(GUIUtil::SuffixifyDoubleWithComma(RecordValue(ShownRecords().at(index))));
  }
  const auto& trophies = TrophyController::TrophyDataCollection();
  for (size_t index = 0; index < trophyRows.size(); ++index) {
    const TrophyData& trophy = trophies.at(index);
    kit::ListRow& row = *trophyRows[index];
    row.SetPicture(trophy.CurrentTrophySprite());
    if (trophy.IsEarned()) {
      kit::Words(trophy.CurrentTrophyLevelData().LevelLocalizePrefix).ShowOn(row.Subtitle());
    } else {
      kit::Words("TROPHY/Locked").ShowOn(row.Subtitle());
    }
    if (GameObject* line = row.Texts().Object().Find("Progress"))
      TrophyProgressWords(trophy).ShowOn(*line->GetComponent<Label>());
  }
}

void BuildStatisticsPanel(GameObject& panel) {
  auto& view = panel.AddComponent<UIStatisticsPanel>();
  auto list = kit::Column(panel).Scroll();
  // The player's own numbers come first; the trophies, a long list, after them.
  list.Heading("STATS/Income");
  auto income = list.Card();
  std::vector<Ref<Label>> breakdown;
  for (const char* term : UIStatisticsPanel::BreakdownTerms()) breakdown.emplace_back(ValueLine(income, term));
  list.Heading("STATS/Bonuses");
  auto bonuses = list.Card();
  std::vector<Ref<Label>> stats;
  for (Stat stat : UIStatisticsPanel::ShownStats()) {
    stats.emplace_back(ValueLine(bonuses, "STATS/Stat" + std::string(EnumName(stat))));
  }
  list.Heading("STATS/Records");
  auto records = list.Card();
  std::vector<Ref<Label>> values;
  for (Record record : UIStatisticsPanel::ShownRecords()) values.emplace_back(ValueLine(records, RecordTerm(record)));
  list.Heading("STATS/Trophies");
  std::vector<Ref<kit::ListRow>> trophies;
  for (const TrophyData& trophy : TrophyController::TrophyDataCollection()) {
    kit::ListRow& row = list.ListRow(trophy.CurrentTrophySprite(), trophy.NameTerm(), "TROPHY/Locked");
    row.Object().SetName("Trophy_" + std::string(EnumName(trophy.Type)));
    // The wins and the next level's count read under the level, across the name's whole width, rather than in a
    // narrow column at the row's end where a sideways list breaks them onto a line a word.
    Label& progress = row.Texts().Caption(kit::Literal(""));
    progress.Object().SetName("Progress");
    TextStyle style = progress.Style();
    style.align = TextAlign::Left;
    progress.SetStyle(style);
    trophies.emplace_back(row);
  }
  view.Wire(std::move(trophies), std::move(breakdown), std::move(stats), std::move(values));
}
