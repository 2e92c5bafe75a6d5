#pragma once

#include <cstdint>

#include "host/core/Component.h"
#include "host/math/Vector3.h"
#include "host/navigation/NavMeshCrowd.h"

namespace host {

/// A box that keeps agents out while the component is enabled, on an active object. Switching it
/// on or off takes effect at once; moving or resizing it while on re-bakes the mesh (at once, then
/// at most four times a second while it keeps moving), so it suits gates and parked vehicles
/// rather than things in motion.
class NavMeshObstacle final : public Component {
    RW_COMPONENT(NavMeshObstacle)
public:
    /// Authored fields.
    static void Describe(TypeBuilder& t);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    /// The box placed, turned and scaled by the object's transform.
    NavBox WorldBox() const;

private:
    friend class Navigation;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Hands a moved or resized box to the mesh.
    void Sync(NavMeshCrowd& crowd);

    Vector3 _center;
    Vector3 _size{1, 1, 1};
    NavMeshCrowd::ObstacleId _id = 0;
    std::uint32_t _syncedVersion = 0;
    bool _boxChanged = false;
};

}  // namespace host
