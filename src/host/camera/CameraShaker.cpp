/*
 * Moves its object by summed noise from the running shakes and takes that offset back before the
 * next one goes on. LateUpdate undoes the last offset and, while shakes run, advances their fades,
 * drops finished ones, records the current local pose as the base and applies the new offset to
 * it. _applied, with the base and applied poses, carries the undo from frame to frame and into
 * OnDisable.
 */
#include "host/camera/CameraShaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/core/World.h"

namespace host {

RW_REGISTER_COMPONENT(CameraShaker);

void CameraShaker::Describe(TypeBuilder& t) {
    t.Field("_positionInfluence", &CameraShaker::_positionInfluence, "world units of offset per unit of shake, per axis")
        .Field("_rotationInfluence", &CameraShaker::_rotationInfluence, "degrees of turn per unit of shake, per axis");
}

namespace {

float Gradient(std::int32_t cell) {
    auto h = static_cast<std::uint32_t>(cell) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Smooth 1-D gradient noise in about [-1, 1], zero at whole numbers.
float Noise(float x) {
    float cell = std::floor(x);
    float f = x - cell;
    auto i = static_cast<std::int32_t>(cell);
    float a = Gradient(i) * f;
    float b = Gradient(i + 1) * (f - 1);
    // The weight s goes from 0 to 1 with zero slope at both ends, so neighbouring cells join
    // without a kink.
    float s = f * f * f * (f * (f * 6 - 15) + 10);
    return 2.0f * (a + (b - a) * s);
}

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    const Time& time = GetWorld().GetTime();
    _history.push_back({magnitude, roughness, fadeInTime, fadeOutTime, time.FrameCount(), time.GameTime()});
    // A fade-in time of 0 starts at full strength in the fading-out phase, which also keeps
    // LateUpdate from dividing by zero.
    bool fadingIn = fadeInTime > 0;
    float tick = GetWorld().GetRandom().Range(-100.0f, 100.0f);
    _active.push_back({magnitude, roughness, fadeInTime, fadeOutTime, fadingIn ? 0.0f : 1.0f, fadingIn, tick});
}

void CameraShaker::RemoveOffset() {
    if (!_applied) return;
    _applied = false;
    Transform& t = GetTransform();
    // Someone else placed the object after our last offset: their pose is the base.
    if (!Same(t.LocalPosition(), _appliedPosition) || !Same(t.LocalRotation(), _appliedRotation)) return;
    t.SetLocalPosition(_basePosition);
    t.SetLocalRotation(_baseRotation);
}

void CameraShaker::LateUpdate() {
    RemoveOffset();
    _positionOffset = {};
    _rotationOffset = {};
    if (_active.empty()) return;

    float dt = GetWorld().GetTime().DeltaTime();
    Vector3 sum;
    for (Running& r : _active) {
        if (r.fadingIn) {
            // One second of fade-in at a 0.02 s step adds 0.02 a frame; the fade is then held at
            // exactly 1, and the fade-out starts on the next frame.
            r.fade += dt / r.fadeInTime;
            if (r.fade >= 1) {
                r.fade = 1;
                r.fadingIn = false;
            }
        } else {
            r.fade = r.fadeOutTime > 0 ? r.fade - dt / r.fadeOutTime : 0.0f;
            if (r.fade < 0) r.fade = 0;
        }
        Vector3 noise{Noise(r.tick), Noise(r.tick + 41.3f), Noise(r.tick + 83.7f)};
        sum += noise * (r.magnitude * r.fade);
        r.tick += dt * r.roughness;
    }
    // Runs after the sum, so in the frame where its fade reaches 0 a shake is still counted, with
    // no weight.
    std::erase_if(_active, [](const Running& r) { return !r.fadingIn && r.fade <= 0; });

    _positionOffset = Vector3::Scale(sum, _positionInfluence);
    _rotationOffset = Vector3::Scale(sum, _rotationInfluence);
    Transform& t = GetTransform();
    _basePosition = t.LocalPosition();
    _baseRotation = t.LocalRotation();
    t.SetLocalPosition(_basePosition + _positionOffset);
    t.SetLocalRotation(_baseRotation * Quaternion::Euler(_rotationOffset));
    // Read back rather than computed, since RemoveOffset compares exactly and would take any
    // difference for a move by someone else.
    _appliedPosition = t.LocalPosition();
    _appliedRotation = t.LocalRotation();
    _applied = true;
}

void CameraShaker::OnDisable() {
    RemoveOffset();
    _positionOffset = {};
    _rotationOffset = {};
}

CameraShaker* CameraShaker::Instance() {
    World* world = World::Active();
    return world ? world->FirstOfType<CameraShaker>() : nullptr;
}

}  // namespace host
