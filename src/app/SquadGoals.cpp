/*
 * Picks which enemy to attack so that captives go free. The first call that finds the announcement
 * readable latches the rescue and records where the shown squad members stand. From then on each
 * call drops captives that are gone or have moved, then returns the enemy nearest to the given
 * position among those close to a remaining captive.
 */
#include "app/SquadGoals.h"

#include <cmath>
#include <string>

#include "host/core/World.h"
#include "host/ui/Text.h"

namespace app {
namespace {

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

}  // namespace

void SquadGoals::Reset() {
    _rescue = false;
    _captives.clear();
}

bool SquadGoals::Announced(const host::World& world) const {
    for (const host::Text* label : world.AllOfType<host::Text>()) {
        // Readable: mostly faded in, and not shrunk away.
        if (label->Alpha() < 0.5f || label->GetTransform().LossyScale().x < 0.5f) continue;
        if (label->GetText().find(kAnnouncement) != std::string::npos) return true;
    }
    return false;
}

host::GameObject* SquadGoals::Next(const host::World& world, host::Vector3 at) {
    if (!_rescue) {
        if (!Announced(world)) return nullptr;
        _rescue = true;
        // Captives are gathered once, so a squad member that appears later is not counted.
        for (host::GameObject* o : world.FindGameObjectsWithTag("SquadMember")) {
            if (Shown(*o)) _captives.push_back({host::Ref<host::GameObject>(o), o->GetTransform().Position()});
        }
    }
    // Done before the guards are sought, so enemies beside a freed captive no longer count and an
    // empty list yields no guard.
    std::erase_if(_captives, [](const Captive& c) {
        const host::GameObject* o = c.object.Get();
        return !o || !Shown(*o) || Flat(o->GetTransform().Position(), c.at) > kWalkedOff;
    });
    host::GameObject* guard = nullptr;
    float nearest = 1e9f;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Enemy")) {
        if (!Shown(*o)) continue;
        const host::Vector3 p = o->GetTransform().Position();
        bool guarding = false;
        // Measured from the recorded spot, not from the captive's current position.
        for (const Captive& c : _captives) guarding = guarding || Flat(p, c.at) < kGuardReach;
        if (guarding && Flat(p, at) < nearest) {
            guard = o;
            nearest = Flat(p, at);
        }
    }
    return guard;
}

}  // namespace app
