#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "foundation/SingletonBehaviour.h"

class Canvas;

/// Keeps at most one tutorial overlay on screen, over the menus and the bar, and runs the delayed hand-over from one
/// tutorial to the next. It lives with the main scene: a hand-over still pending when the scene reloads (a restart,
/// a reset save) is dropped with it, so it can never fire in the loading scene or over another save.
class UITutorialManager : public SingletonBehaviour<UITutorialManager> {
 public:
  /// Over the bar, under the popups.
  static constexpr int TutorialLayerOrder = 27;
  /// Over everything, popups included.
  static constexpr int TopmostLayerOrder = 45;
  static inline const std::string TemplateFolder = "UI/Tutorials/";

  /// Shows the overlay of that template, when none is shown or `forceTakeover` (which removes the one shown). False,
  /// with nothing changed, otherwise.
  bool ShowTutorial(const std::string& templateName, bool forceTakeover, bool useOverlayerMax);
  /// Removes the overlay, if any, and switches every bar button back on.
  void DestroyTutorials();
  /// The overlay shown; none when there is none.
  GameObject* CurrentTutorial() const { return current.Get(); }
  /// The overlay's `T`, when the overlay shown is of that kind.
  template <class T>
  T* Current() const;
  /// Runs `action` after `seconds` of game time, unless the main scene goes first.
  void AfterDelay(Callback<> action, double seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Routine Delayed(Callback<> action, double seconds);

  Ref<GameObject> tutorialLayer, topmostLayer;
  Ref<GameObject> current;
};

template <class T>
T* UITutorialManager::Current() const {
  return current ? current->GetComponent<T>() : nullptr;
}
