/*
 * Enters the light in the scene's shared list on enable, takes it out on disable, and places a
 * copy of its settings by the transform.
 */
#include "engine/gfx/LightComponent.h"

#include "engine/gfx/internal/SceneParts.h"
#include "engine/scene/GameObject.h"

Lighting LightComponent::Placed() const {
  Lighting placed = lighting;
  placed.direction = GetTransform().Forward();
  placed.position = GetTransform().Position();
  return placed;
}

void LightComponent::OnEnable() { Enlist(TheSceneParts().lights, *this); }

void LightComponent::OnDisable() { Dismiss(TheSceneParts().lights, *this); }
