#include "ui/UIScreenManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Pointer.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIextensions.h"
#include "ui/UISimplePopup.h"
#include "ui/UISubcanvas.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UIWallOverlay.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"

namespace {

/// `Back` calls at most this many times while clearing to the root, so that a screen which refuses to go cannot
/// hold the loop.
constexpr int BACK_LIMIT = 999;

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void Erase(std::vector<Ref<UIScreen>>& screens, const UIScreen& screen) {
  std::erase_if(screens, [&](const Ref<UIScreen>& entry) { return entry.Get() == &screen; });
}

bool Contains(const std::vector<Ref<UIScreen>>& screens, const UIScreen& screen) {
  return std::any_of(screens.begin(), screens.end(),
                     [&](const Ref<UIScreen>& entry) { return entry.Get() == &screen; });
}

/// The groups of screens fading out that `LetTapsThrough` set to let taps pass, until they are shown again.
std::vector<Ref<CanvasGroup>>& Fading() {
  static std::vector<Ref<CanvasGroup>> fading;
  return fading;
}

/// A screen on its way out takes no more taps: one in the moment it fades belongs to what it uncovers, which is what
/// the player sees and aims at.
void LetTapsThrough(UIScreen& screen) {
  if (screen.isHud) return;
  auto* group = screen.Object().GetComponent<CanvasGroup>();
  if (!group) group = &screen.Object().AddComponent<CanvasGroup>();
  if (!group->BlocksRaycasts()) return;
  group->SetBlocksRaycasts(false);
  Fading().emplace_back(*group);
}

/// Shown again, it takes taps as it did before it went.
void GiveTapsBack(const UIScreen& screen) {
  std::erase_if(Fading(), [&](const Ref<CanvasGroup>& group) {
    if (!group) return true;
    if (&group->Object() != &screen.Object()) return false;
    group->SetBlocksRaycasts(true);
    return true;
  });
}

}  // namespace

// Showing and finding.

UIScreen* UIScreenManager::Show(std::string_view screenName) {
  if (screenName.empty()) return nullptr;
  UIScreen* screen = Registered(screenName);
  if (!screen) screen = CreateScreen(screenName);
  if (!screen) return nullptr;
  if (!screen->ignoreUIScreenManagerScreenStack && !Contains(activeScreens, *screen))
    activeScreens.emplace_back(screen);
  screen->Object().SetActive(true);
  screen->Show();
  // A popup stands over the rewards still flying from what came before it.
  if (screen->IsModal()) kit::RewardLayer::SinkUnder(screen->CanvasLayer(), screen->Object());
  if (activeScreens.size() > 1) {
    if (UIScreen* covered = activeScreens[activeScreens.size() - 2].Get()) covered->OnLoseFrontScreen();
  }
  const std::string name(screenName);
  OnScreenShow(name);
  OnScreenChange(name, screen->IsModal());
  return screen;
}

UIScreen* UIScreenManager::ShowInPlaceOfMenu(std::string_view screenName) {
  const std::string menu = MenuInFront();
  BackToRoot();
  UIScreen* shown = Show(screenName);
  if (shown) shown->returnsTo = menu;
  return shown;
}

UIScreen* UIScreenManager::ShowUnderPopups(std::string_view screenName) {
  auto firstPopup = activeScreens.end();
  while (firstPopup != activeScreens.begin() && *(firstPopup - 1) && (*(firstPopup - 1))->IsModal()) --firstPopup;
  // The popups step out of the stack while the screen comes up, and go back over it in their order.
  std::vector<Ref<UIScreen>> popups(firstPopup, activeScreens.end());
  activeScreens.erase(firstPopup, activeScreens.end());
  UIScreen* shown = Show(screenName);
  for (const Ref<UIScreen>& popup : popups) {
    if (popup && !Contains(activeScreens, *popup)) activeScreens.emplace_back(popup);
  }
  return shown;
}

std::string UIScreenManager::MenuInFront() const {
  for (auto entry = activeScreens.rbegin(); entry != activeScreens.rend(); ++entry) {
    if (*entry && !(*entry)->IsDoomed() && (*entry)->StaysBesideTheWall()) return (*entry)->ScreenName();
  }
  return {};
}

UIScreen* UIScreenManager::CreateScreen(std::string_view screenName) {
  const std::string path = PREFAB_LOCATION + std::string(screenName);
  if (!Resources::HasTemplate(path)) return nullptr;
  GameObject* made = Resources::Instantiate(path);
  if (!made) return nullptr;
  auto* screen = made->GetComponent<UIScreen>();
  Canvas* canvas = screen ? GetCanvasLayer(screen->CanvasLayer()) : nullptr;
  if (!canvas) {
    DestroyImmediate(*made);
    return nullptr;
  }
  made->SetParent(&canvas->Object(), false);
  if (screen->isRootScreen) loadedScreens[std::string(screenName)] = *screen;
  return screen;
}

void UIScreenManager::ShowHidden(std::string_view screenName) {
  if (!Contains(loadedScreenNames, screenName) && !ScreenPrefabExists(screenName)) return;
  UIScreen* screen = Registered(screenName);
  if (!screen) return;
  if (!screen->isHud) {
    EraseScreenStackName(screenName);
    Erase(activeScreens, *screen);
    activeScreens.emplace_back(screen);
    screenStacks.emplace_back(screenName);
  }
  GameObject& object = screen->Object();
  if (!object.ActiveSelf()) object.SetActive(true);
  // Drawn over the other screens of its layer.
  object.SetAsLastSibling();
  if (auto* subcanvas = object.GetComponent<UISubcanvas>()) subcanvas->SetActiveState(true);
  GiveTapsBack(*screen);
  // A popup or page that comes up by itself takes no tap for a moment, nor while the finger goes on: it may still be
  // tapping what lay there.
  const bool askedFor = Pointers::AnsweringTap() && !showingInLine;
  if (!screen->isHud && !screen->isRootScreen && !askedFor) PressSettle::CameUp(object, true);
  if (auto* animator = object.GetComponent<Animator>()) animator->SetTrigger("Intro");
}

void UIScreenManager::DelayShow(std::string screenName) { StartRoutine(ShowAtEndOfFrame(std::move(screenName))); }

Routine UIScreenManager::ShowAtEndOfFrame(std::string screenName) {
  co_await Wait::EndOfFrame();
  Show(screenName);
}

bool UIScreenManager::ScreenPrefabExists(std::string_view screenName) {
  if (screenName.find_first_not_of(" \t\n") == std::string_view::npos) return false;
  return Resources::HasTemplate(PREFAB_LOCATION + std::string(screenName));
}

Canvas* UIScreenManager::GetCanvasLayer(int layer) {
  if (auto found = layerDict.find(layer); found != layerDict.end()) {
    if (found->second) return found->second.Get();
    layerDict.erase(found);
  }
  GameObject& object = kit::MakeCanvas("Canvas-Layer" + std::to_string(layer), layer);
  auto* canvas = object.GetComponent<Canvas>();
  if (!canvas) return nullptr;
  canvas->SetSortingOrder(layer);
  layerDict[layer] = *canvas;
  return canvas;
}

UIScreen* UIScreenManager::Registered(std::string_view screenName) const {
  const auto found = loadedScreens.find(screenName);
  if (found == loadedScreens.end() || !found->second || found->second->IsDoomed()) return nullptr;
  return found->second.Get();
}

UIScreen* UIScreenManager::FirstActive() const { return activeScreens.empty() ? nullptr : activeScreens.front().Get(); }

UIScreen* UIScreenManager::GetActiveScreen() const {
  return activeScreens.empty() ? nullptr : activeScreens.back().Get();
}

std::string UIScreenManager::GetActiveScreenName() const {
  const UIScreen* top = GetActiveScreen();
  return top ? top->ScreenName() : std::string();
}

UIScreen* UIScreenManager::GetActiveScreen(std::string_view screenName) const {
  for (const Ref<UIScreen>& entry : activeScreens) {
    if (entry && entry->ScreenName() == screenName) return entry.Get();
  }
  return nullptr;
}

UIScreen* UIScreenManager::GetActiveScreenInStack(std::string_view screenName) const {
  for (auto entry = activeScreens.rbegin(); entry != activeScreens.rend(); ++entry) {
    if (*entry && !(*entry)->IsDoomed() && (*entry)->ScreenName() == screenName) return entry->Get();
  }
  return nullptr;
}

bool UIScreenManager::ScreenExistsInStack(std::string_view screenName) const { return Registered(screenName); }

bool UIScreenManager::HasActiveNonRootScreen() const {
  const bool landscape = GUIextensions::IsLandscape();
  return std::any_of(activeScreens.begin(), activeScreens.end(), [&](const Ref<UIScreen>& entry) {
    return entry && !entry->isHud && !entry->isRootScreen && !(landscape && entry->isPersistent);
  });
}

void UIScreenManager::RegisterLoadedScreen(UIScreen& screen) {
  const std::string& name = screen.ScreenName();
  if (Registered(name)) return;
  loadedScreens[name] = screen;
  if (!Contains(loadedScreenNames, name)) loadedScreenNames.push_back(name);
}

// Hiding and going back.

void UIScreenManager::Hide(std::string_view screenName, Callback<> hideCallback) {
  UIScreen* screen = Registered(screenName);
  if (!screen) screen = GetActiveScreen(screenName);
  if (!screen) return;
  if (!screen->isHud) {
    Erase(activeScreens, *screen);
    // The first name, whoever's it is: menus that replace one another rely on it to leave the stack.
    if (!screenStacks.empty()) screenStacks.erase(screenStacks.begin());
  }
  GameObject& object = screen->Object();
  if (auto* animator = object.GetComponent<Animator>(); animator && object.ActiveInHierarchy()) {
    StartRoutine(Outro(*screen, std::move(hideCallback)));
  } else if (auto* subcanvas = object.GetComponent<UISubcanvas>()) {
    subcanvas->SetActiveState(false);
    if (hideCallback) hideCallback();
  } else {
    // A persistent screen with neither would come back here from `Remove`; it simply goes out of sight.
    if (screen->isPersistent || animator) {
      object.SetActive(false);
    } else {
      Remove(*screen);
    }
    if (hideCallback) hideCallback();
  }
  ProcessModalQueue();
}

Routine UIScreenManager::Outro(Ref<UIScreen> screen, Callback<> hideCallback) {
  Ref<Animator> animator = screen ? screen->Object().GetComponent<Animator>() : nullptr;
  if (screen) LetTapsThrough(*screen);
  if (animator) animator->SetTrigger("Outro");
  while (animator && animator->Object().ActiveInHierarchy() && animator->CurrentStateName() != "IdleOutro") {
    co_await Wait::NextFrame();
  }
  if (screen) screen->Object().SetActive(false);
  if (hideCallback) hideCallback();
}

void UIScreenManager::Remove(UIScreen& screen) {
  const std::string name = screen.ScreenName();
  // Another screen may hold the name by now, such as the successor of a popup that is closing: it stays.
  const UIScreen* holder = Registered(name);
  const bool ownsName = !holder || holder == &screen;
  if (!screen.isPersistent && holder == &screen) loadedScreens.erase(loadedScreens.find(name));
  if (ownsName) EraseScreenStackName(name);
  Erase(activeScreens, screen);
  if (screen.isPersistent) {
    Hide(name, {this, [this] {
                  if (!popupQueue.empty()) {
                    ProcessModalQueue();
                  } else if (!screenStacks.empty()) {
                    // A screen that is up already, such as the menu that replaced this one, stays as it is: a
                    // second show would close a menu.
                    const std::string next(screenStacks.front());
                    if (!GetActiveScreenInStack(next)) Show(next);
                  }
                }});
  } else {
    DestroyScreen(screen);
  }
  ProcessModalQueue();
  const UIScreen* first = FirstActive();
  if ((activeScreens.empty() && !GUIextensions::IsLandscape()) || (first && first->isRootScreen)) {
    RegisterMainToggle();
  } else if (const UIScreen* top = GetActiveScreen(); top && !screen.isHud) {
    // The screen below is in view again, such as the menu under a closed page: the bar and its highlight follow it as
    // they did when it was shown.
    OnScreenChange(top->ScreenName(), top->IsModal());
  }
}

void UIScreenManager::DestroyScreen(UIScreen& screen) {
  Erase(activeScreens, screen);
  Destroy(screen.Object());
}

bool UIScreenManager::Back() {
  const bool landscape = GUIextensions::IsLandscape();
  for (auto entry = activeScreens.rbegin(); entry != activeScreens.rend(); ++entry) {
    UIScreen* screen = entry->Get();
    if (!screen || screen->IsDoomed() || screen->screenType == ScreenType::Root) continue;
    if (landscape && screen->StaysBesideTheWall()) continue;
    screen->Remove();
    return true;
  }
  return false;
}

void UIScreenManager::ClearToRoot() {
  for (int calls = 0; calls < BACK_LIMIT && Back(); ++calls) {
  }
}

void UIScreenManager::BackToRoot() {
  const bool closing = HasActiveNonRootScreen();
  ClearToRoot();
  RegisterMainToggle();
  // Taken back to the wall by itself (a lesson moving on), the wall's controls and the bar take no tap for a moment,
  // as what comes up by itself does: the finger may be on its way to the menu that was open, and would land on
  // whatever stood under that menu's button.
  if (!closing || Pointers::AnsweringTap()) return;
  for (UIWallOverlay* overlay : World::Get().FindAll<UIWallOverlay>()) PressSettle::CameUp(overlay->Object());
  for (UIScreen* screen : World::Get().FindAll<UIScreen>()) {
    if (screen->IsHud()) PressSettle::CameUp(screen->Object());
  }
}

void UIScreenManager::CheckBackToRoot() {
  if (!GUIextensions::IsLandscape()) {
    BackToRoot();
    return;
  }
  if (screenStacks.empty()) return;
  const UIScreen* first = GetActiveScreen(screenStacks.front());
  if (first && first->IsModal()) BackToRoot();
}

void UIScreenManager::BackHidden() {
  if (screenStacks.size() < 2) return;
  Hide(std::string(screenStacks.front()), {this, [this] {
                                             if (!popupQueue.empty()) {
                                               ProcessModalQueue();
                                             } else if (!screenStacks.empty()) {
                                               Show(std::string(screenStacks.front()));
                                             }
                                           }});
}

void UIScreenManager::ClearModals() {
  // Each pass must take something away; one that does not (a lone name, a HUD screen first) ends it.
  while (FirstActive() && FirstActive()->IsModal()) {
    const size_t before = activeScreens.size() + screenStacks.size();
    const UIScreen* first = FirstActive();
    BackHidden();
    if (FirstActive() == first && activeScreens.size() + screenStacks.size() == before) break;
  }
}

void UIScreenManager::ClearScreen() {
  while (FirstActive() && !FirstActive()->isRootScreen) {
    UIScreen* first = FirstActive();
    first->Hide();
    if (FirstActive() == first) break;
  }
}

void UIScreenManager::RemoveAllPersistentUIScreen(const UIScreen* source) {
  for (size_t index = 0; index < activeScreens.size(); ++index) {
    UIScreen* screen = activeScreens[index].Get();
    if (screen && screen->isPersistent && screen != source) screen->Remove();
  }
}

void UIScreenManager::DestroyAllScreens() {
  for (auto& [name, screen] : loadedScreens) {
    if (screen) Destroy(screen->Object());
  }
  if (UITutorialManager::IsAlive()) UITutorialManager::Instance()->DestroyTutorials();
  loadedScreenNames.clear();
  screenStacks.clear();
  activeScreens.clear();
  popupQueue.clear();
}

void UIScreenManager::RegisterMainToggle() { OnScreenChange(MainViewName, false); }

void UIScreenManager::EraseScreenStackName(std::string_view screenName) {
  if (auto found = std::find(screenStacks.begin(), screenStacks.end(), screenName); found != screenStacks.end()) {
    screenStacks.erase(found);
  }
}

// The modal queue.

void UIScreenManager::QueueModal(UIPopupQueueData modal, bool force) {
  if (Contains(nonDupePopups, modal.screenName) && GetExistingUIPopupQueueData(modal.screenName)) return;
  const UIScreen* top = GetActiveScreen();
  if (force && top && !Contains(unskippablePopups, top->ScreenName())) BackToRoot();
  modal.askedForBy = Pointers::AnsweringTap() ? Pointers::TapsAnswered() : 0;
  popupQueue.push_back(std::move(modal));
  ProcessModalQueue();
}

void UIScreenManager::ProcessModalQueue() {
  if (popupQueue.empty()) return;
  // The first entry holds the queue; so does a popup in front, so that one popup stands at a time and the next
  // waits until it closes rather than hiding it half behind.
  if (const UIScreen* first = FirstActive(); first && first->IsModal()) return;
  if (const UIScreen* top = GetActiveScreen(); top && top->IsModal()) return;
  // A holder destroyed without a word holds nothing.
  std::erase_if(queueHolders, [](const Ref<GameObject>& holder) { return !holder; });
  if (!queueHolders.empty()) return;
  UIPopupQueueData next = std::move(popupQueue.front());
  popupQueue.pop_front();
  // Its turn may come in a tap on something else, such as closing the popup before it: then it comes up unasked.
  const bool wasInLine =
      std::exchange(showingInLine, !Pointers::AnsweringTap() || next.askedForBy != Pointers::TapsAnswered());
  UIScreen* shown = Show(next.screenName);
  showingInLine = wasInLine;
  if (!shown) {
    // Nothing came up, so nothing will open the gate again: the next entry gets its turn now.
    ProcessModalQueue();
    return;
  }
  if (next.successCallback && GetActiveScreen() == shown) next.successCallback(*shown);
}

void UIScreenManager::HoldModalQueue(GameObject& holder) {
  const bool held = std::any_of(queueHolders.begin(), queueHolders.end(),
                                [&holder](const Ref<GameObject>& entry) { return entry.Get() == &holder; });
  if (!held) queueHolders.emplace_back(holder);
}

void UIScreenManager::ReleaseModalQueue(const GameObject& holder) {
  std::erase_if(queueHolders, [&holder](const Ref<GameObject>& entry) { return !entry || entry.Get() == &holder; });
  ProcessModalQueue();
}

bool UIScreenManager::ModalQueueHeld() const {
  return std::any_of(queueHolders.begin(), queueHolders.end(), [](const Ref<GameObject>& holder) { return holder; });
}

const UIPopupQueueData* UIScreenManager::GetExistingUIPopupQueueData(std::string_view screenName) const {
  for (const UIPopupQueueData& entry : popupQueue) {
    if (entry.screenName == screenName) return &entry;
  }
  return nullptr;
}

// Click blockers.

void UIScreenManager::RegisterClickBlockSource(const std::string& clickBlockSource) {
  if (!Contains(clickBlockSources, clickBlockSource)) clickBlockSources.push_back(clickBlockSource);
  SetClickBlock();
}

void UIScreenManager::UnregisterClickBlockSource(const std::string& clickBlockSource) {
  std::erase(clickBlockSources, clickBlockSource);
  SetClickBlock();
}

void UIScreenManager::SetClickBlock() {
  // The blocker is built the first time something blocks taps: a screen that only lets go of a block it never held
  // (a popup closed without its advert) has nothing to hide.
  if (!screenBlocker && !ClickBlockerActive()) return;
  if (!screenBlocker) {
    GameObject& blocker = kit::MakeCanvas("ScreenClickBlocker", ClickBlockerOrder);
    blocker.SetParent(&Object(), false);
    GameObject& cover = kit::MakePart(blocker, "Cover");
    RectOf(cover).Fill();
    // Nothing to see, yet it takes every tap.
    cover.AddComponent<UITouchable>();
    cover.AddComponent<ClickBlocker>().clickBlockButton = cover.AddComponent<Button>();
    screenBlocker = blocker;
  }
  screenBlocker->SetActive(ClickBlockerActive());
}

// Input.

void UIScreenManager::HandleSwipe(int direction) {
  if (TutorialController::IsTutorialEnabled(TutorialType::FTE8_explorebiomes)) return;
  if (UIScreen* first = FirstActive()) first->HandleTouchSwipe(direction);
}

UIScreen* UIScreenManager::BackTarget() const {
  // The list is in the order of showing, and a menu shown again under an open popup comes after it: the popup, on a
  // higher layer, is still the one in front. A menu that stays in landscape is passed over.
  const bool landscape = GUIextensions::IsLandscape();
  UIScreen* front = nullptr;
  for (const Ref<UIScreen>& entry : activeScreens) {
    UIScreen* screen = entry.Get();
    if (!screen || screen->IsDoomed() || screen->screenType == ScreenType::Root) continue;
    if (landscape && screen->StaysBesideTheWall()) continue;
    if (!front || screen->CanvasLayer() >= front->CanvasLayer()) front = screen;
  }
  return front;
}

void UIScreenManager::OnBackButton() {
  if (UIScreen* screen = BackTarget()) screen->OnBack();
}

void UIScreenManager::Awake() {
  SingletonBehaviour<UIScreenManager>::Awake();
  GUIextensions::instance();
  // The window's close button asks before the game ends, as the back key asks before it goes to the background.
  Object().AddComponent<QuitGameHelper>();
}

void UIScreenManager::Update() {
  if (Input::WasKeyPressed("back")) BackKey();
}

void UIScreenManager::BackKey() {
  // The pickaxe creator lies over every screen, so the key is its own while it is open.
  if (PickaxeCreatorController::BackKey()) return;
  const bool landscape = GUIextensions::IsLandscape();
  const UIScreen* top = GetActiveScreen();
  UIScreen* target = top && !top->isRootScreen ? BackTarget() : nullptr;
  if (!target) {
    AskToLeave();
    return;
  }
  const bool wasPersistent = target->isPersistent;
  target->OnBack();
  if (wasPersistent && activeScreens.empty() && !landscape) RegisterMainToggle();
}

void UIScreenManager::AskToLeave() {
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/EXTERNAL_FAQ_TITLE",
                                        .messageTerm = "UI_POPUP/RESPONSE_AREUSURE",
                                        .CallbackFn = {this, [this] {
                                                         CheckBackToRoot();
                                                         Application::Minimize();
                                                       }}});
}

// The screen base.

int UIScreen::CanvasLayer() const {
  return canvasLayer == UIScreenManager::ScreenLayer::Custom ? customCanvasLayer : static_cast<int>(canvasLayer);
}

const std::string& UIScreen::ScreenName() const { return Object().Name(); }

bool UIScreen::IsModal() const { return isModal || (isLandscapeModal && GUIextensions::IsLandscape()); }

void UIScreen::Show() {
  removeRaised = false;
  returnsTo.clear();
  UIScreenManager::Instance()->ShowHidden(ScreenName());
  OnShow();
}

void UIScreen::RaiseRemove() {
  if (removeRaised) return;
  removeRaised = true;
  OnRemove();
}

void UIScreen::Remove() {
  RaiseRemove();
  if (auto manager = UIScreenManager::Instance()) manager->Remove(*this);
}

void UIScreen::Hide(Callback<> hideCallback) {
  if (auto manager = UIScreenManager::Instance()) manager->Hide(ScreenName(), std::move(hideCallback));
}

bool UIScreen::StaysBesideTheWall() const {
  return isPersistent && CanvasLayer() == static_cast<int>(UIScreenManager::ScreenLayer::MainGUILayer);
}

void UIScreen::OnBack() {
  if (StaysBesideTheWall() && GUIextensions::IsLandscape()) return;
  CloseForThePlayer();
}

void UIScreen::CloseForThePlayer() {
  const std::string opener = std::exchange(returnsTo, {});
  Remove();
  BringBackOpener(opener);
}

void UIScreen::BringBackOpener(const std::string& opener) const {
  const auto manager = UIScreenManager::Instance();
  // Sideways a menu stays beside the wall, and so is still up.
  if (opener.empty() || !manager || manager->GetActiveScreen(opener)) return;
  manager->Show(opener);
}

void UIScreen::RemoveSelf() {
  RaiseRemove();
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->Remove(*this);
  Destroy(Object());
}

void UIScreen::Awake() {
  if (auto manager = UIScreenManager::Instance()) manager->RegisterLoadedScreen(*this);
  // The frame's close button takes the screen back through the manager, instead of only playing the outro.
  if (auto* frame = Object().GetComponent<kit::Framed>()) {
    Button& close = frame->CloseButton();
    close.OnClick -= Callback<>(frame, &kit::Framed::Close);
    close.OnClick += Callback<>(this, &UIScreen::CloseClicked);
    Object().AddComponent<LandscapeMenuTrim>().Watch(*this, close, frame->TitleBar());
  }
}

void UIScreen::CloseClicked() {
  // In landscape a menu stays beside the wall; its close button is hidden then, and a stray click does nothing.
  if (StaysBesideTheWall() && GUIextensions::IsLandscape()) return;
  CloseForThePlayer();
}

void LandscapeMenuTrim::LateUpdate() {
  // Only menus: other screens may hide their close button for good.
  if (!screen || !close || !screen->StaysBesideTheWall()) return;
  const bool shown = !GUIextensions::IsLandscape();
  if (close->Object().ActiveSelf() != shown) close->Object().SetActive(shown);
  if (title && title->ActiveSelf() != shown) title->SetActive(shown);
}

void UIScreen::OnDestroy() {
  if (GameLogicFlags::IsQuitting || GameLogicFlags::IsLoadingScene || !UIScreenManager::IsAlive()) return;
  // Destroyed by a path that went round `Remove`, such as a successor taking its place.
  RaiseRemove();
  UIScreenManager::Instance()->Remove(*this);
}
