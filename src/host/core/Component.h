#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/Object.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/TypeInfo.h"

namespace host {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// A behaviour attached to a game object. The world calls its hooks; a component that is
/// switched off (or whose object is inactive) gets no hooks. A switched-off component's routines
/// go on; deactivating its object stops them (see GameObject::SetActive). Delayed calls go on in
/// both cases. Every concrete class opens with RW_COMPONENT(ClassName).
class Component : public Object {
public:
    ~Component() override = default;

    virtual const TypeInfo& Type() const = 0;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    /// Calls OnEnable / OnDisable when this changes whether the component is on.
    void SetEnabled(bool enabled);
    /// Enabled on an object that is active in the hierarchy (and awake).
    bool IsActiveAndEnabled() const { return _on; }

    template <class T>
    T* GetComponent() const;

    /// Runs the routine's first step now; it then lives until it ends, is stopped, its object is
    /// deactivated, or this component is destroyed. Disabling the component does not stop it. On
    /// an inactive object nothing starts (a warning is logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();
    /// The routine-slot idiom: stops what `slot` holds, then starts `routine` into it.
    void LaunchRoutine(RoutineHandle& slot, Routine routine);

    /// Calls this component's operation `name` (declared in Describe) after `seconds` of game time.
    void Invoke(std::string_view name, float seconds);
    /// As Invoke, then again every `repeatRate` seconds until cancelled.
    void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
    /// Cancels pending calls of `name` on this component.
    void CancelInvoke(std::string_view name);
    /// Cancels every pending call on this component.
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    Component() : Object(Kind::Component) {}

    /// Once, when the object is first active (even if this component is disabled).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Before the component's first FixedUpdate or Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// When destroyed (only if Awake ran).
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend struct detail::ComponentAccess;
    friend class ContactDispatch;
    template <class T>
    friend T* ComponentCast(Component* c);

    // The flags first: they fit in the end of Object, so the component stays as small as it was.
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _on = false;
    std::uint32_t _hooks = 0;
    // Added as its object's n-th component: orders it among them as their list does.
    std::uint32_t _order = 0;
    GameObject* _gameObject = nullptr;
    // Type() as known when added to its object (casts read it without a virtual call).
    const TypeInfo* _type = nullptr;
    std::int32_t _listIndex[3] = {-1, -1, -1};
    // Where it was last seen in a type index of the world (checked before use).
    std::uint32_t _indexAt = 0;
    std::vector<std::uint32_t> _routines;
};

}  // namespace host
