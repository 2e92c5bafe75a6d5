#include "app/CombatGoals.h"

#include <cmath>

#include "host/core/World.h"

namespace app {
namespace {

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

}  // namespace

void CombatGoals::Reset() {
    _seen.clear();
    _done.clear();
}

bool CombatGoals::Known(const std::vector<host::Ref<host::GameObject>>& list, const host::GameObject& o) const {
    for (const auto& r : list)
        if (r.Get() == &o) return true;
    return false;
}

host::GameObject* CombatGoals::Next(const host::World& world, host::Vector3 at, bool& hold) {
    hold = false;
    host::GameObject* pickup = nullptr;
    float pickupDistance = kSight;
    for (const char* tag : {"Weapon", "Ammo"}) {
        for (host::GameObject* o : world.FindGameObjectsWithTag(tag)) {
            if (!Shown(*o)) continue;
            const float d = Flat(o->GetTransform().Position(), at);
            if (!Known(_seen, *o)) {
                _seen.emplace_back(o);
                if (d < kAtFeet) _done.emplace_back(o);
            }
            if (d < kReach && !Known(_done, *o)) _done.emplace_back(o);
            if (d < pickupDistance && !Known(_done, *o)) {
                pickup = o;
                pickupDistance = d;
            }
        }
    }
    if (pickup) return pickup;
    host::GameObject* enemy = nullptr;
    float enemyDistance = 1e9f;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Enemy")) {
        const float d = Flat(o->GetTransform().Position(), at);
        if (Shown(*o) && d < enemyDistance) {
            enemy = o;
            enemyDistance = d;
        }
    }
    const host::GameObject* marker = world.FindWithTag("TargetMarker");
    if (enemy && marker && Shown(*marker)) {
        hold = true;
        return nullptr;
    }
    return enemy;
}

}  // namespace app
