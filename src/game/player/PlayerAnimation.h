#pragma once

#include <cstdint>
#include <string_view>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Vector3.h"

namespace host {
class Animator;
}  // namespace host

namespace game {

/// The runner's animations: the one-shot moves of the character animation (same parameters,
/// values and timings) and a single undamped "speed", the distance moved in the last fixed
/// step times `_speedMultiplyer`. No body states, layers or weapon.
class PlayerAnimation : public host::Component {
    RW_COMPONENT(PlayerAnimation)
public:
    /// Values of "animation", "upperBody" and "downBody" (the character animation's, without Win).
    enum class Animation : std::int32_t {
        Run = 0,
        JumpUp = 1,
        Floating = 2,
        JumpDown = 3,
        Slide = 4,
        Slash = 5,
        Rolling = 6,
        Idle = 7,
        Throw = 8,
        HandJump = 9,
        HandIdle = 10,
        HandDrop = 11,
        TakeSword = 12,
        ARGetReady = 13,
        ARShooting = 14,
    };
    RW_MEMBER_ENUM(Animation, "PlayerAnimation.Animation", {"Run", Animation::Run}, {"JumpUp", Animation::JumpUp},
                   {"Floating", Animation::Floating}, {"JumpDown", Animation::JumpDown}, {"Slide", Animation::Slide},
                   {"Slash", Animation::Slash}, {"Rolling", Animation::Rolling}, {"Idle", Animation::Idle},
                   {"Throw", Animation::Throw}, {"HandJump", Animation::HandJump},
                   {"HandIdle", Animation::HandIdle}, {"HandDrop", Animation::HandDrop},
                   {"TakeSword", Animation::TakeSword}, {"ARGetReady", Animation::ARGetReady},
                   {"ARShooting", Animation::ARShooting})

    static void Describe(host::TypeBuilder& t);

    // The routines set their parameter when started and end after the move's time.
    host::Routine HandJump();
    host::Routine HandIdle();
    host::Routine HandDrop();
    host::Routine JumpUpIE(float delay);
    host::Routine JumpDownIE();
    host::Routine Slash(float delay);
    host::Routine TakeSword(float delay);
    /// "upperBody" ← ARGetReady for 0.5 s.
    host::Routine ARGetReady();

    void Floating();
    void Throw();
    void Idle();
    /// "animation" and "downBody" ← Rolling; "animation" returns to Run 1.2 s later.
    void Rolling();
    /// "upperBody" ← Rolling for 0.1 s.
    void RollingShoot();
    void Slide();
    void Run();
    void NormalizeAnimation();
    void NormalizeAnimationUp();
    void NormalizeAnimationDown();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Set(std::string_view parameter, Animation value);
    host::Routine Move(std::string_view parameter, Animation value, float seconds);

    host::Ref<host::Animator> _animator;
    float _speedMultiplyer = 1;
    host::Vector3 _currentPosition;
    host::Vector3 _lastPosition;
};

}  // namespace game
