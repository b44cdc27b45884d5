#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/ContentRef.h"
#include "engine/anim/Tween.h"
#include "engine/core/Callback.h"
#include "engine/data/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tutorials/TutorialParts.h"

class BlockData;
class Block;
class CanvasGroup;
class TutorialEntity;
class TutorialManagerData;
class UIFTEFinger;
class UIHUDController;
class UISimplePopup;
class UITabbedWindow;
struct TutorialScript;

/// What every tutorial overlay does the same way. Each tutorial is a component on the root of its own template, built
/// from its definition's script (`TutorialScript`: its texts, its click area, what ends its waiting steps, whom it
/// hands over to), and keeps only its own steps. What a tutorial subscribes to needs no undoing when it goes: events
/// skip and drop the handlers of destroyed objects.
class TutorialOverlay : public Component {
 public:
  /// The popup that gives the tutorial chest.
  static inline const std::string ChestPopup = "TUTFreeChest";

  /// While set, the tutorials that have it hide behind menus (`HideBehindMenus`). The overlay's start clears it in
  /// landscape, where the menus stand beside the wall.
  bool alphaChecksOn = false;

  /// The tutorial this overlay shows; none when its definition is gone.
  const TutorialEntity* Definition() const;
  /// The authored half of the overlay.
  const TutorialScript& Script() const;

  /// Marks the tutorial complete and does what its script asks at the end (the bar's buttons back on, a step for the
  /// analytics, the next tutorial after a delay), then removes the overlay. What a tutorial does more at its end
  /// goes in `OnComplete`.
  virtual void CompleteTutorial();

  /// Runs `action` after `seconds` of game time, unless this overlay is gone by then.
  void ActionAfterDelay(Callback<> action, double seconds);
  /// Fades `group` to `to` after `delay`, cancelling the fade that `tracker` holds.
  void AlphaTweenCanvas(CanvasGroup* group, float to, double seconds, TweenId& tracker, double delay = 0);
  /// The same, with no tracker to keep.
  void AlphaTweenCanvas(CanvasGroup* group, float to, double seconds, double delay = 0);
  /// Removes the overlay.
  void KillTutorial();

  /// Shows the overlay of that template, replacing the one on screen when `force`; false, with nothing changed, when
  /// another is on screen or there is no tutorial manager.
  static bool Show(const std::string& templateName, bool force);
  /// The same for the overlay of `tutorial`, if it has one.
  static bool ShowOverlay(const TutorialEntity* tutorial, bool force);
  /// The next tutorial's creation after `seconds`: it outlives this overlay but not the main scene.
  static void AfterDelayOutlivingTutorial(Callback<> action, double seconds);
  /// Shows the overlay of `next` after `seconds`, through the delay above.
  static void CreateAfterDelay(const TutorialEntity* next, double seconds, bool forced = true);
  /// The popup that gives the tutorial chest, with one button that opens it; none without the popup's template.
  static UISimplePopup* ShowChestPopup(const std::string& titleTerm, const std::string& messageTerm,
                                       const std::string& openTerm, Callback<> open);
  /// The tutorials' configuration; none when it failed to load.
  static const TutorialManagerData* Tutorials();
  /// One tap on the wall, as a tap through the overlay.
  static void TapHit();
  static void LogFteStep(std::string_view step);
  static UIHUDController* Hud();
  /// Switches the bar's buttons off by the mask of `UIHUDController`; or all back on.
  static void SetHudMask(int mask);
  static void ClearHudMask();
  /// The visible object of that name in the bar, or in the screen on top; none when there is none.
  static GameObject* FindOnScreen(std::string_view name);
  /// What the tutorials call `role` (the configuration's `targets`), on screen as `FindOnScreen` finds it.
  static GameObject* Target(std::string_view role);
  /// The name of the object the tutorials call `role`. Throws when the configuration names none.
  static const std::string& TargetName(std::string_view role);
  /// The first object of that name under `root`, active or not.
  static GameObject* FindUnder(GameObject& root, std::string_view name);
  /// The tabbed window of the screen on top; none when that screen has none.
  static UITabbedWindow* ActiveTabbedWindow();
  static bool InLandscape();
  /// The overlay hides behind menus: `group` is shown only while no screen is open over the main view.
  static void HideBehindMenus(CanvasGroup* group);
  static double Picks();
  static const BlockData* Dirt();
  /// A block of dirt as the plains' wall has it.
  static std::shared_ptr<Block> DirtAsInThePlains();

  /// Builds the overlay of `T` (a template's builder): the parts its script describes, bound to the members of `T`
  /// that are named for them (`rootCG`, `screenBlocker`, `finger`, `Text`, ...), then the parts `T` adds itself.
  template <class T>
  static void BuildOverlay(GameObject& root);

 protected:
  /// At the first step: removes the overlay, with no successor, when its tutorial is complete already. True when it
  /// did.
  bool LeaveIfComplete();
  /// The script's ending of `step` has come (`TutorialScript::steps`).
  bool StepEnded(std::string_view step) const;
  /// The term the script names `name`.
  const std::string& Term(std::string_view name) const;

  /// Offers the tutorial chest in the popup the script words ("chestTitle", "chestMessage", "openChest"), whose
  /// buttons call `open`; false when the popup could not show.
  bool OfferTutorialChest(Callback<> open);
  /// The offer was closed without an answer (the back key).
  bool ChestOfferWentUnanswered() const;
  /// Starts opening the tutorial chest, once: false when it was opened already.
  bool OpenTutorialChest();

  /// Slides the overlay's finger in at the target `role` (`Target`), when it is on screen.
  void SlideInAt(std::string_view role);
  /// The same once this frame is drawn, when the bar has its final layout.
  void PointAfterTheFrame(std::string role);
  /// Points the finger of a template that fades it in itself (`ActionFinger`) at `target`, still unseen.
  static void PlaceBuiltInFinger(UIFTEFinger& finger, GameObject& target);

  void Start() override;

  /// The parts a tutorial adds to its template beyond what its script describes.
  virtual void AddParts(TutorialParts::Overlay& /*parts*/) {}
  /// What a tutorial does at its end besides the script's, before the next one is sent for.
  virtual void OnComplete() {}

 private:
  Routine Delayed(Callback<> action, double seconds);
  Routine SlideInAfterTheFrame(std::string role);
  TutorialParts::Overlay MakeParts(GameObject& root, const std::string& templateName, bool group, Callback<> onClick);
  /// Hands each part to the member of `T` of the name the tutorials give it (`rootCG`, `finger`, ...), where `T` has
  /// one.
  template <class T>
  static void Bind(T& tutorial, const TutorialParts::Overlay& parts);

  ContentRef<TutorialEntity> definition;
  Ref<UIFTEFinger> ownFinger;
  bool chestOffered = false;
  bool chestOpened = false;
};

/// The tutorial `Self`, with steps of type `State` that begin at `First`.
template <class Self, class State, State First = State{}>
class TutorialSteps : public TutorialOverlay {
 public:
  State state = First;

  /// Shows this tutorial's overlay, replacing the one on screen when `force`.
  static bool CreateTutorial(bool force) { return Show(Self::TemplateName, force); }

  /// Moves to `toState` after `seconds`, only when the step is still `stateCheck` then (any step without one).
  void AdvanceStateAfterDelay(State toState, double seconds, std::optional<State> stateCheck = std::nullopt) {
    ActionAfterDelay({this,
                      [this, toState, stateCheck] {
                        if (!stateCheck || state == *stateCheck) state = toState;
                      }},
                     seconds);
  }

 protected:
  /// The script's ending of the current step has come.
  bool StepEnded() const
    requires NamedEnum<State>
  {
    return TutorialOverlay::StepEnded(EnumName(state));
  }
};

template <class T>
void TutorialOverlay::BuildOverlay(GameObject& root) {
  T& tutorial = root.AddComponent<T>();
  Callback<> onClick;
  if constexpr (requires { &T::ScreenClick; }) onClick = {tutorial, &T::ScreenClick};
  TutorialParts::Overlay parts =
      tutorial.MakeParts(root, T::TemplateName, requires { tutorial.rootCG; }, std::move(onClick));
  Bind(tutorial, parts);
  static_cast<TutorialOverlay&>(tutorial).AddParts(parts);
}

template <class T>
void TutorialOverlay::Bind(T& tutorial, const TutorialParts::Overlay& parts) {
  if constexpr (requires { tutorial.rootCG; }) tutorial.rootCG = parts.group;
  if constexpr (requires { tutorial.screenBlocker; }) tutorial.screenBlocker = parts.ClickArea();
  if constexpr (requires { tutorial.ParentRect; }) tutorial.ParentRect = parts.rect;
  if constexpr (requires { tutorial.parent; }) tutorial.parent = parts.rect;
  if constexpr (requires { tutorial.finger; }) tutorial.finger = parts.finger;
  if constexpr (requires { tutorial.fteFinger; }) tutorial.fteFinger = parts.finger;
  if constexpr (requires { tutorial.ActionFinger; }) tutorial.ActionFinger = parts.fingerGroup;
  if constexpr (requires { tutorial.ActionFingerLoc; }) tutorial.ActionFingerLoc = parts.fingerRect;
  if constexpr (requires { tutorial.Text; }) tutorial.Text = parts.Message("Text");
  if constexpr (requires { tutorial.TapFingerCorner; }) tutorial.TapFingerCorner = parts.Message("TapFingerCorner");
}
