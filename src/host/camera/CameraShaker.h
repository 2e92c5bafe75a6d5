#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Component.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

/// One ShakeOnce request, as recorded.
struct CameraShake {
    float magnitude = 0;
    float roughness = 0;
    float fadeInTime = 0;
    float fadeOutTime = 0;
    std::int64_t frame = 0;
    double time = 0;
};

/// Shakes its object: each shake fades in, then straight away fades out, and while any lasts the
/// object's local position and rotation are offset by smooth noise scaled by the shakes' faded
/// magnitudes (position by PositionInfluence, rotation in degrees by RotationInfluence). The
/// offset is added on top of wherever the object was put this frame and removed when the last
/// shake ends. Shakes run in game time; their noise starts from the world's Random, so a seeded
/// run shakes the same way every time.
class CameraShaker final : public Component {
    RW_COMPONENT(CameraShaker)
public:
    static void Describe(TypeBuilder& t);

    /// Starts a shake: `magnitude` scales the offset, `roughness` how fast the noise moves,
    /// `fadeInTime` and `fadeOutTime` in seconds (0: at once).
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

    /// Every shake requested, oldest first.
    const std::vector<CameraShake>& History() const { return _history; }
    int ActiveShakeCount() const { return static_cast<int>(_active.size()); }
    /// The offset applied this frame.
    Vector3 PositionOffset() const { return _positionOffset; }
    Vector3 RotationOffset() const { return _rotationOffset; }

    Vector3 PositionInfluence() const { return _positionInfluence; }
    void SetPositionInfluence(const Vector3& influence) { _positionInfluence = influence; }
    Vector3 RotationInfluence() const { return _rotationInfluence; }
    void SetRotationInfluence(const Vector3& influence) { _rotationInfluence = influence; }

    /// The shaker of the active world: the first enabled one on an active object, or nullptr.
    static CameraShaker* Instance();

private:
    struct Running {
        float magnitude;
        float roughness;
        float fadeInTime;
        float fadeOutTime;
        float fade;
        bool fadingIn;
        float tick;
    };

    void LateUpdate() override;
    void OnDisable() override;
    /// Takes the last applied offset back off the object (when nobody has moved it since).
    void RemoveOffset();

    std::vector<CameraShake> _history;
    std::vector<Running> _active;
    Vector3 _positionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 _rotationInfluence{1, 1, 1};
    Vector3 _positionOffset;
    Vector3 _rotationOffset;
    bool _applied = false;
    Vector3 _appliedPosition;
    Quaternion _appliedRotation;
    Vector3 _basePosition;
    Quaternion _baseRotation;
};

}  // namespace host
