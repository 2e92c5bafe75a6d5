#pragma once

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace host

namespace game {

/// Lets a zombie wait hidden under the floor behind a crack decal, then burst out of the ground
/// with a jump, a particle burst and a camera shake.
class EnemyAppear : public host::Component {
    RW_COMPONENT(EnemyAppear)
public:
    /// The zombie has landed and is ready.
    host::Event<> OnAppeared;

    static void Describe(host::TypeBuilder& t);

    /// Height of the hidden zombie relative to the floor point.
    float Offset() const { return _offset; }
    /// Turns the zombie at once toward `target` (about the vertical axis only).
    void SetTarget(host::GameObject* target);
    /// Hides the zombie under the floor found straight below it (the world origin when none is).
    void Prepear();
    /// Starts the burst out of the floor.
    void Appear();

    host::Vector3 FloorPosition() const { return _floorPosition; }

private:
    host::Routine AppearRoutine();

    host::LayerMask _groundLayer;
    host::Ref<host::Animator> _animator;
    host::Ref<host::GameObject> _model;
    host::Template _effect;
    host::Template _cracks;
    host::Color _effectColor = host::Color::White();
    host::Ref<host::Collider> _mainCollider;
    host::Ref<host::NavMeshAgent> _agent;
    int _idleAnimationIndex = 0;
    int _jumpAnimationIndex = 4;
    float _delay = 0.5f;
    float _offset = -3;

    host::Vector3 _floorPosition;
    host::Quaternion _floorRotation = host::Quaternion::Identity();
    host::Ref<host::GameObject> _cracksInstance;
    host::RoutineHandle _appear;
};

}  // namespace game
