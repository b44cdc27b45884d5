#include "tutorials/TutorialOverlay.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"

void TutorialOverlay::ActionAfterDelay(Callback<> action, double seconds) {
  StartRoutine(Delayed(std::move(action), seconds));
}

Routine TutorialOverlay::Delayed(Callback<> action, double seconds) {
  co_await Wait::Seconds(seconds);
  action();
}

void TutorialOverlay::AlphaTweenCanvas(CanvasGroup* group, float to, double seconds, TweenId& tracker, double delay) {
  if (tracker != -1 && Tweens::IsTweening(tracker)) Tweens::Cancel(tracker);
  tracker = -1;
  if (!group) return;
  CanvasGroup& target = *group;
  tracker =
      Tweens::Value<float>(
          target, [&target] { return target.Alpha(); }, [&target](float alpha) { target.SetAlpha(alpha); }, to, seconds)
          .Delay(delay);
}

void TutorialOverlay::AlphaTweenCanvas(CanvasGroup* group, float to, double seconds) {
  TweenId unused = -1;
  AlphaTweenCanvas(group, to, seconds, unused);
}

void TutorialOverlay::KillTutorial() {
  if (!Object().IsDoomed()) Destroy(Object());
}

void TutorialOverlay::AfterDelayOutlivingTutorial(Callback<> action, double seconds) {
  if (UITutorialManager::IsAlive()) UITutorialManager::Instance()->AfterDelay(std::move(action), seconds);
}

void TutorialOverlay::CreateAfterDelay(const TutorialEntity* next, double seconds) {
  if (!next) return;
  const std::string id = next->id;
  AfterDelayOutlivingTutorial(
      Callback<>::Unowned([id] { TutorialController::CreateTutorial(FEntityManager::Get<TutorialEntity>(id)); }),
      seconds);
}

UISimplePopup* TutorialOverlay::ShowChestPopup(const std::string& titleTerm, const std::string& messageTerm,
                                               Callback<> open) {
  auto* popup = UIScreenManager::Instance()->Show<UISimplePopup>("TUTFreeChest");
  if (!popup) return nullptr;
  popup->SetupPopup(titleTerm, messageTerm, false, std::move(open), nullptr);
  popup->cancelButton().SetActive(false);
  popup->SetOkayText("TUTORIAL/OPEN_CHEST");
  const ChestManagerData* chests = ChestManagerData::Instance();
  if (const ChestEntity* chest = chests ? chests->tutorialChestEntity.Get() : nullptr)
    popup->SetupIcon(chest->chestSprite.Name());
  return popup;
}

const TutorialManagerData* TutorialOverlay::Tutorials() { return TutorialManagerData::Instance(); }

void TutorialOverlay::TapHit() {
  if (GameData::IsAlive()) GameData::Instance()->touchPick(0);
}

void TutorialOverlay::LogFteStep(std::string_view step) { PlexaAnalyticsEvent::LogFteStep(std::string(step)); }

UIHUDController* TutorialOverlay::Hud() { return UIHUDController::Instance.Get(); }

void TutorialOverlay::SetHudMask(int mask) {
  if (UIHUDController* hud = Hud()) hud->SetButtonStatus(static_cast<UIHUDController::MenuButtonDisabledState>(mask));
}

void TutorialOverlay::ClearHudMask() {
  if (UIHUDController* hud = Hud()) hud->ClearAllButtonStates();
}

GameObject* TutorialOverlay::FindUnder(GameObject& root, std::string_view name) {
  if (root.Name() == name) return &root;
  for (GameObject* child : root.Children()) {
    if (GameObject* found = FindUnder(*child, name)) return found;
  }
  return nullptr;
}

GameObject* TutorialOverlay::FindOnScreen(std::string_view name) {
  if (UIScreenManager::IsAlive()) {
    if (UIScreen* top = UIScreenManager::Instance()->GetActiveScreen()) {
      if (GameObject* found = FindUnder(top->Object(), name); found && found->ActiveInHierarchy()) return found;
    }
  }
  if (UIHUDController* hud = Hud()) {
    if (GameObject* found = FindUnder(hud->Object(), name)) return found;
  }
  return nullptr;
}

UITabbedWindow* TutorialOverlay::ActiveTabbedWindow() {
  if (!UIScreenManager::IsAlive()) return nullptr;
  UIScreen* top = UIScreenManager::Instance()->GetActiveScreen();
  return top ? dynamic_cast<UITabbedWindow*>(top) : nullptr;
}

bool TutorialOverlay::InLandscape() { return GUIextensions::IsLandscape(); }

void TutorialOverlay::HideBehindMenus(CanvasGroup* group) {
  if (!group || !UIScreenManager::IsAlive()) return;
  group->SetAlpha(UIScreenManager::Instance()->HasActiveNonRootScreen() ? 0.0f : 1.0f);
}
