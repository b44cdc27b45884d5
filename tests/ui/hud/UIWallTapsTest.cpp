#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "tests/support/MainGame.h"
#include "ui/hud/UIHUDController.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

/// The words of the note standing on the HUD, or "nothing".
std::string Note() {
  for (const kit::Toast* toast : World::Get().FindAll<kit::Toast>()) {
    return toast->Object().GetComponentInChildren<Label>()->Text();
  }
  return "nothing";
}

/// Presses the button of the thing named `name` (or showing that text) that explains itself on a tap, and gives the
/// thing; none if there is none.
kit::SaysOnTap* PressTheOneNamed(const std::string& name) {
  for (kit::SaysOnTap* says : World::Get().FindAll<kit::SaysOnTap>()) {
    const Label* text = says->Object().GetComponent<Label>();
    if (says->Object().Name() != name && !(text && text->Text() == name)) continue;
    says->Object().GetComponent<Button>()->Press();
    return says;
  }
  return nullptr;
}

/// Where the note standing on the HUD is, in window pixels; empty if none.
Rect NoteArea() {
  for (const kit::Toast* toast : World::Get().FindAll<kit::Toast>()) return kit::ScreenRectOf(RectOf(toast->Object()));
  return {};
}

void ClearNotes() {
  for (kit::Toast* toast : World::Get().FindAll<kit::Toast>()) DestroyImmediate(toast->Object());
}

// The numbers and states on the wall that have no button of their own say, on a tap, what they are and what they do,
// in the figures the game runs on then, and say it by the thing tapped, both ways up (the meter's note once stood in
// the middle of the wall).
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
  for (const Vec2& screen : {Vec2(720, 1280), Vec2(1280, 720)}) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    Input::NextFrame();
    Frames::RunFor(1);
    for (const Case& c :
         {Case{"Meter", "Power: break 25 blocks to fill it"}, Case{"Meter", "runs for 20s, then rests 10m"},
          Case{"StatusEffectLine", "Victory Rush: picks per second x2, 29m"},
          Case{"StatusEffectLine", "from beating a boss"}, Case{pps, "Picks per second: "}}) {
      ClearNotes();
      const kit::SaysOnTap* tapped = PressTheOneNamed(c.control);
      ASSERT_NE(tapped, nullptr) << c.control;
      Frames::RunFor(0.2);
      EXPECT_NE(Note().find(c.says), std::string::npos) << c.control << " said: " << Note();
      const Rect note = NoteArea(), thing = kit::ScreenRectOf(RectOf(tapped->Object()));
      // Under or over the thing, off it, near it (in the free room past the cards under the meter, or from the
      // header's foot for a thing in the header), and across from it; inside the window.
      const float off = std::max(thing.y - (note.y + note.height), note.y - (thing.y + thing.height));
      const float scale = tapped->Object().GetComponentInParent<Canvas>()->ScaleFactor();
      const float header = screen.y - Theme::HeaderHeightFor(screen.x > screen.y) * scale;
      const float reach = c.control == pps ? std::max(0.0f, thing.y - header) + Theme::Margin * scale : 0;
      EXPECT_GE(off, 0) << c.control << " at " << screen.x;
      EXPECT_LE(off, reach + 0.2f * screen.y) << c.control << " at " << screen.x;
      EXPECT_LT(note.x, thing.x + thing.width) << c.control << " at " << screen.x;
      EXPECT_GT(note.x + note.width, thing.x) << c.control << " at " << screen.x;
      EXPECT_EQ(Rect(0, 0, screen.x, screen.y).Intersection(note), note) << c.control << " at " << screen.x;
    }
  }
  Canvases::SetScreenSize(Vec2(720, 1280));
  Input::Resize(Vec2(720, 1280));
  Input::NextFrame();
}

}  // namespace
