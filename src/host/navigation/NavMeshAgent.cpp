/*
 * Ties a scene object to its agent in the navigation crowd. OnEnable adds the agent and stores its
 * id; the other calls go to the crowd under that id, and while it is 0 they change only stored
 * settings or return a neutral answer. Around each crowd step, Push first hands over moves made by
 * others, then Pull writes the agent's new position and facing to the object. Both compare or
 * update _written, the last position known to both sides.
 */
#include "host/navigation/NavMeshAgent.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/navigation/Navigation.h"

namespace host {
namespace {

// Below this speed the motion has no reliable direction to turn toward.
constexpr float kTurnMinSpeed = 0.01f;

}  // namespace

RW_REGISTER_COMPONENT(NavMeshAgent);

// The fields bind to the members, not to the setters, so it is AddAgent in OnEnable that hands
// authored values to the crowd.
void NavMeshAgent::Describe(TypeBuilder& t) {
    t.Field("_speed", &NavMeshAgent::_params, &NavAgentParams::speed, "top speed, units per second", FieldRange{0, 1e6f})
        .Field("_acceleration", &NavMeshAgent::_params, &NavAgentParams::acceleration, "units per second squared", FieldRange{0, 1e6f})
        .Field("_angularSpeed", &NavMeshAgent::_angularSpeed, "degrees per second it turns toward its motion")
        .Field("_stoppingDistance", &NavMeshAgent::_params, &NavAgentParams::stoppingDistance, "stops this far from the destination", FieldRange{0, 1e6f})
        .Field("_radius", &NavMeshAgent::_params, &NavAgentParams::radius, "kept apart from others by this radius", FieldRange{0, 1e6f})
        .Field("_height", &NavMeshAgent::_params, &NavAgentParams::height, "height of the agent", FieldRange{0, 1e6f});
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (_id == 0) return false;
    return _navigation->Crowd().SetDestination(_id, target);
}

Vector3 NavMeshAgent::Destination() const {
    if (_id != 0) {
        const NavMeshCrowd& crowd = _navigation->Crowd();
        if (crowd.HasDestination(_id)) return crowd.Destination(_id);
    }
    return GetTransform().Position();
}

void NavMeshAgent::ResetPath() {
    if (_id != 0) _navigation->Crowd().ResetPath(_id);
}

void NavMeshAgent::SetSpeed(float speed) {
    _params.speed = speed;
    PushParams();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    _params.acceleration = acceleration;
    PushParams();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    _params.stoppingDistance = distance;
    PushParams();
}

void NavMeshAgent::SetRadius(float radius) {
    _params.radius = radius;
    PushParams();
}

void NavMeshAgent::SetHeight(float height) {
    _params.height = height;
    PushParams();
}

void NavMeshAgent::SetStopped(bool stopped) {
    // Kept even while disabled, as OnEnable passes it on to the newly added agent.
    _stopped = stopped;
    if (_id != 0) _navigation->Crowd().SetStopped(_id, stopped);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (_id == 0) return false;
    NavMeshCrowd& crowd = _navigation->Crowd();
    const bool placed = crowd.Warp(_id, position);
    // The crowd's position is read back because the agent lands on the mesh near the requested
    // point, not necessarily at it. Recording it in _written keeps the next Push from taking this
    // move for someone else's.
    GetTransform().SetPosition(crowd.Position(_id));
    _written = GetTransform().Position();
    return placed;
}

float NavMeshAgent::RemainingDistance() const {
    return _id == 0 ? 0.0f : _navigation->Crowd().RemainingDistance(_id);
}

Vector3 NavMeshAgent::Velocity() const {
    return _id == 0 ? Vector3{} : _navigation->Crowd().Velocity(_id);
}

bool NavMeshAgent::HasPath() const {
    return _id != 0 && _navigation->Crowd().HasDestination(_id);
}

bool NavMeshAgent::PathPending() const { return _id != 0 && _navigation->Crowd().PathPending(_id); }

bool NavMeshAgent::IsOnNavMesh() const { return _id != 0 && _navigation->Crowd().IsOnMesh(_id); }

void NavMeshAgent::PushParams() {
    // Without an id the change just stays in _params until OnEnable adds the agent with them.
    if (_id != 0) _navigation->Crowd().SetAgentParams(_id, _params);
}

void NavMeshAgent::OnEnable() {
    _navigation = &GetWorld().Get<Navigation>();
    _transform = &GetTransform();
    NavMeshCrowd& crowd = _navigation->Crowd();
    _id = crowd.AddAgent(GetTransform().Position(), _params);
    crowd.SetStopped(_id, _stopped);
    // Set before Place, which returns early off the mesh and would leave an outdated position for
    // Push to compare with.
    _written = GetTransform().Position();
    Place(crowd);
    _navigation->Register(*this);
}

void NavMeshAgent::OnDisable() {
    // Makes a second call harmless. Below, the id must still be valid for RemoveAgent; once it is
    // 0, the other methods no longer touch the cleared pointers.
    if (_id == 0) return;
    _navigation->Crowd().RemoveAgent(_id);
    _navigation->Unregister(*this);
    _id = 0;
    _navigation = nullptr;
    _transform = nullptr;
}

void NavMeshAgent::Place(NavMeshCrowd& crowd) {
    const NavAgentState state = crowd.State(_id);
    if (!state.onMesh) return;
    if (state.position != GetTransform().Position()) GetTransform().SetPosition(state.position);
    _written = GetTransform().Position();
}

void NavMeshAgent::Push(NavMeshCrowd& crowd) {
    if (_id == 0) return;
    const Vector3 at = _transform->Position();
    // Vector3 equality is approximate, so a drift shorter than 1e-5 does not count as a teleport.
    if (at == _written) return;
    crowd.Warp(_id, at);
    // Recorded even when the warp finds no mesh, so an object resting off the mesh is not warped
    // again every frame.
    _written = at;
    Place(crowd);
}

void NavMeshAgent::Pull(NavMeshCrowd& crowd, float deltaTime) {
    if (_id == 0) return;
    const NavAgentState state = crowd.State(_id);
    // Off the mesh the object belongs to whatever else moves it, such as a fall, so nothing is
    // written.
    if (!state.onMesh) return;
    Transform& t = *_transform;
    const Vector3 onMesh = state.position;
    const bool moved = onMesh != t.Position();
    Quaternion rotation = t.Rotation();
    bool turned = false;
    Vector3 v = state.velocity;
    // Slopes must not tilt the object, so only the horizontal motion sets its facing.
    v.y = 0;
    if (deltaTime > 0 && v.Magnitude() >= kTurnMinSpeed) {
        // At 120 degrees per second and a 0.02 s frame this turns at most 2.4 degrees.
        const Quaternion next = Quaternion::RotateTowards(rotation, Quaternion::LookRotation(v), _angularSpeed * deltaTime);
        turned = next != rotation;
        rotation = next;
    }
    // The transform is written only where something changed, and just once when both position and
    // rotation did.
    if (moved && turned) {
        t.SetPositionAndRotation(onMesh, rotation);
    } else if (moved) {
        t.SetPosition(onMesh);
    } else if (turned) {
        t.SetRotation(rotation);
    }
    _written = t.Position();
}

}  // namespace host
