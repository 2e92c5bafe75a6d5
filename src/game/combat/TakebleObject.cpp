/*
 * Drives a pickup through two phases that both move its transform: a tweened presentation, then a
 * frame-by-frame flight to the magnet target. Awake creates the highlight and may call Activate,
 * which launches the Present and FollowGround routines and schedules ActivateMagnet.
 * ActivateMagnet ends the tweens before Update is allowed to move the object, so the two phases do
 * not fight over the position.
 */
#include "game/combat/TakebleObject.h"

#include "host/content/Instantiate.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Physics.h"

namespace game {

namespace {
// Must stay above the 1 second first rise in Present: by then the endless bob is stored in
// _moveTween, and ActivateMagnet can kill it.
constexpr float kMagnetDelay = 1.2f;
constexpr float kAimHeight = 0.5f;
constexpr float kBob = 0.5f;
}  // namespace

RW_REGISTER_COMPONENT(TakebleObject);

void TakebleObject::Describe(host::TypeBuilder& t) {
    t.Field("_highlightedObject", &TakebleObject::_highlightedObject, "Template of the ground highlight (with HighliteTakeble).");
    t.Field("_presentable", &TakebleObject::_presentable, true, "Spin, bob and show a highlight.");
    t.Field("_activateOnStart", &TakebleObject::_activateOnStart, true, "Start the presentation on creation.");
    t.Field("_autoMagnet", &TakebleObject::_autoMagnet, "Fly to the magnet target by itself after activation.");
    t.Field("_magnetTarget", &TakebleObject::_magnetTarget, "Where to fly (the player); optional.");
    t.Field("acceleration", &TakebleObject::acceleration, 0.01f, "Speed gained per frame while flying.", {0, 1000});
    t.Field("maxSpeed", &TakebleObject::maxSpeed, 20.0f, "Speed cap, in distance per frame.", {0, 1e6});
    t.Field("_rotationSpeed", &TakebleObject::_rotationSpeed, 0.5f, "Kept for content; nothing reads it.");
    t.Operation("ActivateMagnet", &TakebleObject::ActivateMagnet);
}

void TakebleObject::Awake() {
    host::Transform& transform = GetTransform();
    transform.SetRotation(host::Quaternion::Euler(0, GetWorld().GetRandom().Range(0.0f, 360.0f), 0));
    // A pickup that is not presentable gets no highlight and ignores _activateOnStart; it waits
    // for an outside call to Activate.
    if (!_presentable) return;
    _highlightedInstance = host::Instantiate(GetWorld(), _highlightedObject, transform.Position(), transform.Rotation());
    PlaceHighlightOnGround();
    if (_activateOnStart) Activate(0, 0);
}

void TakebleObject::PlaceHighlightOnGround() {
    host::GameObject* highlight = _highlightedInstance.Get();
    if (!highlight) return;
    // Starting slightly above the object lets the ray hit a floor the object rests on exactly. If
    // nothing is hit, the highlight stays where it was.
    const host::Vector3 from = GetTransform().Position() + host::Vector3(0, 0.01f, 0);
    host::RaycastHit hit;
    if (GetWorld().Get<host::Physics>().Raycast(from, {0, -1, 0}, hit)) {
        highlight->GetTransform().SetPosition(hit.point + host::Vector3(0, 0.01f, 0));
    }
}

void TakebleObject::Activate(float secondsDelay, float followDuration) {
    if (_presentable) {
        LaunchRoutine(_present, Present(secondsDelay));
        if (followDuration > 0) LaunchRoutine(_follow, FollowGround(followDuration));
    }
    // Activate(0.5, 0) starts the magnet after 1.7 s when presentable; otherwise the given delay
    // is ignored and it starts after 1.2 s.
    if (_autoMagnet) Invoke("ActivateMagnet", _presentable ? secondsDelay + kMagnetDelay : kMagnetDelay);
}

host::Routine TakebleObject::Present(float delay) {
    co_await host::WaitForSeconds(delay);
    host::Transform& transform = GetTransform();
    // From height 0, _startPosition is at 0.5: the object first rises to 1.0 within a second, then
    // swings between 1.0 and 0.5.
    _startPosition = transform.Position() + host::Vector3(0, kBob, 0);
    // One linear full turn ends in the pose it began with, so the restart shows no jump.
    _rotateTween = host::Tween::Rotate(transform, {0, 360, 0}, 4, host::RotateMode::LocalAxisAdd)
                       .SetEase(host::Ease::Linear)
                       .SetLoops(-1, host::LoopType::Restart);
    _moveTween = host::Tween::Move(transform, _startPosition + host::Vector3(0, kBob, 0), 1).SetEase(host::Ease::InOutSine);
    co_await host::WaitForSeconds(1);
    _moveTween = host::Tween::Move(transform, _startPosition, 1)
                     .SetEase(host::Ease::InOutSine)
                     .SetLoops(-1, host::LoopType::Yoyo);
}

host::Routine TakebleObject::FollowGround(float duration) {
    for (float timer = 0; timer <= duration;) {
        timer += GetWorld().GetTime().DeltaTime();
        PlaceHighlightOnGround();
        co_await host::NextFrame();
    }
}

void TakebleObject::ActivateMagnet() {
    _rotateTween.Kill();
    _moveTween.Kill();
    _magnetActivated = true;
}

void TakebleObject::Update() {
    if (!_magnetActivated) return;
    host::GameObject* target = _magnetTarget.Get();
    if (!target) return;
    host::Transform& transform = GetTransform();
    const host::Vector3 goal = target->GetTransform().Position();
    // A fast coin would otherwise step over the collector's trigger and swing about it forever.
    transform.SetPosition(host::Vector3::MoveTowards(transform.Position(), {goal.x, kAimHeight, goal.z}, currentSpeed));
    // Counted in frames, not seconds. With the defaults the first frame moves 0, the second 0.01,
    // and the cap of 20 is reached after about 2000 frames.
    if (currentSpeed < maxSpeed) currentSpeed += acceleration;
}

void TakebleObject::OnDestroy() {
    if (_appQuited) return;
    // The highlight was created without a parent, so it does not go away with the pickup and is
    // destroyed by hand.
    if (host::GameObject* highlight = _highlightedInstance.Get()) GetWorld().Destroy(*highlight);
}

}  // namespace game
