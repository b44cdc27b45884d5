#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas/Controls.h"
#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "ui/kit/Framed.h"

class Button;
class GameObject;
class Canvas;
class UIScreen;

/// One entry of the modal queue: the screen to show, and what to do with it once it is up.
class UIPopupQueueData {
 public:
  UIPopupQueueData(std::string name, Callback<UIScreen&> callback = nullptr)
      : screenName(std::move(name)), successCallback(std::move(callback)) {}

  std::string screenName;
  /// Runs with the shown screen, only when it came up on top.
  Callback<UIScreen&> successCallback;
  /// The tap being answered when it was queued (`Pointers::TapsAnswered`), or 0.
  long askedForBy = 0;
};

/// Shows every screen and popup of the game by name, and keeps the order in which they stand.
///
/// A screen is a template registered under "UI/Screens/" followed by its name; its root carries a `UIScreen` whose
/// flags say how it behaves. At most one live screen exists per name: showing a name that is up brings that screen to
/// the top again and replays its "Intro". Screens are parented to one canvas per layer, so a higher layer draws on
/// top. Popups that must wait their turn go through `QueueModal`; phases that must keep taps off the whole canvas
/// hold a click-block key. The back key walks back one screen, and at the root asks before leaving the game.
///
///     UIScreenManager::Instance()->Show("InventoryMenu");
///     UIScreenManager::Instance()->QueueModal(UIPopupQueueData("SimplePopup", setUp), false);
class UIScreenManager : public SingletonBehaviour<UIScreenManager> {
 public:
  using UIScreen = ::UIScreen;

  enum class ScreenType { Root = 0, Screen = 1 };
  /// The number is the sorting order of the layer's canvas.
  enum class ScreenLayer { Custom = -1, UnderLayer = 0, MainGUILayer = 10, DefaultLayer = 20, Overlayer = 30 };
  /// The sorting order of the click blocker, above every layer a screen can ask for.
  static constexpr int ClickBlockerOrder = 1000;

  /// Where screen templates are registered.
  static inline const std::string PREFAB_LOCATION = "UI/Screens/";
  /// The name that `OnScreenChange` reports when the view returns to the main view.
  static inline const std::string MainViewName = "Main";

  /// Raised after every show, with the requested name.
  Event<std::string> OnScreenShow;
  /// Raised after every show with the screen's `IsModal`, and with ("Main", false) when the view returns to the main
  /// view.
  Event<std::string, bool> OnScreenChange;

  // Showing and finding.

  /// Shows the screen of that name, creating it from its template when none is live. None, with nothing changed, for
  /// a name without a template.
  UIScreen* Show(std::string_view screenName);
  /// Shows a page in place of the menu in front (the root view first), and has the page bring that menu back when the
  /// player closes it, by its close button, the back key or its answer. With no menu up it is `Show` over the root.
  UIScreen* ShowInPlaceOfMenu(std::string_view screenName);
  /// `Show` under the popups in front, which stay in front: a menu opened beside the wall while a popup is up.
  UIScreen* ShowUnderPopups(std::string_view screenName);
  /// The name of the menu in front (one of the menus of the bar); empty when none is up.
  std::string MenuInFront() const;
  /// `Show` of the name of the type `T` itself ("UILoadingTakeover" for `UILoadingTakeover`).
  template <class T>
  T* Show();
  /// `Show` of that name, as a `T`; throws when the screen is no `T`.
  template <class T>
  T* Show(std::string_view screenName);
  /// Shows the screen at the end of this frame.
  /// Nothing in the game calls it yet.
  void DelayShow(std::string screenName);
  /// Brings a registered screen to the top of the stack and plays its "Intro". The base `UIScreen::Show` runs it.
  /// A screen other than a HUD or root screen that comes up by itself, not in answer to a tap (nor as the next popup
  /// in line), takes no press for a moment, nor any that began before (`PressSettle`).
  void ShowHidden(std::string_view screenName);
  /// A template is registered under "UI/Screens/" + name.
  static bool ScreenPrefabExists(std::string_view screenName);
  /// The canvas of that layer number, made on first use; named "Canvas-Layer" + the number.
  Canvas* GetCanvasLayer(int layer);

  /// The top (last) active screen, or none.
  UIScreen* GetActiveScreen() const;
  /// Its name; empty when nothing is active.
  std::string GetActiveScreenName() const;
  /// The first active screen, from the oldest up, of that name.
  UIScreen* GetActiveScreen(std::string_view screenName) const;
  /// The first live active screen of that name, from the top down.
  UIScreen* GetActiveScreenInStack(std::string_view screenName) const;
  /// From the top down, the first live active screen whose object carries a `T`.
  template <class T>
  T* GetActiveScreen() const;
  /// The active screens, oldest first; the last is the top.
  const std::vector<Ref<UIScreen>>& ActiveScreens() const { return activeScreens; }
  /// Names brought up through `ShowHidden`, oldest first.
  const std::vector<std::string>& ScreenStacks() const { return screenStacks; }
  /// A live screen of that name is registered, shown or hidden.
  bool ScreenExistsInStack(std::string_view screenName) const;
  /// Something other than a HUD screen, a root screen, or (in landscape) a persistent menu is up.
  bool HasActiveNonRootScreen() const;
  /// Called by each screen when it is created.
  void RegisterLoadedScreen(UIScreen& screen);

  // Hiding and going back.

  /// Plays the screen's outro (or switches its subcanvas off) and keeps it registered for the next show. A screen
  /// with neither is removed. `hideCallback` runs once it is gone.
  void Hide(std::string_view screenName, Callback<> hideCallback = nullptr);
  /// Takes a screen away: a persistent one is hidden, any other destroyed. Only ever unregisters that screen itself.
  void Remove(UIScreen& screen);
  void DestroyScreen(UIScreen& screen);
  /// Removes the top screen that may be taken back; false when none is left.
  bool Back();
  /// `Back` until nothing is left to take back.
  void ClearToRoot();
  /// The same, then tells listeners that the main view is back.
  void BackToRoot();
  /// `BackToRoot`; in landscape only when the screen named first in the stack is modal.
  void CheckBackToRoot();
  /// Hides the first stacked screen and shows the next.
  void BackHidden();
  /// Hides modal screens from the bottom of the stack while there are any.
  void ClearModals();
  /// Hides every screen from the bottom of the stack up to the first root screen.
  /// Nothing in the game calls it yet.
  void ClearScreen();
  /// Removes every active persistent screen, apart from `source`.
  void RemoveAllPersistentUIScreen(const UIScreen* source = nullptr);
  /// Nothing in the game calls it yet.
  void DestroyAllScreens();
  /// Tells listeners that the main view is back.
  void RegisterMainToggle();

  // The modal queue.

  /// Queues a popup to be shown once no modal screen is the first entry. `force` first takes the view back to the
  /// root, unless the top screen may not be skipped.
  void QueueModal(UIPopupQueueData modal, bool force);
  void ProcessModalQueue();
  /// The first queued entry of that name, or none.
  const UIPopupQueueData* GetExistingUIPopupQueueData(std::string_view screenName) const;
  size_t QueuedCount() const { return popupQueue.size(); }
  /// Keeps the queue waiting while `holder` lives: a scene drawn over every screen that is no screen itself, such as a
  /// chest's opening, whose taps a popup shown under it would take. Holding twice holds once.
  void HoldModalQueue(GameObject& holder);
  /// Lets the queue go on once `holder` is done; the next popup comes up now unless something else holds it.
  void ReleaseModalQueue(const GameObject& holder);
  /// Something holds the queue now; the other popups of the game wait for it as well.
  bool ModalQueueHeld() const;

  // Click blockers.

  /// Keeps taps off every layer while at least one key is held. Registering a key twice holds it once.
  void RegisterClickBlockSource(const std::string& clickBlockSource);
  void UnregisterClickBlockSource(const std::string& clickBlockSource);
  /// Nothing in the game calls it yet.
  int ClickBlockSourceCount() const { return static_cast<int>(clickBlockSources.size()); }
  bool ClickBlockerActive() const { return !clickBlockSources.empty(); }

  // Input.

  /// A horizontal swipe: +1 when the finger moved to the left, -1 to the right. Goes to the first active screen.
  void HandleSwipe(int direction);
  /// The back step: the screen in front that is not a root screen gets its `OnBack`.
  /// Nothing in the game calls it yet.
  void OnBackButton();

 protected:
  void Awake() override;
  void Update() override;

 private:
  UIScreen* CreateScreen(std::string_view screenName);
  UIScreen* FirstActive() const;
  UIScreen* Registered(std::string_view screenName) const;
  /// The screen the back key closes: on the highest layer, the newest there; none when only root screens, and menus
  /// that stay in landscape, are up.
  UIScreen* BackTarget() const;
  /// Handles the back key: back one screen, or at the root the prompt to leave the game.
  void BackKey();
  void AskToLeave();
  void SetClickBlock();
  void EraseScreenStackName(std::string_view screenName);
  Routine Outro(Ref<UIScreen> screen, Callback<> hideCallback);
  Routine ShowAtEndOfFrame(std::string screenName);

  std::map<std::string, Ref<UIScreen>, std::less<>> loadedScreens;
  std::map<int, Ref<Canvas>> layerDict;
  std::vector<std::string> loadedScreenNames;
  std::vector<std::string> screenStacks;
  std::vector<Ref<UIScreen>> activeScreens;
  std::vector<std::string> clickBlockSources;
  Ref<GameObject> screenBlocker;
  std::deque<UIPopupQueueData> popupQueue;
  /// A popup of the queue that no tap now being answered asked for is coming up.
  bool showingInLine = false;
  /// What keeps the queue waiting, besides a popup in front.
  std::vector<Ref<GameObject>> queueHolders;
  /// Screens on top that a forced popup must not take away.
  std::vector<std::string> unskippablePopups = {"UIReturnRewardScreen", "DailyReward"};
  /// Popups that are queued at most once.
  std::vector<std::string> nonDupePopups = {"UIReturnRewardScreen", "DailyReward"};
};

/// The behaviour on the root of every screen template. Its flags are set by the template; a screen built with the
/// widget kit holds a `kit::Framed` beside it (`Frame()`), whose close button takes the screen back through the
/// manager.
class UIScreen : public kit::FramedComponent {
 public:
  enum class TransitionState { TransitionIn = 0, Idle = 1, TransitionOut = 2 };

  // Flags, set by the template.

  /// The modal queue waits while it is the first entry.
  bool isModal = false;
  /// Kept registered from creation; the view counts as the main view while it is the first entry.
  bool isRootScreen = false;
  /// Stays out of the stack's names; `Hide` and `ShowHidden` leave the lists alone.
  bool isHud = false;
  /// Taking it away hides it instead of destroying it; in landscape it is part of the base view.
  bool isPersistent = false;
  /// Modal only in landscape.
  bool isLandscapeModal = false;
  UIScreenManager::ScreenType screenType = UIScreenManager::ScreenType::Screen;
  UIScreenManager::ScreenLayer canvasLayer = UIScreenManager::ScreenLayer::DefaultLayer;
  /// The layer number when `canvasLayer` is `Custom`.
  int customCanvasLayer = 0;
  /// Never entered in the active list.
  bool ignoreUIScreenManagerScreenStack = false;
  /// The screen that opened this one, brought back when the player closes this one (its close button or the back
  /// key), so that a page opened from a menu returns to that menu. Empty returns to what lies beneath; every show
  /// empties it, for the opener to set again.
  std::string returnsTo;

  /// `OnShow` is raised by the base `Show`. `OnRemove` is raised once each time the screen goes away, however it
  /// leaves: `Remove`, `RemoveSelf`, or being destroyed by the manager (not by the game quitting or a scene load).
  Event<> OnShow;
  Event<> OnRemove;

  int CanvasLayer() const;
  /// The name of its object, which is its template's name.
  const std::string& ScreenName() const;
  bool IsModal() const;
  /// Nothing in the game calls it yet.
  bool IsRootScreen() const { return isRootScreen; }
  bool IsHud() const { return isHud; }
  /// Nothing in the game calls it yet.
  bool IsPersistent() const { return isPersistent; }
  /// One of the menus, which stay beside the wall in landscape: the back key and their close button leave them be
  /// there. A page over them, such as the offers, still closes.
  bool StaysBesideTheWall() const;
  TransitionState GetTransitionState() const { return transitionState; }

  /// Called on the screen that a newly shown screen covers.
  virtual void OnLoseFrontScreen() {}
  /// Brings it to the top of the stack; raises `OnShow`.
  virtual void Show();
  /// Raises `OnRemove` and takes it away through the manager.
  virtual void Remove();
  /// Hides it, keeping it registered; `hideCallback` runs once it is gone.
  virtual void Hide(Callback<> hideCallback = nullptr);
  /// The back key reached it: removes it, unless it is a menu that stays in landscape.
  virtual void OnBack();
  /// A horizontal swipe reached it (+1 the finger moved to the left).
  virtual void HandleTouchSwipe(int /*direction*/) {}

  /// Leaves the manager and destroys its object, also when persistent.
  void RemoveSelf();

 protected:
  /// Shows the screen that opened this one (`returnsTo`, taken), unless it is up already.
  void BringBackOpener(const std::string& opener) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void CloseClicked();
  /// Takes it away for the player and brings back the screen that opened it.
  void CloseForThePlayer();
  /// Raises `OnRemove` unless it was raised since the last `Show`.
  void RaiseRemove();

  TransitionState transitionState = TransitionState::Idle;
  bool removeRaised = false;
};

template <class T>
T* UIScreenManager::Show() {
  return Show<T>(internal::SimpleTypeName(typeid(T)));
}

template <class T>
T* UIScreenManager::Show(std::string_view screenName) {
  UIScreen* shown = Show(screenName);
  if (!shown) return nullptr;
  return &dynamic_cast<T&>(*shown);
}

template <class T>
T* UIScreenManager::GetActiveScreen() const {
  for (auto entry = activeScreens.rbegin(); entry != activeScreens.rend(); ++entry) {
    if (!*entry) continue;
    if (T* found = (*entry)->Object().template GetComponent<T>()) return found;
  }
  return nullptr;
}

/// Hides a menu's close button and title while the display is landscape, where the menu column always holds a menu
/// and the bar beneath marks which: the column is short sideways, and its rows need the room.
class LandscapeMenuTrim : public Component {
 public:
  void Watch(UIScreen& owner, Button& closeButton, GameObject& titleObject) {
    screen = owner;
    close = closeButton;
    title = titleObject;
  }

 protected:
  void LateUpdate() override;

 private:
  Ref<UIScreen> screen;
  Ref<Button> close;
  Ref<GameObject> title;
};

/// A cover that keeps taps off everything beneath it while a click-block key is held.
class ClickBlocker : public Component {
 public:
  /// Covers the screen; a popup may bind its background cancel to it.
  Ref<Button> clickBlockButton;
};
