/*
 * Moves an object along a path by a normalised time that Update advances in proportion to the
 * current speed. The speed methods all end in ChangeSpeed, which sets `_currentSpeed` or eases it
 * with a tween, and Update only reads the result. Stop and Restore form a pair: Stop leaves the
 * transform free for other moves, and Restore finds the nearest path point and takes control
 * again.
 */
#include "game/action/Movement.h"

#include "game/core/ExtensionMethods.h"
#include "host/content/ContentCheck.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/path/Path.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(Movement);

namespace {

constexpr float kTurnFactor = 5;
constexpr float kRestoreTime = 0.3f;

}  // namespace

void Movement::Describe(host::TypeBuilder& t) {
    t.Field("_pathSource", &Movement::_pathSource, "The path to follow.").Required();
    t.Field("_speed", &Movement::_speed, "The normal speed, world units per second.");
    t.Operation("Move", &Movement::Move);
    t.Operation("Stop", &Movement::Stop);
    t.Operation("Restore", &Movement::Restore);
    t.Check(&Movement::CheckContent);
}

void Movement::CheckContent(host::ContentCheck& check) const {
    const host::Path* path = _pathSource.Get();
    if (!path) return;
    const auto& points = path->ControlPoints();
    for (const host::Vector3& p : points) {
        // Squared length, so points closer than 0.000001 units to the first count as the same.
        if ((p - points.front()).SqrMagnitude() > 1e-12f) return;
    }
    check.Error("/_pathSource", "the path needs two distinct control points to move along");
}

Movement* Movement::Of(const host::GameObject& object) { return object.GetComponentInParent<Movement>(true); }

Movement* Movement::Driving(const host::Ref<Movement>& authored, const host::GameObject& runner) {
    if (Movement* movement = authored.Get()) return movement;
    return Of(runner);
}

void Movement::Start() { NormalizeSpeed(true, 0); }

void Movement::Update() {
    if (!_canMove) return;
    host::Path& path = *_pathSource;
    Move();
    // The factor is clamped to 1: the object faces along the path exactly every frame.
    ExtensionMethods::SmoothRotation(GetTransform(), path.GetDirectionAtTime(_time), kTurnFactor);
    const float length = path.Length();
    // Dividing by the length turns units into path time: at 5 units per second on a path of 50, a
    // 0.02 s frame adds 0.002. A path of zero length leaves the time alone.
    if (length > 0) _time += GetWorld().GetTime().DeltaTime() * _currentSpeed / length;
}

void Movement::Move() { GetTransform().SetPosition(_pathSource->GetPointAtTime(_time)); }

void Movement::Stop() { _canMove = false; }

void Movement::Restore() {
    host::Transform& self = GetTransform();
    const host::Vector3 closest = _pathSource->GetClosestPointOnPath(self.Position());
    host::Tween::Move(self, closest, kRestoreTime)
        .SetEase(host::Ease::InSine)
        .SetLink(*this)
        .OnComplete([this] {
            // After a Stop the time is still that of the halt, so it is derived anew from where
            // the glide ended; without this the object would jump back.
            _time = _pathSource->GetClosestTimeOnPath(GetTransform().Position());
            _canMove = true;
            NormalizeSpeed(true, kRestoreTime);
        });
}

void Movement::ChangeSpeed(float target, bool smooth, float time) {
    if (!smooth) {
        _currentSpeed = target;
        return;
    }
    host::Tween::To(
        GetWorld(), [this] { return _currentSpeed; }, [this](float v) { _currentSpeed = v; }, target, time)
        .SetEase(host::Ease::InOutSine)
        .SetLink(*this);
}

void Movement::NormalizeSpeed(bool smooth, float time) { ChangeSpeed(_speed, smooth, time); }

// Adds to the speed of this moment, not to the normal speed: a bonus of 2 during a ramp that has
// reached 3 aims at 5.
void Movement::SpeedUp(float value, bool smooth, float time) { ChangeSpeed(_currentSpeed + value, smooth, time); }

void Movement::SpeedDown(float value, bool smooth, float time) { ChangeSpeed(_currentSpeed - value, smooth, time); }

void Movement::RemoveSpeed(bool smooth, float time) { ChangeSpeed(0, smooth, time); }

}  // namespace game
