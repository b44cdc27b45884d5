#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Canvas;
class CanvasRaycaster;

/// A panel that is switched on and off through its canvas and its ray caster rather than its object, so that its
/// layout and state survive and switching costs nothing. Tab panels and screens that hide this way carry one.
///
/// A panel builds its content in `FirstActivate` and refreshes it in `Activate`.
class UISubcanvas : public Component {
 public:
  enum class SubcanvasState { Uninitialized = 0, Activated = 1, Deactivated = 2 };

  /// Raised on the transitions, with the panel's own object.
  Event<GameObject&> OnActivate;
  Event<GameObject&> OnDeactivate;
  Event<GameObject&> OnFirstActivation;

  /// Activate whenever the object is enabled.
  bool SetActivateOnEnable = false;
  /// Deactivate whenever the object is disabled, once it has a state.
  bool SetActivateOnDisable = true;
  /// Pass activation, or deactivation, on to the active panels nested below.
  bool cascadeActivateToChildren = false;
  bool cascadeDeactivateToChildren = false;

  bool isActivated() const { return state == SubcanvasState::Activated; }
  SubcanvasState State() const { return state; }

  /// Switches the panel; nothing happens when it is in that state already. The hooks run before the switch.
  void SetActiveState(bool active);
  /// Gives every active panel below this one that state, in this frame.
  void CascadeStateToChildren(bool active);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Activate();
  virtual void Deactivate();
  virtual void FirstActivate();

 private:
  Ref<Canvas> canvas;
  Ref<CanvasRaycaster> raycaster;
  SubcanvasState state = SubcanvasState::Uninitialized;
  bool firstActivate = false;
};
