#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Component.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"
#include "host/math/Color.h"
#include "host/math/Vector3.h"
#include "host/services/Random.h"

namespace host {

class GameObject;
class Physics;

/// Emits point particles from its object into a cone around the object's forward axis. They
/// fly in world space under gravity (scaled by the gravity modifier) and are stepped with the
/// physics. A particle that touches a solid collider on the collision mask dies there, and both
/// the hit object's components and this object's components get OnParticleCollision with the
/// other object. Layers that the system's own layer ignores are never hit.
class ParticleSystem : public Component {
    RW_COMPONENT(ParticleSystem)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float age = 0;
        float lifetime = 1;
    };

    ~ParticleSystem() override;

    /// Starts emitting from the beginning of the duration, with the burst first.
    void Play();
    /// Stops emitting; live particles fly on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    /// Particles per second while playing.
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond; }
    /// Particles emitted at once when playing starts (and at each loop).
    int BurstCount() const { return _burstCount; }
    void SetBurstCount(int count) { _burstCount = count; }
    /// Half-angle of the emission cone in degrees; 0 emits straight along forward.
    float ConeAngle() const { return _coneAngle; }
    void SetConeAngle(float degrees) { _coneAngle = degrees; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    /// Multiplies the physics gravity; 0 lets particles fly straight.
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    /// Layers whose solid colliders particles hit; 0 turns collisions off.
    std::uint32_t CollisionMask() const { return _collisionMask; }
    void SetCollisionMask(std::uint32_t mask) { _collisionMask = mask; }
    /// Seconds of emission per play; with looping the emission starts over after each.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = count; }
    /// Seeds the emission directions; the same seed gives the same particles.
    void SetSeed(std::uint64_t seed) { _random.SetSeed(seed); }

    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

private:
    friend class Physics;

    struct Hit {
        Ref<ParticleSystem> system;
        Ref<GameObject> target;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Advances emission and particles by dt, collecting the hits to report.
    void Simulate(float dt, std::vector<Hit>& hits);
    void EmitOne();

    Color _startColor = Color::White();
    float _emissionRate = 10;
    int _burstCount = 0;
    float _coneAngle = 25;
    float _startSpeed = 5;
    float _startLifetime = 5;
    float _gravityModifier = 0;
    LayerMask _collisionMask;
    float _duration = 5;
    bool _loop = true;
    bool _playOnAwake = true;
    int _maxParticles = 1000;

    bool _playing = false;
    bool _burstPending = false;
    float _playTime = 0;
    int _emittedInCycle = 0;
    std::vector<Particle> _particles;
    Random _random{1};
    Physics* _physics = nullptr;
    int _registryIndex = -1;
};

}  // namespace host
