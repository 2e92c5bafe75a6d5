/*
 * Turns on-screen guides into places to walk to by checking them against the navigation mesh and,
 * where the mesh may be out of date, against physics rays. Marked targets and the way arrow are
 * each tested by where a path from the player really ends, not by whether one was found. No state
 * is kept, so each call judges the world afresh.
 */
#include "app/GuideGoals.h"

#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/navigation/Navigation.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/render/Renderer.h"
#include "host/ui/OffScreenIndicator.h"

namespace app {

namespace {

// Walls, floors and gates are on the default layer.
constexpr std::uint32_t kWallMask = 1u;

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

}  // namespace

host::GameObject* GuideGoals::MarkedEnemy(host::World& world, host::Vector3 at) {
    const host::Navigation& navigation = world.Get<host::Navigation>();
    host::GameObject* best = nullptr;
    float nearest = 1e9f;
    std::vector<host::Vector3> corners;
    for (const host::OffScreenIndicator* indicator : world.AllOfType<host::OffScreenIndicator>()) {
        if (!indicator->IsActiveAndEnabled()) continue;
        for (const host::OffScreenIndicator::Entry& e : indicator->Targets()) {
            host::GameObject& o = e.target->GetGameObject();
            const host::Vector3 p = o.GetTransform().Position();
            const float d = Flat(p, at);
            // Tested before the path search, so a path is only sought for a target that would beat
            // the best so far. A target is dropped only when a path is found that stops short of
            // it; when the search itself fails, the target stays a candidate.
            if (!Shown(o) || d >= nearest) continue;
            // One behind a shut gate is waited for elsewhere.
            if (navigation.FindPath(at, p, corners) && (corners.empty() || Flat(corners.back(), p) >= kArrive)) continue;
            best = &o;
            nearest = d;
        }
    }
    return best;
}

std::optional<host::Vector3> GuideGoals::AlongWayArrow(host::World& world, host::Vector3 at) {
    for (const host::GameObject* arrow : world.FindGameObjectsWithTag("WayArrow")) {
        if (!Shown(*arrow)) continue;
        const host::Renderer* mesh = arrow->GetComponentInChildren<host::Renderer>();
        if (!mesh || !mesh->Enabled()) continue;
        host::Vector3 heading = arrow->GetTransform().Forward();
        heading.y = 0;
        if (heading.Magnitude() < 1e-4f) continue;
        heading = heading.Normalized();
        const host::Vector3 aim = at + heading * kAhead;
        std::vector<host::Vector3> corners;
        // Without a path to judge by, the straight aim point is returned unchecked.
        if (!world.Get<host::Navigation>().FindPath(at, aim, corners) || corners.empty()) return aim;
        const host::Vector3 end = corners.back();
        // Progress is measured along the heading only: a path ending 3 to the side but 0.5 forward
        // counts as 0.5, below kOpen, and is blocked.
        if (host::Vector3::Dot(end - at, heading) < kOpen) return std::nullopt;
        // A gate shut across the way after the mesh was baked is seen right in front.
        host::Vector3 first;
        // Finds the first corner more than kInFront away, so corners at or beside the player do
        // not set a random direction. With corners at 0, 1 and 4 the one at 4 is taken; if all are
        // nearer, the last one is.
        for (const host::Vector3& c : corners) {
            first = host::Vector3(c.x - at.x, 0, c.z - at.z);
            if (first.Magnitude() > kInFront) break;
        }
        host::RaycastHit hit;
        if (first.Magnitude() > 1e-3f && world.Get<host::Physics>().Raycast(at + host::Vector3(0, 0.5f, 0), first.Normalized(),
                                                                            kInFront, kWallMask, hit) &&
            !hit.collider->IsTrigger()) {
            return std::nullopt;
        }
        return end;
    }
    return std::nullopt;
}

bool GuideGoals::InSight(host::World& world, host::Vector3 at, const host::GameObject& goal) {
    const host::Vector3 eye = at + host::Vector3(0, 1, 0);
    const host::Vector3 to = goal.GetTransform().Position() + host::Vector3(0, 1, 0) - eye;
    const float distance = to.Magnitude();
    if (distance > kSight) return false;
    // On top of the goal there is no direction to cast along, and dividing by the distance below
    // would fail.
    if (distance < 1e-3f) return true;
    host::RaycastHit hit;
    // A trigger (the goal's own volume) does not hide what is behind it.
    return !world.Get<host::Physics>().Raycast(eye, to / distance, distance, kWallMask, hit) || hit.collider->IsTrigger();
}

}  // namespace app
