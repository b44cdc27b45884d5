/*
 * Turns a component's requests into calls on the one World, which runs routines, delayed calls and
 * frame hooks; the component itself holds just its flags.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/World.h"

void Component::SetEnabled(bool enable) {
  if (enabled == enable) return;
  enabled = enable;
  World& world = World::Get();
  if (enable) {
    // Before Awake only the flag changes; GameObject::RefreshActive wakes the component and then
    // enables it.
    if (awoken) world.Enable(*this);
  } else {
    world.Disable(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled && !doomed && object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // The enabled flag is not tested, so a disabled component on an active object can still start
  // routines.
  if (doomed || !object->ActiveInHierarchy()) {
    Log::Warning("{} cannot start a routine while its object \"{}\" is inactive", TypeName(typeid(*this)),
                 object->Name());
    return {};
  }
  return World::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World::Get().Routines().Stop(handle); }

void Component::StopAllRoutines() { World::Get().Routines().StopAll(*this); }

void Component::Invoke(Callback<> callback, double seconds) {
  World::Get().After(seconds, {this, [callback = std::move(callback)] { callback(); }});
}

// Each Hook is a single bit, so one byte per class can hold several: Update and OnGUI make 5.
void Component::Unused(Hook hook) { World::Get().Unused(*this, static_cast<uint8_t>(hook)); }
