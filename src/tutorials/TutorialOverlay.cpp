/*
 * Runs a tutorial overlay from its building to its removal and holds the helpers that the
 * tutorials' steps share. `MakeParts` looks the tutorial up by template and keeps its id in
 * `definition`; the script, the step endings and the terms are all read through that reference, so
 * it has to run first. `CompleteTutorial` records the completion, sends for the next tutorial and
 * destroys the overlay. Delays that belong to the overlay run as its own routines, while the
 * successor's delay goes through the tutorial manager, because the overlay is gone by then.
 */
#include "tutorials/TutorialOverlay.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/data/DataError.h"
#include "engine/scene/GameObject.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/Block.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/FloatingWord.h"
#include "ui/kit/RoomUnderList.h"

const TutorialEntity* TutorialOverlay::Definition() const { return definition.Get(); }

const TutorialScript& TutorialOverlay::Script() const {
  // Static, so the reference returned stays valid when the definition is gone and callers need no
  // null test.
  static const TutorialScript none;
  const TutorialEntity* tutorial = Definition();
  return tutorial ? tutorial->overlay : none;
}

TutorialParts::Overlay TutorialOverlay::MakeParts(GameObject& root, const std::string& templateName, bool group,
                                                  Callback<> onClick) {
  const TutorialEntity* tutorial = TutorialEntity::WithOverlay(templateName);
  if (!tutorial) throw DataError("no tutorial has an overlay made from the template \"" + templateName + "\"");
  definition = tutorial->id;
  TutorialParts::Overlay parts = TutorialParts::Build(root, tutorial->overlay, templateName, group, std::move(onClick));
  // The base's own hold on the finger, used by `SlideInAt` whatever member name the tutorial gives
  // it.
  ownFinger = parts.finger;
  return parts;
}

void TutorialOverlay::CompleteTutorial() {
  const TutorialScript& script = Script();
  TutorialController::MarkTutorialComplete(Definition());
  if (script.clearsMenuBar) ClearHudMask();
  if (!script.completedStep.empty()) LogFteStep(script.completedStep);
  OnComplete();
  // Handed to the manager before the overlay is removed: a routine of this object would not live
  // to the end of the delay.
  if (script.next.IsSet()) CreateAfterDelay(script.next.Get(), script.nextDelay, script.nextForced);
  KillTutorial();
}

void TutorialOverlay::Start() {
  // Only ever clears the flag; in portrait the tutorial's own setting stands.
  if (InLandscape()) alphaChecksOn = false;
}

// After true the overlay is on its way out, so the caller should do no more with its step.
bool TutorialOverlay::LeaveIfComplete() {
  if (TutorialController::IsTutorialEnabled(Definition())) return false;
  KillTutorial();
  return true;
}

bool TutorialOverlay::StepEnded(std::string_view step) const {
  const auto found = Script().steps.find(std::string(step));
  // A step without an ending is an error in the content. Answering false instead would leave the
  // overlay waiting for good.
  if (found == Script().steps.end()) {
    throw DataError("the overlay of " + definition.Id() + " gives no end for its step \"" + std::string(step) + "\"");
  }
  const TutorialStepEnd& end = found->second;
  const UIScreenManager& screens = *UIScreenManager::Instance();
  switch (end.when) {
    case StepEnd::ScreenOnTop:
      return screens.GetActiveScreenName() == end.screen;
    case StepEnd::ScreenGone:
      // Asks about the stack, not just the top: a screen that another one covers does not count as
      // gone.
      return !screens.GetActiveScreenInStack(end.screen);
    case StepEnd::MenusClosed:
      return !screens.HasActiveNonRootScreen();
  }
  return false;
}

const std::string& TutorialOverlay::Term(std::string_view name) const {
  const auto term = Script().terms.find(std::string(name));
  if (term == Script().terms.end())
    throw DataError("the overlay of " + definition.Id() + " names no term \"" + std::string(name) + "\"");
  return term->second.Name();
}

void TutorialOverlay::ActionAfterDelay(Callback<> action, double seconds) {
  StartRoutine(Delayed(std::move(action), seconds));
}

// The action is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by then.
Routine TutorialOverlay::Delayed(Callback<> action, double seconds) {
  co_await Wait::Seconds(seconds);
  action();
}

// A tracker of -1 holds no fade. The old fade is cancelled even when `group` is null, so two fades
// never pull at one alpha through the same tracker. For a floating word, fading to 0 counts as
// passing if it is delayed by, say, 2 seconds or if its alpha is above 0 now; a word already at 0
// with no delay has nothing to pass, and a fade to 1 clears the mark.
void TutorialOverlay::AlphaTweenCanvas(CanvasGroup* group, float to, double seconds, TweenId& tracker, double delay) {
  if (tracker != -1 && Tweens::IsTweening(tracker)) Tweens::Cancel(tracker);
  tracker = -1;
  if (!group) return;
  CanvasGroup& target = *group;
  // A message faded in is standing until a fade out is set for it ahead; from then on it is passing.
  if (auto* word = kit::FloatingWord::Of(target)) word->passing = to <= 0 && (delay > 0 || target.Alpha() > 0);
  // The lambdas refer to the canvas group itself, not to the local name, so they remain usable
  // after this method returns.
  tracker =
      Tweens::Value<float>(
          target, [&target] { return target.Alpha(); }, [&target](float alpha) { target.SetAlpha(alpha); }, to, seconds)
          .Delay(delay);
}

void TutorialOverlay::AlphaTweenCanvas(CanvasGroup* group, float to, double seconds, double delay) {
  // Starts at -1, so this form cancels nothing: a fade already running on the group goes on beside
  // the new one. Use the form with a tracker where fades can overlap.
  TweenId unused = -1;
  AlphaTweenCanvas(group, to, seconds, unused, delay);
}

void TutorialOverlay::KillTutorial() {
  // Room a panel kept for the lesson's words goes with the lesson.
  kit::RoomUnderList::TakeAwayStanding();
  // Lets the method be called again after the overlay is already marked for destruction, for
  // example when `OnComplete` has removed it before `CompleteTutorial` does.
  if (!Object().IsDoomed()) Destroy(Object());
}

bool TutorialOverlay::Show(const std::string& templateName, bool force) {
  // Without a manager there is nothing to show on, and maybe no content loaded to ask.
  if (!UITutorialManager::IsAlive()) return false;
  const TutorialEntity* tutorial = TutorialEntity::WithOverlay(templateName);
  // A template that no tutorial names is still passed on, as not topmost; `MakeParts` is what
  // throws for it.
  return UITutorialManager::Instance()->ShowTutorial(templateName, force, tutorial && tutorial->overlay.topmost);
}

bool TutorialOverlay::ShowOverlay(const TutorialEntity* tutorial, bool force) {
  if (!tutorial || !tutorial->overlay.IsSet() || !UITutorialManager::IsAlive()) return false;
  return UITutorialManager::Instance()->ShowTutorial(tutorial->overlay.templateName, force, tutorial->overlay.topmost);
}

void TutorialOverlay::AfterDelayOutlivingTutorial(Callback<> action, double seconds) {
  // Without a manager the action is dropped, not run at once.
  if (UITutorialManager::IsAlive()) UITutorialManager::Instance()->AfterDelay(std::move(action), seconds);
}

void TutorialOverlay::CreateAfterDelay(const TutorialEntity* next, double seconds, bool forced) {
  if (!next) return;
  // The id is copied and the tutorial looked up again when the delay ends, so no pointer is held
  // across the wait. `Unowned` keeps the callback from depending on the overlay that asked for it.
  const std::string id = next->id;
  AfterDelayOutlivingTutorial(
      Callback<>::Unowned([id, forced] { ShowOverlay(FEntityManager::Get<TutorialEntity>(id), forced); }), seconds);
}

UISimplePopup* TutorialOverlay::ShowChestPopup(const std::string& titleTerm, const std::string& messageTerm,
                                               const std::string& openTerm, Callback<> open) {
  auto* popup = UIScreenManager::Instance()->Show<UISimplePopup>(ChestPopup);
  if (!popup) return nullptr;
  popup->SetupPopup(titleTerm, messageTerm, false, std::move(open), nullptr);
  popup->cancelButton().SetActive(false);
  popup->SetOkayText(openTerm);
  const ChestManagerData* chests = ChestManagerData::Instance();
  // Without the configuration or its chest the popup still shows, just without this icon.
  if (const ChestEntity* chest = chests ? chests->tutorialChestEntity.Get() : nullptr)
    popup->SetupIcon(chest->chestSprite.Name());
  return popup;
}

bool TutorialOverlay::OfferTutorialChest(Callback<> open) {
  // The terms are looked up before the popup is shown, so a missing one throws with nothing on
  // screen. The flag becomes true only when a popup came up.
  chestOffered = ShowChestPopup(Term("chestTitle"), Term("chestMessage"), Term("openChest"), std::move(open));
  return chestOffered;
}

bool TutorialOverlay::ChestOfferWentUnanswered() const {
  // All three are needed: before an offer the popup is missing from the stack too, and after an
  // opening its absence is the expected outcome.
  return chestOffered && !chestOpened && !UIScreenManager::Instance()->ScreenExistsInStack(ChestPopup);
}

bool TutorialOverlay::OpenTutorialChest() {
  if (chestOpened) return false;
  // Set before the opening starts, so a second press gets false and cannot start another. The
  // result is true even when no chest is configured, which lets the tutorial move on.
  chestOpened = true;
  const ChestManagerData* chests = ChestManagerData::Instance();
  if (ChestEntity* chest = chests ? chests->tutorialChestEntity.Get() : nullptr)
    ChestController::Instance()->StartChestOpen(chest, false, false, nullptr);
  return true;
}

void TutorialOverlay::SlideInAt(std::string_view role) {
  // A role missing from the configuration throws here; a target that is merely off screen leaves
  // the finger as it is.
  GameObject* target = Target(role);
  if (ownFinger && target) ownFinger->ActivateAt(*target, FingerAnimation::SlideInFromBelow);
}

void TutorialOverlay::PointAfterTheFrame(std::string role) { StartRoutine(SlideInAfterTheFrame(std::move(role))); }

// `role` is a string of its own, since a view could outlive its text while the routine waits.
Routine TutorialOverlay::SlideInAfterTheFrame(std::string role) {
  co_await Wait::EndOfFrame();
  SlideInAt(role);
}

void TutorialOverlay::PlaceBuiltInFinger(UIFTEFinger& finger, GameObject& target) {
  // The template fades it in itself.
  finger.ArriveAt(target);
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

// Searches depth first: a match deep inside the first child is found before a direct second child
// of the same name.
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
      // A match that is inactive in the top screen does not end the search; the bar is tried next.
      if (GameObject* found = FindUnder(top->Object(), name); found && found->ActiveInHierarchy()) return found;
    }
  }
  if (UIHUDController* hud = Hud()) {
    if (GameObject* found = FindUnder(hud->Object(), name)) return found;
  }
  return nullptr;
}

const std::string& TutorialOverlay::TargetName(std::string_view role) {
  if (const TutorialManagerData* data = Tutorials()) {
    if (const auto name = data->targets.find(std::string(role)); name != data->targets.end()) return name->second;
  }
  // Reached both when the configuration is not loaded and when it lacks the role.
  throw DataError("TutorialManagerData.json: targets: nothing is named \"" + std::string(role) + "\"");
}

GameObject* TutorialOverlay::Target(std::string_view role) { return FindOnScreen(TargetName(role)); }

UITabbedWindow* TutorialOverlay::ActiveTabbedWindow() {
  if (!UIScreenManager::IsAlive()) return nullptr;
  UIScreen* top = UIScreenManager::Instance()->GetActiveScreen();
  // Null also when the top screen is of another type, so callers need one test for both cases.
  return top ? dynamic_cast<UITabbedWindow*>(top) : nullptr;
}

bool TutorialOverlay::InLandscape() { return GUIextensions::IsLandscape(); }

void TutorialOverlay::HideBehindMenus(CanvasGroup* group) {
  if (!group || !UIScreenManager::IsAlive()) return;
  // Sets the alpha outright at each call, in place of whatever value a fade had given it.
  group->SetAlpha(UIScreenManager::Instance()->HasActiveNonRootScreen() ? 0.0f : 1.0f);
}

double TutorialOverlay::Picks() { return GameData::IsAlive() ? GameData::Instance()->currentPicks() : 0; }

const BlockData* TutorialOverlay::Dirt() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  return blocks ? blocks->dirt.Get() : nullptr;
}

std::shared_ptr<Block> TutorialOverlay::DirtAsInThePlains() {
  const BlockData* dirt = Dirt();
  // Null when the block configuration or its dirt is missing, so callers must test before using
  // the block.
  return dirt ? dirt->GetBlockFromDefaults() : nullptr;
}
