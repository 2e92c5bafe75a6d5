#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace game {

class SquadMember;

/// The squad: every captive of the scene (objects tagged "SquadMember"), gathered on the first
/// frame, with orders for all of them at once.
class SquadController : public Singleton<SquadController> {
    RW_COMPONENT(SquadController)
public:
    static void Describe(host::TypeBuilder& t);

    /// Members gathered, destroyed ones included.
    int MemberCount() const { return static_cast<int>(allies.size()); }
    /// Halts every member for good.
    void Stay();
    /// Sends every member to `position` for good, recruited or not.
    void MoveTo(host::Vector3 position);

    const std::vector<host::Ref<SquadMember>>& Members() const { return allies; }

protected:
    void Start() override;

private:
    std::vector<host::Ref<SquadMember>> allies;
};

}  // namespace game
