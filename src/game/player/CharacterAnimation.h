#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/math/Vector3.h"

namespace host {
class Animator;
class Joystick;
}  // namespace host

namespace game {

/// Drives a humanoid character's two animation controllers: the body controller through its
/// named parameters and four layers, the weapon controller by playing the held gun's states.
/// Every character (the player, each ally) carries its own; users hold a direct reference, so at
/// most one in a scene may be marked global.
///
/// Body parameters: "velocityX"/"velocityZ" (float, the walk blend), "state" and "state_up"
/// (int, State), "animation", "upperBody" and "downBody" (int, Animation).
class CharacterAnimation : public Singleton<CharacterAnimation> {
    RW_COMPONENT(CharacterAnimation)
public:
    /// Value of the parameter "state".
    enum class State : std::int32_t { Idle = 0, Run = 1, Attack = 2 };
    RW_MEMBER_ENUM(State, "CharacterAnimation.State", {"Idle", State::Idle}, {"Run", State::Run},
                   {"Attack", State::Attack})

    /// Values of the parameters "animation", "upperBody" and "downBody".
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
        Win = 15,
    };
    RW_MEMBER_ENUM(Animation, "CharacterAnimation.Animation", {"Run", Animation::Run},
                   {"JumpUp", Animation::JumpUp}, {"Floating", Animation::Floating},
                   {"JumpDown", Animation::JumpDown}, {"Slide", Animation::Slide}, {"Slash", Animation::Slash},
                   {"Rolling", Animation::Rolling}, {"Idle", Animation::Idle}, {"Throw", Animation::Throw},
                   {"HandJump", Animation::HandJump}, {"HandIdle", Animation::HandIdle},
                   {"HandDrop", Animation::HandDrop}, {"TakeSword", Animation::TakeSword},
                   {"ARGetReady", Animation::ARGetReady}, {"ARShooting", Animation::ARShooting},
                   {"Win", Animation::Win})

    /// The firing pose kind each gun carries.
    enum class StateUp : std::int32_t {
        None = 0,
        AttackAR = 1,
        Reloading = 2,
        AttackPistol = 3,
        AttackShotgun = 4,
        AttackMinigun = 5,
    };
    RW_MEMBER_ENUM(StateUp, "CharacterAnimation.StateUp", {"None", StateUp::None}, {"AttackAR", StateUp::AttackAR},
                   {"Reloading", StateUp::Reloading}, {"AttackPistol", StateUp::AttackPistol},
                   {"AttackShotgun", StateUp::AttackShotgun}, {"AttackMinigun", StateUp::AttackMinigun})

    enum class BaseType : std::int32_t { Idle = 0, Jump = 1 };
    RW_MEMBER_ENUM(BaseType, "CharacterAnimation.BaseType", {"Idle", BaseType::Idle}, {"Jump", BaseType::Jump})

    static void Describe(host::TypeBuilder& t);

    /// Plays the weapon state `name` on `layer` from normalised `time`. A non-looped request for
    /// the state last played non-looped is dropped, so equipping or reloading twice does not
    /// restart it; looped requests (recoil) always play and are not remembered.
    void PlayWeapon(std::string_view name, int layer, float time, bool looped);

    /// Switches the walk blend off now and zeroes it at the end of the frame. Started as a
    /// routine by whoever stops the character.
    host::Routine DisableMoveAnimation();
    void EnableMoveAnimation();

    /// "state" ← Idle; without priority nothing happens while a reload holds the pose.
    void Idle(bool hasPriority);
    void Run(host::Vector3 value);
    void AnimateUp(State state);

    /// Cross-fade the four layer weights (0.5 s) to the base (1,0,0,0), battle (0,1,1,0) or
    /// cut-scene (0,0,0,1) set.
    void ChangeToBaseLayer();
    void ChangeToBattleLayer();
    void ChangeToCutSceneLayer();

    // One-shot moves. The routines set their parameter when started and end after the move's
    // time, so a caller that awaits them resumes once the move has played.
    void RunCutS();
    host::Routine JumpUpIE(float delay);
    void Floating();
    host::Routine JumpDownIE();
    void Slide();
    host::Routine Slash(float delay);
    /// "animation" and "downBody" ← Rolling; "animation" returns to Run 1.2 s later while
    /// "downBody" waits for NormalizeAnimationDown.
    void Rolling();
    void IdleCutS();
    void Throw();
    host::Routine HandJump();
    host::Routine HandIdle();
    host::Routine HandDrop();
    host::Routine TakeSword(float delay);
    void Win();
    /// "upperBody" ← Rolling for 0.1 s.
    void RollingShoot();
    void NormalizeAnimation();
    void NormalizeAnimationUp();
    void NormalizeAnimationDown();

    bool MoveAnimation() const { return _moveAnimation; }
    const std::string& LastAnimation() const { return _lastAnimation; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void SetAnimation(std::string_view parameter, Animation value);
    host::Routine Move(Animation value, float seconds);
    void ChangeLayers(float w0, float w1, float w2, float w3);

    host::Ref<host::Animator> _animator;
    host::Ref<host::Animator> _weaponAnimator;
    bool _useJoystick = false;
    host::Ref<host::Joystick> _joystick;
    float _speedMultiplyer = 1;
    host::Vector3 _currentPosition;
    host::Vector3 _lastPosition;
    bool _moveAnimation = true;
    std::string _lastAnimation;
    bool _reloading = false;
};

}  // namespace game
