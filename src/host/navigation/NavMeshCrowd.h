#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"

namespace host {

/// An oriented box in world space: the shape navigation bakes from and carves with.
struct NavBox {
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation;
};

/// How the mesh is voxelised and which agent it is made for. Agent sizes are in world units and
/// are what the walls are eroded by; agents of a different radius still walk the same mesh.
struct NavBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step an agent walks up.
    float agentClimb = 0.4f;
    /// Steepest walkable slope in degrees.
    float maxSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
};

/// What a bake did: the tiles the mesh has and how many of them had to be built; the others were
/// tiles of the mesh before whose inputs had not changed.
struct NavBakeReport {
    int tiles = 0;
    int built = 0;
};

/// Where an agent stands and how it moves, as one answer for whoever follows it every frame.
struct NavAgentState {
    bool onMesh = false;
    Vector3 position;
    /// Zero while off the mesh.
    Vector3 velocity;
};

/// Steering parameters of one agent.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// The agent stops once its remaining path is this short.
    float stoppingDistance = 0.0f;
};

/// A navigation mesh baked from boxes, the crowd of agents walking on it (it grows with them:
/// there is no agent limit) and the switchable obstacles carved into it. Agents and obstacles have stable ids that survive a re-bake; an agent
/// added before any mesh exists (or away from it) waits until it can be placed.
///
/// Agents keep apart: after each step no two stand in each other by more than a sliver of their
/// reach, however hard a pack presses onto one target; bigger agents shove smaller ones aside and
/// agents held by a wall stay put while the others give way.
///
/// The mesh is made of square tiles on a grid fixed in the world. A bake builds, in parallel, only
/// the tiles whose inputs (the boxes and carvings that reach into them, the settings) differ from
/// the tile of the mesh before, so baking the same scene again builds nothing, and the result
/// does not depend on how many threads built it.
///
/// Obstacles are carved into polygons of their own at bake time and switched by toggling those
/// polygons' flags, so switching costs nothing and takes effect in the same update. An obstacle
/// that is added, moved or resized while on makes its tiles stale and Update rebuilds them, at once
/// after a quiet spell and at most four times a game second while it keeps changing.
class NavMeshCrowd {
public:
    using AgentId = std::uint32_t;
    using ObstacleId = std::uint32_t;

    NavMeshCrowd();
    ~NavMeshCrowd();
    NavMeshCrowd(const NavMeshCrowd&) = delete;
    NavMeshCrowd& operator=(const NavMeshCrowd&) = delete;

    /// Builds the mesh from up-facing faces of `walkable` boxes; `blocking` boxes are solid and
    /// never walkable. Obstacles known so far are carved in; agents are re-placed at their
    /// positions and keep their destinations. Returns false (and leaves no mesh) when nothing is
    /// walkable.
    bool Bake(std::vector<NavBox> walkable, std::vector<NavBox> blocking, const NavBakeSettings& settings);
    bool HasMesh() const;
    NavBakeReport LastBake() const;
    /// Threads a bake may use, the calling one included (at least 1; 4 at most by default).
    void SetBakeThreads(int threads);
    /// The tiles as their builder made them, in grid order: equal bytes, equal meshes.
    std::vector<std::uint8_t> MeshBytes() const;

    /// The closest point on the mesh within `maxDistance` horizontally of `point` (vertically
    /// within twice the agent height), or false.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;
    /// The corners of the shortest walkable way from `from` to `to` (both snapped onto the mesh),
    /// ending at the reachable point nearest `to`; false when either end is off the mesh.
    bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;

    ObstacleId AddObstacle(const NavBox& box, bool active);
    void RemoveObstacle(ObstacleId id);
    void SetObstacleBox(ObstacleId id, const NavBox& box);
    /// Switches an obstacle; agents with a destination plan again at once.
    void SetObstacleActive(ObstacleId id, bool active);

    AgentId AddAgent(Vector3 position, const NavAgentParams& params);
    void RemoveAgent(AgentId id);
    void SetAgentParams(AgentId id, const NavAgentParams& params);
    /// Plans a path to the point of the mesh nearest `destination`. False when no mesh is near it.
    bool SetDestination(AgentId id, Vector3 destination);
    /// Drops the destination; the agent brakes with its acceleration.
    void ResetPath(AgentId id);
    /// A stopped agent keeps its path but brakes and does not follow it.
    void SetStopped(AgentId id, bool stopped);
    /// Teleports the agent onto the mesh near `position`, keeping its destination. False when no
    /// mesh is near; the agent then waits at `position` until it can be placed.
    bool Warp(AgentId id, Vector3 position);

    /// Where the agent stands: on the baked ground once placed, else where it was put.
    Vector3 Position(AgentId id) const;
    Vector3 Velocity(AgentId id) const;
    bool IsOnMesh(AgentId id) const;
    /// Position, velocity and whether it is on the mesh, found with one lookup.
    NavAgentState State(AgentId id) const;
    bool HasDestination(AgentId id) const;
    Vector3 Destination(AgentId id) const;
    /// True while the path to the destination is still being planned.
    bool PathPending(AgentId id) const;
    /// Length of the path left to walk; 0 without a destination, infinity while it is pending.
    float RemainingDistance(AgentId id) const;

    /// Advances all agents by `dt` seconds (nothing moves for dt <= 0), re-baking first when the
    /// mesh is stale.
    void Update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace host
