#pragma once

#include "host/core/Transform.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace game {

/// Distance and rotation utilities. The distance tests are strict: exactly at the radius is neither.
struct ExtensionMethods {
    /// from2 + (value − from1) / (to1 − from1) × (to2 − from2), not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
    }
    static bool InDistance(const host::Transform& transform, const host::Vector3& target, float radius) {
        return (transform.Position() - target).SqrMagnitude() < radius * radius;
    }
    static bool OutDistance(const host::Transform& transform, const host::Vector3& target, float radius) {
        return (transform.Position() - target).SqrMagnitude() > radius * radius;
    }
    /// Normalised lerp from the current rotation toward looking along `direction` (world up), by
    /// `speed` clamped to 0…1.
    static void SmoothRotation(host::Transform& transform, const host::Vector3& direction, float speed) {
        SmoothRotation(transform, host::Quaternion::LookRotation(direction, host::Vector3::Up()), speed);
    }
    static void SmoothRotation(host::Transform& transform, const host::Quaternion& rotation, float speed) {
        transform.SetRotation(host::Quaternion::Lerp(transform.Rotation(), rotation, speed));
    }
    /// SmoothRotation toward the turn about the vertical axis alone that faces `point` (speed 1
    /// turns at once); nothing when the point is straight above or below.
    static void SmoothYawToward(host::Transform& transform, const host::Vector3& point, float speed) {
        host::Vector3 direction = point - transform.Position();
        direction.y = 0;
        if (direction.SqrMagnitude() < 1e-12f) return;
        SmoothRotation(transform, direction, speed);
    }
};

}  // namespace game
