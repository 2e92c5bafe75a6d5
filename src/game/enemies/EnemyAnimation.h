#pragma once

#include <cstdint>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Animator;
}  // namespace host

namespace game {

/// The swordsman's three animations, written to its "animation" parameter.
class EnemyAnimation : public host::Component {
    RW_COMPONENT(EnemyAnimation)
public:
    enum class Animation : std::int32_t { Idle = 0, TakeSword = 1, Slash = 2 };
    RW_MEMBER_ENUM(Animation, "EnemyAnimation.Animation", {"Idle", Animation::Idle},
                   {"TakeSword", Animation::TakeSword}, {"Slash", Animation::Slash})

    static void Describe(host::TypeBuilder& t);

    void Idle();
    /// Writes the move, then waits `delay` seconds, so a caller that waits sits out the move.
    host::Routine TakeSword(float delay);
    host::Routine Slash(float delay);

private:
    host::Routine Play(Animation value, float delay);

    host::Ref<host::Animator> _animator;
};

}  // namespace game
