/*
 * Runs spikes through an endless cycle and hurts a body that stands in the trigger while they are
 * up. Start queues the first Activate; after that Activate and Deactivate each start a move and
 * queue the other. The trigger callbacks only remember or forget the body, while FixedUpdate deals
 * the damage, guarded by the up flag and the hit cooldown.
 */
#include "game/world/Spikes.h"

#include "game/combat/Body.h"
#include "game/core/Tools.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(Spikes);

void Spikes::Describe(host::TypeBuilder& t) {
    t.Field("_playerLayer", &Spikes::_playerLayer, "Layers of the bodies the spikes hurt.");
    t.Field("_spikes", &Spikes::_spikes, "The spike mesh moved up and down (local height).").Required();
    t.Field("_appearOffsetY", &Spikes::_appearOffsetY, "Local height of the spikes when up.");
    t.Field("_appearDelay", &Spikes::_appearDelay, "Seconds down before each rise (and before the first).", {0, 1e6});
    t.Field("_appearDuration", &Spikes::_appearDuration, "Seconds the rise takes.", {0, 1e6});
    t.Field("_hideDelay", &Spikes::_hideDelay, "Seconds up after the rise.", {0, 1e6});
    t.Field("_hideDuration", &Spikes::_hideDuration, "Seconds the lowering takes.", {0, 1e6});
    t.Field("_attackDelay", &Spikes::_attackDelay, "Seconds between two hits.", {0, 1e6});
    t.Field("_appearEase", &Spikes::_appearEase, "Ease of the rise.");
    t.Field("_hideEase", &Spikes::_hideEase, "Ease of the lowering.");
    // These names are the same strings that Invoke is given below, so a rename has to change both.
    t.Operation("Activate", &Spikes::Activate);
    t.Operation("Deactivate", &Spikes::Deactivate);
    t.Operation("Reload", &Spikes::Reload);
}

void Spikes::Start() { Invoke("Activate", _appearDelay); }

void Spikes::Activate() {
    MoveSpikes(_appearOffsetY, _appearDuration, _appearEase);
    _activated = true;
    // The delay runs from the start of the rise, so the rise time is added: by default 0.2 + 1 =
    // 1.2 seconds. Deactivate does the same with its own times, giving a cycle of 2.4 seconds.
    Invoke("Deactivate", _appearDuration + _hideDelay);
}

void Spikes::Deactivate() {
    MoveSpikes(0, _hideDuration, _hideEase);
    _activated = false;
    Invoke("Activate", _hideDuration + _appearDelay);
}

void Spikes::MoveSpikes(float height, float duration, host::Ease ease) {
    // Ends the previous move first, so that two tweens never drive the same height.
    _appearTween.Kill();
    host::GameObject* spikes = _spikes.Get();
    if (!spikes) return;
    _appearTween = host::Tween::LocalMoveY(spikes->GetTransform(), height, duration).SetEase(ease);
}

void Spikes::OnTriggerEnter(host::Collider& other) {
    if (!Tools::HasLayer(_playerLayer, other.GetGameObject().Layer())) return;
    _playerBody = other.GetGameObject().GetComponent<Body>();
}

void Spikes::OnTriggerExit(host::Collider& other) {
    if (!Tools::HasLayer(_playerLayer, other.GetGameObject().Layer())) return;
    _playerBody = nullptr;
}

void Spikes::FixedUpdate() {
    Body* body = _playerBody.Get();
    // The cooldown runs apart from the cycle. With the defaults, a body that stays in for the 1.2
    // seconds of the up phase is hit at about 0, 0.5 and 1.0 seconds.
    if (!_activated || !body || !_canAttack) return;
    _canAttack = false;
    body->TakeDamage(1, DangerType::Spikes, 2, 2);
    Invoke("Reload", _attackDelay);
}

}  // namespace game
