#include "progression/prestige/ui/UIPrestigePanel.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/particles/PrestigeEffect.h"
#include "progression/prestige/PrestigeController.h"
#include "progression/prestige/ui/UIPrestigeResultScreen.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/UIMainCanvas.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// How long the view takes to clear for the prestige's show.
constexpr float CLEAR_SECONDS = 0.4f;

/// Fades every canvas from the wall up to the toasts (the header and its counters, the trackers, the ability bar,
/// the menu bar and the pops) to `alpha`: cleared, the view is the wall's, where the portal opens, and the words that
/// the prestige is under way stand alone over it.
void FadeTheViewTo(float alpha, float seconds) {
  static std::vector<TweenId> fading;
  for (const TweenId id : std::exchange(fading, {})) Tweens::Cancel(id);
  for (Canvas* canvas : Canvases::All()) {
    if (!canvas || !canvas->IsRoot()) continue;
    const int order = canvas->SortingOrder();
    if (order < static_cast<int>(UIScreenManager::ScreenLayer::UnderLayer) ||
        order >= static_cast<int>(UIScreenManager::ScreenLayer::Overlayer))
      continue;
    GameObject& object = canvas->Object();
    const Ref<CanvasGroup> group = object.GetOrAddComponent<CanvasGroup>();
    if (seconds <= 0) {
      group->SetAlpha(alpha);
      continue;
    }
    fading.push_back(Tweens::Number(object, group->Alpha(), alpha, seconds,
                                    [group](float now) {
                                      if (group) group->SetAlpha(now);
                                    })
                         .Ease(Ease::OutQuad)
                         .Id());
  }
}

/// A yes is carried out once its question has eased out of the way.
constexpr float QUESTION_CLOSE_SECONDS = 0.3f;
/// Where the words that the prestige is under way stand, as a share of the screen's height: under the spinning
/// pickaxe, above the ability bar, clear of the cards at the top of the wall.
constexpr float UNDERWAY_HEIGHT = 0.3f;

/// The effect's clip event at which the portal opens.
constexpr const char* PORTAL_OPENS = "PearlAnimationComplete";

/// Says over the wall that the prestige is under way; said again while up, the words stay and their time starts
/// anew. Menus and popups hide them, and the result covers them when it comes.
void SayUnderway() {
  if (!UIScreenManager::IsAlive() || !PrestigeController::IsAlive()) return;
  const std::string said = Terms::Get("PRESTIGE/Underway", {{"NUM", std::to_string(PrestigeController::Level() + 1)}});
  // Sideways the share the menus left holds the words, with the pearls the prestige pays, clear of the show.
  if (Input::IsLandscape()) {
    const BlockData* pearl = BlockManagerData::Instance()->enderPearl.Get();
    UIMainCanvas::SayOnGround(pearl ? pearl->Icon.Name() : std::string(), said);
    return;
  }
  UITextInfoModal* words = UITextInfoModal::CreateModal(said, UNDERWAY_HEIGHT, true);
  if (words) words->HideUnderScreens();
}

}  // namespace

void UIPrestigePanel::Update() {
  PrestigeController& prestige = *PrestigeController::Instance();
  const double priceNow = prestige.PriceNow();
  const std::string next = std::to_string(PrestigeController::Level() + 1);
  kit::Words("PRESTIGE/Level", {{"NUM", std::to_string(PrestigeController::Level())}}).ShowOn(*level);
  kit::Words(prestige.CanPrestigeBiomeRequirement() ? "PRESTIGE/NeedsMet" : "PRESTIGE/NeedsBiome").ShowOn(*needs);
  // Short of the price, the line says how far the player has come, in the colour of a price not yet paid.
  const bool payable = prestige.CanPrestigeWithPicksCost();
  const std::string price = GUIUtil::Price(priceNow);
  if (payable) {
    kit::Words("PRESTIGE/Cost", {{"NUM", price}}).ShowOn(*cost);
  } else {
    // Price and balance in one form, the price's, so that the sentence compares like with like and reads as the
    // prestige's goal beside the wall does.
    kit::Words("PRESTIGE/CostShort",
               {{"NUM", price}, {"HAVE", GUIUtil::AmountBeside(GameData::Instance()->currentPicks(), priceNow)}})
        .ShowOn(*cost);
  }
  // The text's own colour: a tint would multiply the card's yellow into a darker, harder to read shade.
  cost->SetTextColor(Theme::Of(payable ? Tone::Go : Tone::Warning));
  kit::Words("PRESTIGE/Pays", {{"NUM", std::to_string(prestige.PearlsForLevels(1))}, {"LEVEL", next}}).ShowOn(*pays);
  if (button) {
    kit::ShowPayable(*button, prestige.CanPrestigeBiomeRequirement() && payable);
  }
}

void UIPrestigePanel::PrestigeClicked() {
  const bool yes = std::exchange(confirmed, false);
  PrestigeController& prestige = *PrestigeController::Instance();
  prestige.UpdatePrestigeCost();
  if (!prestige.CanPrestigeBiomeRequirement()) {
    UISimplePopup::CreatePopup("PRESTIGE/Title", "PRESTIGE/NeedsBiome");
    return;
  }
  if (!prestige.CanPrestigeWithPicksCost()) {
    UISimplePopup::CreatePopup("PRESTIGE/Title", "PRESTIGE/NeedsPicks");
    return;
  }
  if (yes) {
    Confirmed();
    return;
  }
  PickaxeScript::PreparePrestigeSpin();
  UISimplePopup::CreatePopup_TwoButton({
      .titleTerm = "PRESTIGE/ConfirmTitle",
      .messageTerm = PrestigeController::CancelsRunningFurnaces() ? "PRESTIGE/ConfirmFurnaces" : "PRESTIGE/ConfirmBody",
      .CallbackFn = {this, &UIPrestigePanel::Answered},
      .yesTerm = "PRESTIGE/Go",
      .showInstantly = true,
      .p_allowBGCancel = true,
  });
}

void UIPrestigePanel::Answered() {
  confirmed = true;
  // The wait runs on this tab, which another tab of the map may have replaced under the question: out of sight, the
  // yes is carried out at once rather than lost, and is never left standing for a later tap.
  if (confirmWait && confirmWait->IsActiveAndEnabled()) {
    confirmWait->StartTimerTrigger();
  } else {
    PrestigeClicked();
  }
}

void UIPrestigePanel::PrestigeAndShowResult() {
  // The view comes back with the result, over which it stands.
  FadeTheViewTo(1, 0);
  UIMainCanvas::ClearGround();
  if (!PrestigeController::IsAlive()) return;
  // The pearls' controller may not have been made yet this run; the balance in the save is what the player holds,
  // so it is read through the controller made now, as the prestige's own award would make it.
  const Ref<EnderPearls> pearls = EnderPearls::Instance();
  const int64_t pearlsBefore = pearls ? pearls->GetCount() : 0;
  if (!PrestigeController::Instance()->ExecutePrestige()) return;
  const int64_t pearlsAfter = pearls ? pearls->GetCount() : pearlsBefore;
  UIPrestigeResultScreen::Present(PrestigeController::Level(), pearlsBefore, pearlsAfter);
}

void UIPrestigePanel::Confirmed() {
  const Ref<PrestigeController> prestige = PrestigeController::Instance();
  if (!PickaxeScript::Instance) {
    PrestigeAndShowResult();
    return;
  }
  // At the pearl moment of the pickaxe's show the portal opens in front of the wall; the prestige itself comes as
  // the player passes through it.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->BackToRoot();
  // The show takes a few seconds before the result: the words say at the tap that the prestige is under way, so the
  // menus closing is never the only answer.
  SayUnderway();
  // The show is a moment of its own: the header and everything over the wall fade away until the result.
  FadeTheViewTo(0, CLEAR_SECONDS);
  // Ready since the question, unless the player took long to answer.
  PickaxeScript::PreparePrestigeSpin();
  PickaxeScript::Instance->PrestigeSpin({*prestige, [] { ShowPrestigeEffect(); }});
}

void UIPrestigePanel::ShowPrestigeEffect() {
  const auto prestigeNow = [] { PrestigeAndShowResult(); };
  GameObject* effect = Resources::Instantiate(PrestigeEffectScript::TEMPLATE);
  auto* script = effect ? effect->GetComponent<PrestigeEffectScript>() : nullptr;
  // The words outlast a toast's time: they stand through the pearl and again from the portal's opening, so that
  // the white of passing through it carries them until the result takes their place.
  SayUnderway();
  if (auto* clip = effect ? effect->GetComponent<Animator>() : nullptr)
    clip->OnEvent(PORTAL_OPENS, Callback<>::Unowned([] { SayUnderway(); }));
  if (script) {
    script->callback = Callback<>::Unowned(prestigeNow);
    return;
  }
  World::Get().After(2, {*PrestigeController::Instance(), prestigeNow});
}

void UIPrestigePanel::Wire(Label& levelLabel, Label& needsLabel, Label& costLabel, Label& paysLabel,
                           Button& prestigeButton) {
  level = levelLabel;
  needs = needsLabel;
  cost = costLabel;
  pays = paysLabel;
  button = prestigeButton;
}

void UIPrestigePanel::WireConfirmation(UIDelayTrigger& wait, UITriggerButton& press) {
  confirmWait = wait;
  press.TriggerButton = button;
  wait.trigger += {press, &UITriggerButton::TriggerInvoke};
}

void BuildPrestigePanel(GameObject& panel) {
  auto& view = panel.AddComponent<UIPrestigePanel>();
  // The card scrolls where the screen is short, sideways, rather than squeezing its lines onto each other; the button
  // stays in sight under it.
  kit::Fix(panel, {-1, -1}, {1, 1});
  auto column = kit::Column(panel);
  auto body = column.FittedScroll();
  Label& level = body.Title(kit::Literal(""), Tone::Runic);
  auto card = body.Card();
  Label& needs = card.Body(kit::Literal(""), Tone::Text);
  Label& cost = card.Body(kit::Literal(""), Tone::Picks);
  Label& pays = card.Body(kit::Literal(""), Tone::Go);
  card.Caption("PRESTIGE/Keeps");
  Button& go = column.Button("PRESTIGE/Go", {view, &UIPrestigePanel::PrestigeClicked}, Tone::Go);
  go.Object().SetName("PrestigeButton");
  view.Wire(level, needs, cost, pays, go);
  auto& wait = panel.AddComponent<UIDelayTrigger>();
  wait.delay = QUESTION_CLOSE_SECONDS;
  view.WireConfirmation(wait, panel.AddComponent<UITriggerButton>());
}
