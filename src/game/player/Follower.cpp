/*
 * Turns its object toward an aim point and then moves it toward an offset goal, closing part of
 * the remaining gap on each step. Start schedules StartFollow, and until that sets _canFollow,
 * Step returns without doing anything. Update and FixedUpdate both lead to Step, and fixedUpdate
 * decides which of them acts, so the object is driven from one loop at a time. The flags follow
 * and followRotation gate the two halves separately, which lets EndAnimation hand the position to
 * a tween while the turning goes on.
 */
#include "game/player/Follower.h"

#include <algorithm>

#include "host/core/World.h"
#include "host/tween/Tween.h"

namespace game {

RW_REGISTER_COMPONENT(Follower);

void Follower::Describe(host::TypeBuilder& t) {
    t.Field("target", &Follower::target, "What to follow and look at.");
    t.Field("followPosition", &Follower::followPosition, false,
            "Follow the fixed point _posiitonToFollow instead of the target's position.");
    t.Field("offset", &Follower::offset, "Offset from the followed position (the target's own axes in local mode).");
    t.Field("offsetRotate", &Follower::offsetRotate,
            "Degrees about the target's right, up and forward axes added to the look (local mode only).");
    t.Field("smoothSpeedFollowMove", &Follower::smoothSpeedFollowMove, 0.125f,
            "Position smoothing: the fraction of the way covered per second.");
    t.Field("smoothSpeedFollowRotation", &Follower::smoothSpeedFollowRotation, 2.0f,
            "Rotation smoothing: the fraction of the turn covered per second.");
    t.Field("upMoveOffset", &Follower::upMoveOffset, 5.0f, "How far the end shot rises.");
    t.Field("upMoveDuration", &Follower::upMoveDuration, 5.0f, "Seconds the end shot takes to rise.");
    t.Field("follow", &Follower::follow, true, "Position following on.");
    t.Field("followRotation", &Follower::followRotation, true, "Rotation following on.");
    t.Field("followFrom", &Follower::followFrom, false, "Local mode: offsets in the target's own axes.");
    t.Field("fixedUpdate", &Follower::fixedUpdate, false, "Follow in the fixed step instead of every frame.");
    t.Field("startDelay", &Follower::startDelay, 0.0f, "Seconds before following starts.", {0, 1e6});
    t.Field("endeAnimationStarted", &Follower::endeAnimationStarted, false, "The end shot has started.");
    t.Field("_posiitonToFollow", &Follower::_posiitonToFollow, "The fixed point followed with followPosition.");
    t.Operation("EnableFollow", &Follower::EnableFollow);
    t.Operation("DisableFollow", &Follower::DisableFollow);
    t.Operation("EndAnimation", &Follower::EndAnimation);
    // Start passes this same name to Invoke as a string, so the two spellings have to stay equal.
    t.Operation("StartFollow", &Follower::StartFollow);
}

void Follower::Start() { Invoke("StartFollow", startDelay); }

void Follower::StartFollow() { _canFollow = true; }

void Follower::EnableFollow() {
    follow = true;
    followRotation = true;
}

void Follower::DisableFollow() {
    follow = false;
    followRotation = false;
}

void Follower::EndAnimation() {
    endeAnimationStarted = true;
    // Position following has to stop before the tween starts, or Move would write the position in
    // the same frames and pull the object back to its goal.
    follow = false;
    followRotation = true;
    host::Transform& self = GetTransform();
    // The end height is fixed once, from the height at this moment: starting at y = 3 with the
    // default rise of 5, the tween ends at y = 8.
    host::Tween::MoveY(self, self.Position().y + upMoveOffset, upMoveDuration).SetEase(host::Ease::InOutSine);
}

void Follower::Update() {
    if (!fixedUpdate) Step(GetWorld().GetTime().DeltaTime());
}

void Follower::FixedUpdate() {
    if (fixedUpdate) Step(GetWorld().GetTime().DeltaTime());
}

void Follower::Step(float deltaTime) {
    if (!_canFollow || (!target && !followPosition)) return;
    // The turn comes first, so the look direction is measured from where the object stood before
    // this step's move.
    if (followRotation) Turn(smoothSpeedFollowRotation, deltaTime);
    if (follow) Move(smoothSpeedFollowMove, deltaTime);
}

void Follower::Turn(float speed, float deltaTime) {
    host::Transform& self = GetTransform();
    host::Quaternion look;
    if (followFrom) {
        // The extra turn is about the target's axes, so this mode needs a target even when it
        // aims at the fixed point.
        const host::Transform& axes = *target;
        host::Vector3 aim = followPosition ? _posiitonToFollow : axes.Position();
        _direction = (aim - self.Position()).Normalized();
        // Quaternion products do not commute, so the order of these factors matters as soon as
        // more than one angle is non-zero.
        look = host::Quaternion::LookRotation(_direction) *
               host::Quaternion::AngleAxis(offsetRotate.x, axes.Right()) *
               host::Quaternion::AngleAxis(offsetRotate.y, axes.Up()) *
               host::Quaternion::AngleAxis(offsetRotate.z, axes.Forward());
    } else {
        // Outside local mode the aim lies two units above the target's position, while the fixed
        // point is used exactly as given.
        host::Vector3 aim = followPosition ? _posiitonToFollow : target->Position() + host::Vector3::Up() * 2;
        _direction = (aim - self.Position()).Normalized();
        look = host::Quaternion::LookRotation(_direction);
    }
    _lookRotation = look;
    // The cap keeps a long frame from turning past the look: at speed 2 a 0.02 s step gives 0.04,
    // and from 0.5 s on the factor is 1.
    float factor = std::min(deltaTime * speed, 1.0f);
    // At the full factor the slerp is the look itself; taking it directly keeps float error off.
    self.SetRotation(factor >= 1 ? look : host::Quaternion::Slerp(self.Rotation(), look, factor));
}

void Follower::Move(float speed, float deltaTime) {
    host::Transform& self = GetTransform();
    host::Vector3 goal;
    if (followFrom) {
        // Local mode builds the goal from the target alone and does not consult followPosition
        // here, unlike Turn. An offset of (0, 2, -5) stays two units above and five behind the
        // target, whichever way it faces.
        const host::Transform& axes = *target;
        goal = axes.Position() + axes.Forward() * offset.z + axes.Up() * offset.y + axes.Right() * offset.x;
    } else {
        // Here the offset is in world axes, so a target turning on the spot does not move the
        // goal.
        goal = (followPosition ? _posiitonToFollow : target->Position()) + offset;
    }
    float factor = std::min(deltaTime * speed, 1.0f);
    self.SetPosition(factor >= 1 ? goal : host::Vector3::Slerp(self.Position(), goal, factor));
}

}  // namespace game
