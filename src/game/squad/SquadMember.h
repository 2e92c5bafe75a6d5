#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class NavMeshAgent;
}

namespace game {

class Ally;
class CharacterAnimation;

/// The moving side of a captive: it stands until all of its guards are dead, then joins (moves to
/// its squad layer, may shoot) and follows its target from the next frame. A walk order
/// overrides following for good, and is obeyed before joining too; Stay ends every decision.
class SquadMember : public host::Component {
    RW_COMPONENT(SquadMember)
public:
    /// The tag of every member's object; the squad gathers its members by it.
    static constexpr const char* kTag = "SquadMember";

    static void Describe(host::TypeBuilder& t);

    /// No more decisions: the agent keeps heading for the last destination it was given.
    void Stay() { _canMove = false; }
    /// Walk to `position` from now on instead of following.
    void Move(host::Vector3 position) {
        _movePosition = position;
        _moveToPosition = true;
    }

    bool Recruted() const { return _recruted; }
    bool CanMove() const { return _canMove; }
    Ally* GetAlly() const;

protected:
    void Update() override;

private:
    bool GuardsLeft() const;
    void Recruit();

    int _targetLayer = 0;
    host::Ref<CharacterAnimation> _characterAnimation;
    host::Ref<host::GameObject> _target;
    host::Ref<Ally> _ally;
    host::Ref<host::NavMeshAgent> _agent;
    std::vector<host::Ref<host::GameObject>> _zombieKillToRecrute;

    bool _recruted = false;
    bool _canMove = true;
    bool _moveToPosition = false;
    host::Vector3 _movePosition;
};

}  // namespace game
