/*
 * Adds a heading and two rows of buttons that trigger effects of the older interface layer. The
 * handlers keep no state: the functions behind them look up their target at each press, and do
 * nothing if it is absent.
 */
#include "tools/gallery/LegacySamples.h"

#include <memory>

#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "mining/BlockData.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/FadeGUI.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/UIMainCanvas.h"

using kit::Literal;

namespace {

void ShowPickLabels() {
  GUI_pointsHUD* labels = GUI_pointsHUD::Instance.Get();
  if (!labels) return;
  // One label for each case: neither flag set, only the first, only the second.
  labels->displayPickPlus("310", false, false);
  labels->displayPickPlus("1.2 K", true, false);
  labels->displayPickPlus("4.8 K", false, true);
}

void ShowKillFeed() {
  if (!ResourceManager::inventoryPop) return;
  const std::pair<const char*, int64_t> broken[] = {{"dirt", 1500}, {"stone", 42}, {"gold", 3}};
  for (const auto& [id, count] : broken) {
    // An id without block data is skipped, and the remaining ones still reach the feed.
    if (const BlockData* block = FEntityManager::Get<BlockData>(id)) {
      ResourceManager::inventoryPop->TweenKillFeedPopCanvas(*block, count);
    }
  }
}

void Flash() {
  if (UIMainCanvas* canvas = UIMainCanvas::instance()) {
    canvas->foregroundFadeGUI->FadeInWithHold(0.4f, 0.6f, Theme::Of(Tone::Runic));
  }
}

void ShowFlyby() {
  if (!ResourceManager::PopupViewController) return;
  if (const BlockData* block = FEntityManager::Get<BlockData>("gold")) {
    // Each press makes a fresh popup, so no state carries over from an earlier one.
    ResourceManager::PopupViewController->ShowPopup(std::make_shared<FlybyPopup>(*block, 2.5f));
  }
}

}  // namespace

void AddLegacySamples(kit::Stack page) {
  page.Heading(Literal("Older layer"));
  auto first = page.Row();
  // The handlers are free functions with no object to be tied to, hence Unowned.
  first.Button(Literal("Picks"), Callback<>::Unowned(ShowPickLabels), Tone::Picks);
  first.Button(Literal("Kill feed"), Callback<>::Unowned(ShowKillFeed), Tone::Card);
  first.Button(Literal("Flash"), Callback<>::Unowned(Flash), Tone::Runic);
  auto second = page.Row();
  // Wrapped in a lambda because the call needs an argument, while the button's callback passes
  // none.
  second.Button(Literal("Chat"), Callback<>::Unowned([] { ChatBoxController::PlayChat("WitchGreeting"); }),
                Tone::Energy);
  second.Button(Literal("Flyby"), Callback<>::Unowned(ShowFlyby), Tone::Warning);
}
