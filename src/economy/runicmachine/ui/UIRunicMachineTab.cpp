/*
 * Builds the runic machine's tab and keeps it current by polling. BuildRunicMachineTab lays out an
 * open and a closed part, then hands them to the view through Wire. From then on Update asks
 * RunicMachine for its state at every call, so a watched advert or a newly opened machine shows
 * without any event. The tab holds no count of its own; a tap goes straight to
 * RunicMachine::Watch.
 */
#include "economy/runicmachine/ui/UIRunicMachineTab.h"

#include <string>

#include "economy/ads/AdsController.h"
#include "economy/runicmachine/RunicMachine.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

bool UIRunicMachineTab::CheckForRunicMachineEnabled() { return RunicMachine::IsEnabled(); }

void UIRunicMachineTab::Update() {
  // The door settles first whether the open part is active; the lines below read that result, so
  // the order matters.
  offerwall->CheckEnabledTrigger();
  const bool enabled = open->ActiveSelf();
  // The closed note is the exact opposite of the open part, so one of the two shows and never
  // both.
  closed->SetActive(!enabled);
  if (!enabled) return;
  kit::Words("RUNIC_MACHINE/Pays", {{"NUM", std::to_string(RunicMachine::Reward())}}).ShowOn(*pays);
  const int32_t remaining = RunicMachine::WatchesLeftToday();
  kit::Words("RUNIC_MACHINE/Left", {{"NUM", std::to_string(remaining)},
                                    {"MAX", std::to_string(GameBalance::gameBalance().RunicMachineWatchLimit)}})
      .ShowOn(*left);
  // With 0 adverts left, or while one is showing, the button stays in place but takes no tap.
  watch->SetInteractable(remaining > 0 && !AdsController::Instance()->IsShowing());
}

void UIRunicMachineTab::WatchClicked() { RunicMachine::Watch(); }

// Update uses these references without checking them, so this has to run before the first Update.
void UIRunicMachineTab::Wire(GameObject& openPart, GameObject& closedPart, Label& paysLabel, Label& leftLabel,
                             Button& watchButton, UIOfferwallHelper& door) {
  offerwall = door;
  open = openPart;
  closed = closedPart;
  pays = paysLabel;
  left = leftLabel;
  watch = watchButton;
}

void BuildRunicMachineTab(GameObject& panel) {
  auto& view = panel.AddComponent<UIRunicMachineTab>();
  kit::Fix(panel, {-1, -1}, {1, 1});
  auto body = kit::Column(panel);
  body.Title("MENUS/RunicMachine", Tone::Runic);
  auto open = body.Column();
  // The card scrolls where the menu is short (sideways), so that the button under it stays whole in sight.
  auto card = open.FittedScroll().Card();
  card.Picture("ui/runic", Theme::CellSize);
  // Both labels start empty; Update writes them once the machine is open.
  Label& pays = card.Body(kit::Literal(""), Tone::Text);
  Label& left = card.Caption(kit::Literal(""));
  Button& watch =
      open.Button("RUNIC_MACHINE/Watch", {view, &UIRunicMachineTab::WatchClicked}, Tone::Runic, "ui/advert");
  watch.Object().SetName("WatchRunicMachine");
  auto closed = body.Column();
  closed.LockedNote("RUNIC_MACHINE/Locked");
  // The machine's adverts are the phone's; the platform switch keeps its button to the builds that have them.
  auto& platforms = watch.Object().AddComponent<SetActiveForPlatform>();
  platforms.targetObject = watch.Object();
  auto& door = panel.AddComponent<UIOfferwallHelper>();
  // The door switches the open part only. The closed part is left to Update.
  door.TriggerEnabledObject = open.Object();
  view.Wire(open.Object(), closed.Object(), pays, left, watch, door);
}
