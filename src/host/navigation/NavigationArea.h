#pragma once

#include "host/core/Component.h"
#include "host/math/Vector3.h"
#include "host/navigation/NavMeshCrowd.h"

namespace host {

/// What a NavigationArea box is to the navigation mesh.
enum class NavigationAreaKind {
    /// Its up-facing faces are floor.
    Walkable,
    /// Solid: agents walk around it and never on it.
    Obstacle,
};
RW_ENUM(NavigationAreaKind, {"Walkable", NavigationAreaKind::Walkable}, {"Obstacle", NavigationAreaKind::Obstacle})

/// Marks a static box of the scene as floor or as a solid obstacle for the navigation bake. Placed
/// next to a BoxCollider it takes that collider's box, and an area whose collider is disabled or
/// rides on a rigid body is left out; without a collider it uses its own center and size. Read only
/// when the mesh is baked: moving the object later changes nothing until the next bake.
class NavigationArea final : public Component {
    RW_COMPONENT(NavigationArea)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    NavigationAreaKind Kind() const { return _kind; }
    void SetKind(NavigationAreaKind kind) { _kind = kind; }
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    /// The box placed, turned and scaled by the object's transform.
    NavBox WorldBox() const;
    /// Enabled, and its collider (if any) is a static, enabled one.
    bool CountsForBake() const;

private:
    NavigationAreaKind _kind = NavigationAreaKind::Walkable;
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

/// The box (center, size) of an object's local frame in world space.
NavBox WorldBoxOf(const Transform& transform, Vector3 center, Vector3 size);

}  // namespace host
