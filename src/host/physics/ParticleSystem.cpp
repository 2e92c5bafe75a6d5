/*
 * Emits point particles into a cone and flies them through the world, one physics step at a time.
 * Enabling registers the system with Physics, whose step then calls Simulate, so a disabled system
 * neither emits by rate nor ages its particles. Simulate first emits the burst and what the rate
 * has made due, then moves the particles, casting rays along their paths. It only collects the
 * hits; Physics runs the hooks once the systems have moved.
 */
#include "host/physics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace host {

RW_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(TypeBuilder& t) {
    t.Field("_startColor", &ParticleSystem::_startColor, "colour of new particles")
        .Field("_emissionRate", &ParticleSystem::_emissionRate, "particles per second while playing", FieldRange{0, 1e6f})
        .Field("_burstCount", &ParticleSystem::_burstCount, "particles emitted at once when play starts", FieldRange{0, 100000})
        .Field("_coneAngle", &ParticleSystem::_coneAngle, "half-angle of the emission cone around forward, degrees", FieldRange{0, 180})
        .Field("_startSpeed", &ParticleSystem::_startSpeed, "speed of new particles")
        .Field("_startLifetime", &ParticleSystem::_startLifetime, "seconds a particle lives", FieldRange{0, 1e6f})
        .Field("_gravityModifier", &ParticleSystem::_gravityModifier, "share of the world's gravity the particles feel")
        .Field("_collisionMask", &ParticleSystem::_collisionMask, "layers whose colliders the particles hit")
        .Field("_duration", &ParticleSystem::_duration, "seconds of one emission cycle", FieldRange{0, 1e6f})
        .Field("_loop", &ParticleSystem::_loop, "starts a new cycle when one ends")
        .Field("_playOnAwake", &ParticleSystem::_playOnAwake, "plays as soon as it wakes")
        .Field("_maxParticles", &ParticleSystem::_maxParticles, "particles alive at most", FieldRange{0, 1000000});
}

ParticleSystem::~ParticleSystem() {
    if (_physics) _physics->Unregister(*this);
}

void ParticleSystem::Awake() {
    if (_playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    _physics = &GetWorld().Get<Physics>();
    _physics->Register(*this);
}

void ParticleSystem::OnDisable() {
    if (_physics) _physics->Unregister(*this);
}

void ParticleSystem::OnDestroy() {
    if (_physics) _physics->Unregister(*this);
    _physics = nullptr;
}

// Only arms the emission: the burst comes with the next Simulate. Calling it while playing
// restarts the cycle and keeps the living particles.
void ParticleSystem::Play() {
    _playing = true;
    _playTime = 0;
    _emittedInCycle = 0;
    _burstPending = true;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _burstPending = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap the particle is dropped, yet Simulate still counts it as emitted, so the
    // shortfall is not made up later.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    const Transform& t = GetTransform();
    // Uniform over the spherical cap of the cone.
    float cosMax = std::cos(Mathf::Clamp(_coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere, so the cosine is drawn evenly, not
    // the angle: at 60 degrees cosMax is 0.5 and a draw of 0.5 gives 0.75.
    float cosTheta = 1 - _random.Value() * (1 - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = _random.Value() * 2 * Mathf::PI;
    Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Particle p;
    p.position = t.Position();
    p.velocity = t.Rotation() * local * _startSpeed;
    p.color = _startColor;
    p.lifetime = _startLifetime;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt, std::vector<Hit>& hits) {
    if (_playing) {
        if (_burstPending) {
            _burstPending = false;
            Emit(_burstCount);
        }
        // Count what is due since the start of the cycle, so rounding never drifts the rate.
        constexpr float kSlack = 1e-4f;
        _playTime += dt;
        bool cycleDone = _playTime + kSlack >= _duration;
        float emitTime = cycleDone ? _duration : _playTime;
        // At 10 per second, 0.5 s makes 5 due; the slack keeps a sum that rounds to 0.4999999 s
        // from giving 4. emitTime stops at the duration, so a long last step adds no extra
        // particles.
        int due = static_cast<int>(std::floor(std::max(0.0f, _emissionRate) * emitTime + kSlack));
        for (; _emittedInCycle < due; ++_emittedInCycle) EmitOne();
        if (cycleDone) {
            _emittedInCycle = 0;
            if (_loop) {
                // Carries the overshoot on: 5.01 s of a 5 s cycle starts the next at 0.01. The
                // slack can end a cycle slightly early, hence the floor at zero.
                _playTime = std::max(0.0f, _playTime - _duration);
                _burstPending = true;
            } else {
                _playing = false;
            }
        }
    }
    if (_particles.empty()) return;
    Vector3 gravity = _physics->Gravity() * _gravityModifier;
    // Particles fly on their system's layer: layers it ignores are never hit.
    const std::uint32_t mask = _collisionMask & _physics->Layers().TouchMask(GetGameObject().Layer());
    std::size_t kept = 0;
    // Survivors are packed to the front in order; kept never passes i, so no unread particle is
    // overwritten. Particles emitted above fly this full step too.
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.velocity += gravity * dt;
        Vector3 step = p.velocity * dt;
        p.age += dt;
        bool alive = p.age < p.lifetime;
        // The ray covers the whole step, so a fast particle meets even a thin collider in its way.
        // One whose lifetime ends in this step can still report a hit.
        if (mask != 0 && step.SqrMagnitude() > 0) {
            PhysicsHit found;
            float length = step.Magnitude();
            if (_physics->Backend().Raycast(p.position, step, length, mask, found, false)) {
                if (Collider* c = _physics->FindCollider(found.collider))
                    hits.push_back({Ref<ParticleSystem>(this), Ref<GameObject>(&c->GetGameObject())});
                alive = false;
            }
        }
        p.position += step;
        if (alive) _particles[kept++] = p;
    }
    _particles.resize(kept);
}

}  // namespace host
