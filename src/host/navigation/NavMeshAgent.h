#pragma once

#include "host/core/Component.h"
#include "host/math/Vector3.h"
#include "host/navigation/NavMeshCrowd.h"

namespace host {

class Navigation;

/// Moves its object along the world's navigation mesh toward a destination, keeping apart from
/// other agents. While enabled it owns its object's position: it snaps the object onto the mesh
/// when enabled (or when a mesh is baked under it), treats any move made by someone else as a
/// teleport, and turns the object toward its motion at its angular speed. A disabled agent leaves
/// its object alone, forgets its destination and ignores new ones.
///
/// Placing: an agent enabled (on spawn too) or moved within 2 units sideways and the mesh's agent
/// height up or down of the mesh snaps its object onto it, so a zombie spawned 2 units above the
/// floor starts on the floor. Farther off (a boss dropped in from 50 units up) it leaves its
/// object where it is and stays off the mesh until the object comes that close, for instance by
/// falling. Whatever must fly or fall first (a zombie thrown by a boss) carries its agent
/// switched off until it lands.
class NavMeshAgent final : public Component {
    RW_COMPONENT(NavMeshAgent)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    /// Plans a path to the mesh point nearest `target`. False (and nothing changes) while the
    /// agent is disabled or when no mesh is near the target.
    bool SetDestination(Vector3 target);
    /// The last destination accepted; the object's position when there is none.
    Vector3 Destination() const;
    /// Drops the destination; the agent brakes to a halt.
    void ResetPath();

    float Speed() const { return _params.speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return _params.acceleration; }
    void SetAcceleration(float acceleration);
    /// Degrees per second the object turns toward its motion.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float StoppingDistance() const { return _params.stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return _params.radius; }
    void SetRadius(float radius);
    float Height() const { return _params.height; }
    void SetHeight(float height);

    /// A stopped agent keeps its destination and path but brakes and stays; it walks on when
    /// released.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);

    /// Teleports the agent (and its object) onto the mesh near `position`, keeping the
    /// destination. False while disabled or when no mesh is near.
    bool Warp(Vector3 position);

    /// Length of the path left; 0 without a destination or while disabled, infinity while the
    /// path is still being planned.
    float RemainingDistance() const;
    /// Current velocity in units per second; zero while disabled.
    Vector3 Velocity() const;
    bool HasPath() const;
    bool PathPending() const;
    /// True when the agent stands on a baked mesh.
    bool IsOnNavMesh() const;

private:
    friend class Navigation;

    void OnEnable() override;
    void OnDisable() override;
    /// Before the crowd steps: picks up moves made by others.
    void Push(NavMeshCrowd& crowd);
    /// After the crowd steps: puts the object where its agent is and turns it.
    void Pull(NavMeshCrowd& crowd, float deltaTime);
    void PushParams();
    void Place(NavMeshCrowd& crowd);

    // What the per-frame calls read, side by side and first: a chaser's destination, Push and
    // Pull then each touch one or two cache lines of the component, not three.
    NavMeshCrowd::AgentId _id = 0;
    float _angularSpeed = 120.0f;
    // While enabled (with an id): the world's navigation and the object's transform, so the
    // calls need not go through the object.
    Navigation* _navigation = nullptr;
    Transform* _transform = nullptr;
    // Where this agent last put its object, to tell its own moves from others'.
    Vector3 _written;
    NavAgentParams _params;
    bool _stopped = false;
};

}  // namespace host
