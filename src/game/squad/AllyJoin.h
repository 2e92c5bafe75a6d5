#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace game {

class Ally;
class Gun;

/// A list of allies that joined and of their guns.
class AllyJoin : public host::Component {
    RW_COMPONENT(AllyJoin)
public:
    static void Describe(host::TypeBuilder& t);

    /// Adds `ally` and the gun it holds now.
    void Join(Ally& ally);

    const std::vector<host::Ref<Ally>>& JoinedAllies() const { return _joinedAlly; }
    const std::vector<host::Ref<Gun>>& AllyGuns() const { return _allyGuns; }

private:
    std::vector<host::Ref<Ally>> _joinedAlly;
    std::vector<host::Ref<Gun>> _allyGuns;
};

}  // namespace game
