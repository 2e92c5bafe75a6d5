#include "app/CombatGoals.h"

#include <cmath>

#include "host/core/Time.h"
#include "host/core/World.h"
#include "host/physics/Physics.h"

namespace app {
namespace {

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

// A danger stuck in the player (a thrown thing that hit it) goes wherever the player goes: it
// has done its harm, and backing away from it would only drag it along.
bool StuckInPlayer(const host::GameObject& o) {
    for (const host::Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().CompareTag("Player")) return true;
    }
    return false;
}

}  // namespace

void CombatGoals::Reset() {
    _seen.clear();
    _done.clear();
    _dangers.clear();
    _enemies.clear();
    _held = {};
    _pickup = nullptr;
    _closeInUntil = -1;
}

host::Vector3 CombatGoals::Threat(const host::World& world, host::Vector3 at) {
    host::Vector3 away;
    auto push = [&](host::Vector3 from, float weight) {
        host::Vector3 d(at.x - from.x, 0, at.z - from.z);
        const float length = d.Magnitude();
        d = length > 1e-4f ? d * (1 / length) : host::Vector3(1, 0, 0);
        away = away + d * weight;
    };
    const double now = world.GetTime().GameTime();
    // Only enemies on the move are backed away from: one that has stood still all along is a
    // target, not a chaser.
    std::vector<Seen> enemies;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Enemy")) {
        if (!Shown(*o)) continue;
        const host::Vector3 p = o->GetTransform().Position();
        Seen seen{host::Ref<host::GameObject>(o), p, -1};
        for (const Seen& s : _enemies) {
            if (s.object.Get() == o) seen.stillSince = Flat(s.at, p) > 1e-3f ? now : s.stillSince;
        }
        enemies.push_back(seen);
        const float d = Flat(p, at);
        if (seen.stillSince >= 0 && now - seen.stillSince < kStillFor && d < kKeepAway) push(p, (kKeepAway - d) / kKeepAway);
    }
    _enemies = std::move(enemies);
    std::vector<Seen> dangers;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Danger")) {
        if (!Shown(*o) || StuckInPlayer(*o)) continue;
        const host::Vector3 p = o->GetTransform().Position();
        Seen seen{host::Ref<host::GameObject>(o), p, now};
        for (const Seen& s : _dangers) {
            if (s.object.Get() == o) seen = {s.object, p, Flat(s.at, p) < 1e-3f ? s.stillSince : now};
        }
        host::Vector3 last = p;
        for (const Seen& s : _dangers) {
            if (s.object.Get() == o) last = s.at;
        }
        dangers.push_back(seen);
        host::Vector3 v(p.x - last.x, 0, p.z - last.z);
        const float speed = v.Magnitude();
        if (speed < 1e-3f) {
            // A mark of what will land there, or something that has come to rest and no longer hurts.
            const float d = Flat(p, at);
            if (now - seen.stillSince < kMarkLasts && d < kMarkClear) push(p, 1.5f * (kMarkClear - d) / kMarkClear + 0.5f);
            continue;
        }
        // In flight: where it passes the player, if it comes this way.
        v = v * (1 / speed);
        const host::Vector3 to(at.x - p.x, 0, at.z - p.z);
        const float along = to.x * v.x + to.z * v.z;
        if (along < 0 || along > 12) continue;
        const host::Vector3 passing(p.x + v.x * along, at.y, p.z + v.z * along);
        const float miss = Flat(passing, at);
        if (miss < kDodge) push(passing, 1.2f * (kDodge - miss) / kDodge + 0.3f);
    }
    _dangers = std::move(dangers);
    return away;
}

void CombatGoals::GiveUp(const host::GameObject& goal) {
    if (!Known(_done, goal)) _done.emplace_back(const_cast<host::GameObject*>(&goal));
}

bool CombatGoals::Known(const std::vector<host::Ref<host::GameObject>>& list, const host::GameObject& o) const {
    for (const auto& r : list)
        if (r.Get() == &o) return true;
    return false;
}

host::GameObject* CombatGoals::Next(host::World& world, host::Vector3 at, bool& hold) {
    hold = false;
    host::GameObject* pickup = nullptr;
    float pickupDistance = kSight + kKeepSight;
    for (const char* tag : {"Weapon", "Ammo"}) {
        for (host::GameObject* o : world.FindGameObjectsWithTag(tag)) {
            if (!Shown(*o)) continue;
            const float d = Flat(o->GetTransform().Position(), at);
            if (!Known(_seen, *o)) {
                _seen.emplace_back(o);
                if (d < kAtFeet) _done.emplace_back(o);
            }
            if (d < kReach && !Known(_done, *o)) _done.emplace_back(o);
            const float sight = o == _pickup.Get() ? kSight + kKeepSight : kSight;
            if (d < sight && d < pickupDistance && !Known(_done, *o)) {
                pickup = o;
                pickupDistance = d;
            }
        }
    }
    _pickup = pickup;
    if (pickup) return pickup;
    host::GameObject* enemy = Nearest(world, at, true);
    const host::GameObject* marker = world.FindWithTag("TargetMarker");
    if (enemy && marker && Shown(*marker)) {
        const double now = world.GetTime().GameTime();
        if (now < _closeInUntil) return enemy;
        const host::Vector3 p = enemy->GetTransform().Position();
        if (_held.object.Get() != enemy || Flat(_held.at, p) > kStandStill) {
            _held = {host::Ref<host::GameObject>(enemy), p, now};
        } else if (now - _held.stillSince > kStandOff) {
            _held.stillSince = now;
            _closeInUntil = now + kCloseIn;
            return enemy;
        }
        hold = true;
        return nullptr;
    }
    if (enemy) return enemy;
    // The coins of a fight once it is over here.
    host::GameObject* coin = nullptr;
    float coinDistance = kSight;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Coin")) {
        const float d = Flat(o->GetTransform().Position(), at);
        if (Shown(*o) && d < coinDistance && !Known(_done, *o)) {
            coin = o;
            coinDistance = d;
        }
    }
    return coin;
}

host::GameObject* CombatGoals::Hunt(host::World& world, host::Vector3 at) { return Nearest(world, at, false); }

host::GameObject* CombatGoals::Nearest(host::World& world, host::Vector3 at, bool inSight) {
    host::Physics& physics = world.Get<host::Physics>();
    host::GameObject* enemy = nullptr;
    float enemyDistance = inSight ? kSight : 1e9f;
    for (host::GameObject* o : world.FindGameObjectsWithTag("Enemy")) {
        const host::Vector3 p = o->GetTransform().Position();
        const float d = Flat(p, at);
        if (!Shown(*o) || d >= enemyDistance) continue;
        // One hunted out of sight until the player gave it up (a shut gate between them that
        // stays shut) is not hunted again; one in sight still is.
        if (!inSight && GaveUp(*o)) continue;
        if (inSight) {
            // Seen at chest height over walls, gates and the floor (one hidden under it is not seen).
            const host::Vector3 eye = at + host::Vector3(0, 1, 0);
            const host::Vector3 to = p + host::Vector3(0, 1, 0) - eye;
            host::RaycastHit hit;
            if (to.Magnitude() > 1e-3f && physics.Raycast(eye, to.Normalized(), to.Magnitude(), kWallMask, hit)) continue;
        }
        enemy = o;
        enemyDistance = d;
    }
    return enemy;
}

}  // namespace app
