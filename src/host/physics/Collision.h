#pragma once

#include "host/math/Vector3.h"

namespace host {

class Collider;
class GameObject;
class Rigidbody;

/// What a component learns when its collider starts touching another: the other side and the
/// deepest contact. Valid only during the OnCollisionEnter call.
struct Collision {
    /// The other collider, its object and its rigid body (nullptr for a static collider).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    /// Points from the other collider towards this one.
    Vector3 normal;
    /// This side's velocity minus the other's at the contact point.
    Vector3 relativeVelocity;
};

}  // namespace host
