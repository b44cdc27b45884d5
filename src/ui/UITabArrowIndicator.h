#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

/// The marker under a row of tab buttons: it slides to the current tab's button and tints that button's face, the
/// others keeping their own colour. It moves once the frame's layout has placed the buttons, so that it finds them
/// where they are drawn.
class UITabArrowIndicator : public Component {
 public:
  /// One tab button: the rectangle the marker slides under, and the face tinted while it is current.
  struct TabArrowGroup {
    Ref<RectTransform> moveTarget;
    Ref<Graphic> highlightTarget;
    Color defaultColor = Color::White;
  };

  /// The colour of the current tab's face.
  static Color HighlightColor();
  /// How long the marker takes to reach a newly chosen tab.
  static constexpr double SlideSeconds = 0.3;

  /// The marker itself, a sibling of the tab buttons.
  Ref<RectTransform> arrowIndicatorTransform;
  /// The tab it stands under before any is chosen.
  int defaultTabIndex = 0;
  std::vector<TabArrowGroup> tabTargetData;

  /// Takes the marker's starting place, once, and goes to the default tab.
  void Init();
  void ResetToStartingState();
  /// Slides to that tab's button; a number outside the row is ignored.
  void SelectTargetIndex(int p_index);
  /// Slides to the button with that rectangle, and tints it as current.
  void MoveToTargetRectCenter(RectTransform* p_target);
  /// Tints that tab's face as current and every other face its own colour; a number outside the row is ignored.
  void ToggleIndexColor(int index);
  /// That tab button's rectangle on screen, in pixels from the top left; empty for a number outside the row.
  Rect GetRectForArrowIndex(int p_index) const;
  /// Slides to that tab once the frame's layout is done.
  void DelayMoveToPosition(int p_index);
  /// A tab's own colour, shown whenever it is not current.
  void ChangeButtonIndexDefaultColor(int p_index, Color newColor);
  void ResetButtonIndexDefaultColor(int p_index);
  /// Hides or shows a tab's button.
  void DisableButton(int p_index);
  void EnableButton(int p_index);

  /// The tab it last reached; -1 before any.
  int CurrentIndex() const { return m_CurrentIndex; }
  /// Where the marker is headed or stands, across the row.
  float TargetX() const { return targetX; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  Routine MoveAtEndOfFrame(int p_index);
  /// The centre of a button, measured as the marker's anchored position is.
  float CentreOf(const RectTransform& target) const;
  bool Has(int index) const { return index >= 0 && index < static_cast<int>(tabTargetData.size()); }

  /// The marker's place across the row; the slide moves it, and every frame the marker follows it.
  float m_x = 0;
  float targetX = 0;
  TweenId slide = -1;
  bool m_init = false;
  int m_CurrentIndex = -1;
  /// The tab last asked for, taken up again when the row comes back into view.
  int requested = -1;
};
