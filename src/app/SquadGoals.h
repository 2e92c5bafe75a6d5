#pragma once

#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class World;
}

namespace app {

/// How the autopilot frees captives from what the screen shows. Once the announcement asks it to
/// save people, the captives are the squad members (objects tagged "SquadMember") standing where
/// they stood then, and their guards are the enemies (tagged "Enemy") near them: the nearest
/// guard is the goal wherever it is, until every captive has walked off to join.
class SquadGoals {
public:
    /// Words of the announcement that asks for the rescue.
    static constexpr const char* kAnnouncement = "Save people";
    /// An enemy this near a captive guards it.
    static constexpr float kGuardReach = 4;
    /// A captive that moved this far has joined.
    static constexpr float kWalkedOff = 0.5f;

    /// The guard to go for, or nullptr.
    host::GameObject* Next(const host::World& world, host::Vector3 at);
    /// A new scene.
    void Reset();

private:
    struct Captive {
        host::Ref<host::GameObject> object;
        host::Vector3 at;
    };

    bool Announced(const host::World& world) const;

    bool _rescue = false;
    std::vector<Captive> _captives;
};

}  // namespace app
