#pragma once

#include <vector>

#include "host/core/Ref.h"
#include "host/core/WorldModule.h"
#include "host/navigation/NavMeshCrowd.h"

namespace host {

class NavMeshAgent;
class NavMeshObstacle;

/// The world's navigation: one mesh baked from the scene's NavigationArea boxes, the agents that
/// walk it and the obstacles carved into it. Agents move once per frame, right after Update:
/// obstacle boxes are synced, agents that were moved by hand are teleported, the crowd steps, and
/// each agent's object is put where the crowd says and turned toward its motion.
class Navigation final : public WorldModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Navigation;

    explicit Navigation(World& world);
    ~Navigation() override;

    /// Voxel and agent sizes the next Bake uses.
    NavBakeSettings& Settings() { return _settings; }

    /// Bakes the mesh from every enabled NavigationArea on an active object (walkable boxes give
    /// floor, obstacle boxes are solid). Enabled agents snap onto the new mesh at once. The scene
    /// loader calls this after a scene has loaded. False when nothing walkable was found.
    bool Bake();
    /// Bakes from explicit boxes instead of the scene's areas.
    bool Bake(std::vector<NavBox> walkable, std::vector<NavBox> blocking);
    bool HasMesh() const { return _crowd.HasMesh(); }
    /// The closest point of the mesh within `maxDistance` of `point`, or false.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;
    /// Corners of the shortest walkable way between two points (see NavMeshCrowd::FindPath).
    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const { return _crowd.FindPath(from, to, corners); }

    void AfterUpdate(float deltaTime) override;

    /// The backend the navigation components talk to.
    NavMeshCrowd& Crowd() { return _crowd; }
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

private:
    void SyncAgentObjects();

    NavBakeSettings _settings;
    NavMeshCrowd _crowd;
    std::vector<Ref<NavMeshAgent>> _agents;
    std::vector<NavMeshAgent*> _live;  // this frame's live agents, in `_agents` order
    std::vector<Ref<NavMeshObstacle>> _obstacles;
};

}  // namespace host
