/*
 * Passes a component's requests on to its world, which it reaches through its game object, so it
 * must be attached first. SetEnabled stores the flag and has the world turn the component on or
 * off. Routines go to the world's scheduler, and delayed calls are kept by the world under
 * component and name.
 */
#include "host/core/Component.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
World& Component::GetWorld() const { return _gameObject->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World& world = GetWorld();
    world.Changed();
    if (enabled) {
        // Before Awake or on an inactive object only the flag changes; GameObject::AddComponent
        // reads it after waking the component.
        if (_awoken && _gameObject->ActiveInHierarchy() && !IsDestroying()) world.TurnOn(*this);
    } else if (_on) {
        world.TurnOff(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!GetGameObject().ActiveInHierarchy()) {
        GetWorld().GetLog().LogWarning("StartRoutine: " + Type().Name() + " on '" + GetGameObject().Name() +
                                           "' cannot start a routine while its object is inactive",
                                       &GetGameObject());
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

void Component::LaunchRoutine(RoutineHandle& slot, Routine routine) {
    slot.Stop();
    // On an inactive object the start is refused, so the slot ends up empty.
    slot = StartRoutine(std::move(routine));
}

// The rate of -1 stands for no repeat.
void Component::Invoke(std::string_view name, float seconds) { GetWorld().AddDelayedCall(*this, name, seconds, -1); }

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
    GetWorld().AddDelayedCall(*this, name, seconds, repeatRate);
}

void Component::CancelInvoke(std::string_view name) { GetWorld().CancelDelayedCalls(*this, name, false); }
void Component::CancelInvoke() { GetWorld().CancelDelayedCalls(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().HasDelayedCall(*this, name, false); }
bool Component::IsInvoking() const { return GetWorld().HasDelayedCall(*this, {}, true); }

}  // namespace host
