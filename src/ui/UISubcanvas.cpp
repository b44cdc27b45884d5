/*
 * Switches a panel by enabling its canvas and ray caster, with every change of state going through
 * `SetActiveState`. The events and hooks run first, then the components switch, and the state is
 * stored last, so handlers still read the old state.
 */
#include "ui/UISubcanvas.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogicFlags.h"

void UISubcanvas::Awake() {
  canvas = Object().GetComponent<Canvas>();
  raycaster = Object().GetComponent<CanvasRaycaster>();
}

void UISubcanvas::OnEnable() {
  if (SetActivateOnEnable) SetActiveState(true);
}

void UISubcanvas::OnDisable() {
  if (GameLogicFlags::IsQuitting || GameLogicFlags::IsLoadingScene) return;
  if (SetActivateOnDisable && state != SubcanvasState::Uninitialized) SetActiveState(false);
}

void UISubcanvas::SetActiveState(bool active) {
  const SubcanvasState target = active ? SubcanvasState::Activated : SubcanvasState::Deactivated;
  if (state == target) return;
  if (active) {
    Activate();
  } else {
    Deactivate();
  }
  if (canvas) canvas->SetEnabled(active);
  if (raycaster) raycaster->SetEnabled(active);
  state = target;
}

void UISubcanvas::Activate() {
  OnActivate(Object());
  // Comes before `FirstActivate`, so panels that hook creates are not reached by this cascade.
  if (cascadeActivateToChildren) CascadeStateToChildren(true);
  if (firstActivate) return;
  firstActivate = true;
  FirstActivate();
}

void UISubcanvas::Deactivate() {
  // Skips only the hooks and the cascade: `SetActiveState` still disables the canvas and stores
  // the state.
  if (GameLogicFlags::IsQuitting || GameLogicFlags::IsLoadingScene) return;
  OnDeactivate(Object());
  if (cascadeDeactivateToChildren) CascadeStateToChildren(false);
}

void UISubcanvas::FirstActivate() { OnFirstActivation(Object()); }

void UISubcanvas::CascadeStateToChildren(bool active) {
  if (!Object().ActiveInHierarchy()) return;
  for (UISubcanvas* nested : Object().GetComponentsInChildren<UISubcanvas>()) {
    // Leaving itself out matters: its new state is not stored yet, so another call would recurse
    // without end.
    if (nested != this) nested->SetActiveState(active);
  }
}
