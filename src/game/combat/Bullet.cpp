#include "game/combat/Bullet.h"

#include <cstdint>

#include "game/combat/Body.h"
#include "game/combat/DangerType.h"
#include "game/core/Tools.h"
#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(Bullet);

void Bullet::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &Bullet::_layer, "Layers whose trigger colliders take hits.");
    t.Field("_speed", &Bullet::_speed, "Distance moved per physics step.", {0, 1000});
    t.Field("_penetrationCount", &Bullet::_penetrationCount, "How many hits the bullet survives.", {0, 1000});
    t.Field("_stuck", &Bullet::_stuck, "Lodges in a body once its hits are spent, instead of vanishing.");
    t.Field("_bodyLayer", &Bullet::_bodyLayer, "Layers a lodging bullet sticks to.");
    t.Field("_hitEffect", &Bullet::_hitEffect, "Spawned at every contact; optional.");
    t.Field("_criticalHitEffect", &Bullet::_criticalHitEffect, "Spawned above a critically hit target; optional.");
}

void Bullet::Fire(int damage, bool critical) {
    _damage = damage;
    _critical = critical;
}

void Bullet::HitInBarrel(host::Vector3 breech) {
    // Cast back from the start toward the breech: a ray finds no shape it starts inside, and a
    // trigger the start lies in is entered on the first step anyway.
    const host::Vector3 start = GetTransform().Position();
    const host::Vector3 back = breech - start;
    const float length = back.Magnitude();
    if (length < 1e-4f) return;
    host::RaycastHit hit;
    if (GetWorld().Get<host::Physics>().Raycast(start, back, length, _layer, hit) && hit.collider->IsTrigger()) {
        OnTriggerEnter(*hit.collider);
    }
}

void Bullet::Start() {
    if (!_stuck) GetWorld().Destroy(GetGameObject(), kLifetime);
}

void Bullet::FixedUpdate() {
    if (_gone) {
        Vanish();  // every contact of the step that stopped it has been heard
        return;
    }
    if (_stucked) return;
    host::Transform& self = GetTransform();
    self.Translate(self.Forward() * _speed);
}

void Bullet::OnTriggerEnter(host::Collider& other) {
    // One spent on a hit or lodged is done. One stopped by anything else stays until the step's
    // contacts are all heard: a body's solid collider inside its trigger, both reached in one
    // step, must not swallow the hit.
    if (_spent || _stucked) return;
    host::GameObject& target = other.GetGameObject();
    const int layer = target.Layer();
    if (_gone && !(Tools::HasLayer(_layer, layer) && other.IsTrigger())) return;
    host::World& world = GetWorld();
    if (_hitEffect) host::Instantiate(world, _hitEffect, GetTransform().Position(), host::Quaternion::Identity());

    if (Tools::HasLayer(_bodyLayer, layer) && _stuck &&
        _currentPenetrationCount >= _penetrationCount) {
        Lodge(target);
    }
    if (Tools::HasLayer(_layer, layer) && other.IsTrigger()) {
        Hit(target);
    } else if (!_stucked) {
        _gone = true;
    }
}

void Bullet::Lodge(host::GameObject& target) {
    _stucked = true;
    GetTransform().SetParent(&target.GetTransform(), true);
    GetWorld().Destroy(*this);
}

void Bullet::Hit(host::GameObject& target) {
    host::World& world = GetWorld();
    if (_critical && _criticalHitEffect) {
        if (host::GameObject* effect =
                host::Instantiate(world, _criticalHitEffect, target.GetTransform().Position(), host::Quaternion::Identity())) {
            host::Random& random = world.GetRandom();
            const host::Transform& t = target.GetTransform();
            const float height = t.ChildCount() > 0 ? t.GetChild(0)->LocalScale().y : 0.0f;
            const float above = height + random.Range(1.0f, 2.0f);
            const float aside = random.Range(-0.7f, 0.7f);
            effect->GetTransform().SetPosition(t.Position() + host::Vector3::Up() * above + host::Vector3::Right() * aside);
        }
    }
    if (Body* body = target.GetComponent<Body>()) {
        body->TakeDamage(_critical ? _damage * kCriticalFactor : _damage, DangerType::EnemyFarAttack, 2, 2);
    }
    if (_currentPenetrationCount < _penetrationCount) {
        ++_currentPenetrationCount;
        return;
    }
    if (!_stuck) Vanish();
}

void Bullet::Update() {
    if (_gone) Vanish();
}

void Bullet::Vanish() {
    if (_spent && _gone) return;
    _gone = _spent = true;
    GetWorld().Destroy(GetGameObject());
}

}  // namespace game
