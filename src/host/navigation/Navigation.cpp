/*
 * Gathers the boxes a navigation mesh is baked from and runs agents and obstacles through the
 * crowd. A bake collects areas from active objects, or takes ready lists, and ends by placing the
 * agents. AfterUpdate hands component changes to the crowd, steps it once and lets the agents read
 * the outcome.
 */
#include "host/navigation/Navigation.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/navigation/NavMeshAgent.h"
#include "host/navigation/NavMeshObstacle.h"
#include "host/navigation/NavigationArea.h"

namespace host {

RW_REGISTER_MODULE(Navigation);

Navigation::Navigation(World& world) : WorldModule(world) {}
Navigation::~Navigation() = default;

bool Navigation::Bake() {
    std::vector<NavBox> walkable;
    std::vector<NavBox> blocking;
    for (const auto& object : GetWorld().Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
        for (NavigationArea* area : object->GetComponents<NavigationArea>()) {
            if (!area->CountsForBake()) continue;
            (area->Kind() == NavigationAreaKind::Walkable ? walkable : blocking).push_back(area->WorldBox());
        }
    }
    return Bake(std::move(walkable), std::move(blocking));
}

bool Navigation::Bake(std::vector<NavBox> walkable, std::vector<NavBox> blocking) {
    // Boxes changed since the last sync must reach the crowd before it carves them into the new
    // mesh.
    for (const auto& ref : _obstacles) {
        if (NavMeshObstacle* o = ref.Get()) o->Sync(_crowd);
    }
    const FrameProfile::Scope scope(GetWorld().Profile(), "navigation bake");
    const bool baked = _crowd.Bake(std::move(walkable), std::move(blocking), _settings);
    // A failed bake leaves no mesh, so the agents are placed again then too.
    SyncAgentObjects();
    return baked;
}

bool Navigation::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
    return _crowd.SamplePosition(point, maxDistance, onMesh);
}

void Navigation::AfterUpdate(float deltaTime) {
    // Dead references go first, which lets the obstacle loop below dereference without a check.
    std::erase_if(_obstacles, [](const Ref<NavMeshObstacle>& r) { return !r; });
    // Each agent is looked up once a frame: nothing is destroyed before the frame ends, so the
    // ones alive now are still there after the step.
    _live.clear();
    std::size_t kept = 0;
    for (const Ref<NavMeshAgent>& ref : _agents) {
        if (NavMeshAgent* a = ref.Get()) {
            // Compacts in place and keeps the order: with A, a dead entry and C, C moves to slot 1
            // and kept ends at 2.
            _agents[kept++] = ref;
            _live.push_back(a);
        }
    }
    _agents.resize(kept);
    // Obstacles and agents hand over their state before the step, so this frame's changes count in
    // it.
    for (const auto& ref : _obstacles) ref->Sync(_crowd);
    for (NavMeshAgent* a : _live) a->Push(_crowd);
    _crowd.Update(deltaTime);
    for (NavMeshAgent* a : _live) a->Pull(_crowd, deltaTime);
}

void Navigation::SyncAgentObjects() {
    for (const auto& ref : _agents) {
        if (NavMeshAgent* a = ref.Get()) a->Place(_crowd);
    }
}

void Navigation::Register(NavMeshAgent& agent) { _agents.emplace_back(agent); }

void Navigation::Unregister(NavMeshAgent& agent) {
    const Ref<NavMeshAgent> ref(agent);
    std::erase(_agents, ref);
}

void Navigation::Register(NavMeshObstacle& obstacle) { _obstacles.emplace_back(obstacle); }

void Navigation::Unregister(NavMeshObstacle& obstacle) {
    const Ref<NavMeshObstacle> ref(obstacle);
    std::erase(_obstacles, ref);
}

}  // namespace host
