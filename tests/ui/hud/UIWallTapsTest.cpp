#include <gtest/gtest.h>

#include <string>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "tests/support/MainGame.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/Toast.h"

namespace {

/// The words of the note standing on the HUD, or "nothing".
std::string Note() {
  for (const kit::Toast* toast : World::Get().FindAll<kit::Toast>()) {
    return toast->Object().GetComponentInChildren<Label>()->Text();
  }
  return "nothing";
}

/// Presses the button of the thing named `name` (or showing that text) that explains itself on a tap; false if none.
bool PressTheOneNamed(const std::string& name) {
  for (kit::SaysOnTap* says : World::Get().FindAll<kit::SaysOnTap>()) {
    const Label* text = says->Object().GetComponent<Label>();
    if (says->Object().Name() != name && !(text && text->Text() == name)) continue;
    says->Object().GetComponent<Button>()->Press();
    return true;
  }
  return false;
}

void ClearNotes() {
  for (kit::Toast* toast : World::Get().FindAll<kit::Toast>()) DestroyImmediate(toast->Object());
}

// The numbers and states on the wall that have no button of their own say, on a tap, what they are and what they do,
// in the figures the game runs on then.
TEST(WallTaps, TheMeterTheEffectCardAndThePicksPerSecondSayWhatTheyAre) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  MainGame game;
  PickaxePowerController::SetBaseDuration(20, true);
  const StatusEffectEntity* rush = StatusEffectEntity::StatusEffect_BossPPSBoost();
  ASSERT_NE(rush, nullptr);
  StatusEffectController::Instance()->SetStatusEffect(*rush, 1800, false);
  Frames::RunFor(2);
  const std::string pps = UIHUDController::Instance->Object().GetComponent<UIPickCount>()->ppsText->Text();
  struct Case {
    std::string control, says;
  };
  for (const Case& c :
       {Case{"Meter", "Power: break 25 blocks to fill it"}, Case{"Meter", "runs for 20s, then rests 10m"},
        Case{"StatusEffectLine", "Victory Rush: picks per second x2, 29m"},
        Case{"StatusEffectLine", "from beating a boss"}, Case{pps, "Picks per second: "}}) {
    ClearNotes();
    ASSERT_TRUE(PressTheOneNamed(c.control)) << c.control;
    Frames::RunFor(0.2);
    EXPECT_NE(Note().find(c.says), std::string::npos) << c.control << " said: " << Note();
  }
}

}  // namespace
