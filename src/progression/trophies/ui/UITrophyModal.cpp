/*
 * Builds the trophy win modal and fills it in. BuildTrophyModal creates the picture and empty
 * labels and hands them over through Wire. ShowWin writes through those references, so it has to
 * come after.
 */
#include "progression/trophies/ui/UITrophyModal.h"

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "game/RecordsController.h"
#include "progression/trophies/TrophyController.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

void UITrophyModal::ShowWin(const TrophyData& trophy) {
  // Counting precedes the reads below, so the labels are filled after the record has risen. A
  // second call only refreshes them.
  if (!counted) {
    counted = true;
    RecordsController::IncrementRecord(trophy.WinRecord);
    TrophyController::CheckAchievements();
  }
  cup->SetSprite(kit::PictureOf(trophy.CurrentTrophySprite()));
  kit::Words(trophy.NameTerm()).ShowOn(*name);
  kit::Words(trophy.CurrentTrophyLevelData().LevelLocalizePrefix).ShowOn(*level);
  TrophyProgressWords(trophy).ShowOn(*progress);
}

void UITrophyModal::Wire(Image& cupImage, Label& nameLabel, Label& levelLabel, Label& progressLabel) {
  cup = cupImage;
  name = nameLabel;
  level = levelLabel;
  progress = progressLabel;
}

kit::Words TrophyProgressWords(const TrophyData& trophy) {
  const std::string wins = std::to_string(trophy.Wins());
  // A maxed trophy returns here, before its next level is asked for.
  if (trophy.IsTrophyMaxed()) return kit::Words("TROPHY/WinsMaxed", {{"NUM", wins}});
  return kit::Words("TROPHY/WinsToNext",
                    {{"NUM", wins}, {"NEXT", std::to_string(trophy.NextLevelTrophyData().WinRequirement)}});
}

void BuildTrophyModal(GameObject& root) {
  auto& modal = kit::Popup<UITrophyModal>(root, "TROPHY/WinTitle");
  modal.isModal = true;
  // It comes up at a fight's end, while the player may still be tapping the fight's marks.
  modal.Frame().KeepClearOfPlay();
  auto body = kit::Column(modal.Body());
  Image& cup = body.Picture("trophies/copper_bunny", Theme::IconSize * 2);
  // The empty texts are placeholders until ShowWin replaces them.
  Label& name = body.Heading(kit::Literal(""));
  Label& level = body.Amount(kit::Literal(""), Tone::Picks);
  Label& progress = body.Body(kit::Literal(""));
  // Collect only closes the modal, as the win was already counted in ShowWin.
  body.Button("TROPHY/Collect", {modal, &UITrophyModal::Remove});
  modal.Wire(cup, name, level, progress);
}
