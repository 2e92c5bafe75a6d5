/*
 * Keeps a ring at a followed object's position and animates its scale when the range changes.
 * Update moves and spins it every frame, or switches the object off when the target is gone.
 * Change runs two tweens in a row, the second started by the first one's completion.
 */
#include "game/bosses/AttackRadiusPresenter.h"

#include <sstream>

#include "game/core/Log.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace game {

RW_REGISTER_COMPONENT(AttackRadiusPresenter);

void AttackRadiusPresenter::Describe(host::TypeBuilder& t) {
    t.Field("_rotateSpeed", &AttackRadiusPresenter::_rotateSpeed, "Spin in degrees per frame.");
    t.Field("_followTarget", &AttackRadiusPresenter::_followTarget, "The object whose feet the ring sits at.");
    t.Operation("Disable", &AttackRadiusPresenter::Disable);
}

void AttackRadiusPresenter::Update() {
    host::Transform* target = _followTarget.Get();
    if (!target) {
        Disable();
        return;
    }
    host::Transform& self = GetTransform();
    self.SetPosition(target->Position() + host::Vector3::Up() * 0.01f);
    // Not scaled by frame time: a speed of 2 turns 120 degrees a second at 60 frames a second.
    self.Rotate({0, _rotateSpeed, 0});
}

void AttackRadiusPresenter::Disable() { GetGameObject().SetActive(false); }

void AttackRadiusPresenter::Change(float radius) {
    _tween.Kill();
    std::ostringstream text;
    text << radius;
    Log::_("> Change - " + text.str());
    host::Transform& self = GetTransform();
    _tween = host::Tween::Scale(self, 0, kShrinkTime)
                 .SetEase(host::Ease::InOutSine)
                 .OnComplete([ring = host::Ref<host::Transform>(self), radius] {
                     // Starts 0.2 s after Change and takes 0.4 s, so the new range shows in full
                     // after 0.6 s. The ring may be gone by now, hence the check.
                     if (host::Transform* t = ring.Get()) host::Tween::Scale(*t, radius, kGrowTime).SetEase(host::Ease::InOutSine);
                 });
}

}  // namespace game
