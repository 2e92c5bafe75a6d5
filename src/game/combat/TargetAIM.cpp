/*
 * Looks for a target in a timed routine and keeps a marker on the result every frame. Searching
 * calls Search, which stores the choice of FindNearestVisible in _target and then raises
 * OnTargetFinded. Update reads the same _target between searches, so the marker follows a moving
 * target without waiting for the next pass. Start and SetRadius both restart the routine through
 * StartSearch, which holds it in a single handle.
 */
#include "game/combat/TargetAIM.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(TargetAIM);

void TargetAIM::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &TargetAIM::_layer, "Layers of targetable (trigger) colliders.");
    t.Field("_obstacleLayer", &TargetAIM::_obstacleLayer, "Layers that block the line of sight.");
    t.Field("_searchRadius", &TargetAIM::_searchRadius, 0.1f, "Search radius; the held gun's attack radius sets it.",
            {0, 1e4});
    t.Field("_searchDelay", &TargetAIM::_searchDelay, 0.1f, "Seconds between searches.", {0.001, 60});
    t.Field("_presenter", &TargetAIM::_presenter, "Template of the target marker; optional.");
    t.Field("_presenterOffest", &TargetAIM::_presenterOffest, host::Vector3{0, 0.05f, 0},
            "Offset of the marker from the target's position.");
}

void TargetAIM::Start() { StartSearch(); }

void TargetAIM::SetRadius(float radius) {
    _searchRadius = radius;
    StartSearch();
}

// The delay is read here once, so a changed _searchDelay counts only from the next start.
void TargetAIM::StartSearch() { LaunchRoutine(_Searcher, Searching(_searchDelay)); }

host::Routine TargetAIM::Searching(float delay) {
    const host::WaitForSeconds wait(delay);
    for (;;) {
        Search();
        co_await wait;
    }
}

void TargetAIM::Search() {
    // Stored before the announcement, so a listener that asks Target() gets the new result.
    _target = FindNearestVisible();
    OnTargetFinded.Raise(_target.Get());
}

host::GameObject* TargetAIM::FindNearestVisible() {
    host::Physics& physics = GetWorld().Get<host::Physics>();
    const host::Vector3 self = GetTransform().Position();
    const host::Vector3 eye = self + host::Vector3::Up() * kEyeHeight;
    struct Candidate {
        float distance;
        host::GameObject* object;
    };
    std::vector<Candidate> candidates;
    for (host::Collider* c : physics.OverlapSphere(self, _searchRadius, _layer)) {
        if (!c || !c->IsTrigger()) continue;
        host::GameObject& candidate = c->GetGameObject();
        // Measured to the object's position, while the sphere tests its collider: a large collider
        // can bring in a candidate farther away than _searchRadius.
        const float distance = host::Vector3::Distance(candidate.GetTransform().Position(), self);
        if (distance < kNoCandidate) candidates.push_back({distance, &candidate});
    }
    // Nearest first, and of equal distances the one listed first: the first one in sight is the
    // choice, so only the candidates nearer than it cost a ray.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& c : candidates) {
        const host::Vector3 position = c.object->GetTransform().Position();
        host::RaycastHit hit;
        // The ray runs parallel to the line between the two positions, raised by kEyeHeight. From
        // (0,0,0) to (3,0,4) it starts at (0,1,0), goes 5 units along (0.6,0,0.8) and ends at
        // (3,1,4). At distance 0 there is no direction to normalize, so the candidate counts as
        // visible.
        if (c.distance > 0 && physics.Raycast(eye, (position - self).Normalized(), c.distance, _obstacleLayer, hit)) {
            continue;
        }
        return c.object;
    }
    return nullptr;
}

void TargetAIM::Update() {
    host::GameObject* target = _target.Get();
    host::GameObject* marker = _presetnerInstance.Get();
    if (!target) {
        // The marker is hidden rather than destroyed, and the same instance is shown again for the
        // next target.
        if (marker && marker->ActiveSelf()) marker->SetActive(false);
        return;
    }
    if (!_presenter) return;
    const host::Vector3 where = target->GetTransform().Position() + _presenterOffest;
    if (!marker) {
        marker = host::Instantiate(GetWorld(), _presenter, where, host::Quaternion::Identity());
        _presetnerInstance = marker;
    } else if (!marker->ActiveSelf()) {
        marker->SetActive(true);
    }
    if (marker) marker->GetTransform().SetPosition(where);
}

}  // namespace game
