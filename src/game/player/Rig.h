#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Animator;
class Collider;
class Rigidbody;
}  // namespace host

namespace game {

/// Switches a character between animated and ragdoll physics. It starts animated.
class Rig : public host::Component {
    RW_COMPONENT(Rig)
public:
    static void Describe(host::TypeBuilder& t);

    /// Ragdoll on: detaches the character from its parent, switches off its animator and root
    /// collider, and lets the ragdoll's bodies fall under physics.
    void Enable();
    /// Animation on: the animator and root collider back on, the ragdoll's bodies kinematic.
    void Disable();

protected:
    void Awake() override;

private:
    /// A body on the rig's own object is the character's own, not a ragdoll limb.
    bool IsOwnBody(const host::Rigidbody& body) const;

    std::vector<host::Ref<host::Rigidbody>> _rigidbodies;
    host::Ref<host::Animator> _animator;
    host::Ref<host::Collider> _rootCollider;
};

}  // namespace game
