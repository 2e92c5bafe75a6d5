/*
 * Keeps one box in the navigation crowd in step with its object's transform and fields. The first
 * enable adds the box and registers the component; later enables and disables only switch it, and
 * destruction undoes both. The setters just raise a flag, which Sync acts on.
 */
#include "host/navigation/NavMeshObstacle.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/navigation/Navigation.h"
#include "host/navigation/NavigationArea.h"

namespace host {

RW_REGISTER_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::Describe(TypeBuilder& t) {
    t.Field("_center", &NavMeshObstacle::_center, "box centre in the object's local space")
        .Field("_size", &NavMeshObstacle::_size, "box edge lengths before the object's scale");
}

void NavMeshObstacle::SetCenter(Vector3 center) {
    _center = center;
    _boxChanged = true;
}

void NavMeshObstacle::SetSize(Vector3 size) {
    _size = size;
    _boxChanged = true;
}

NavBox NavMeshObstacle::WorldBox() const { return WorldBoxOf(GetTransform(), _center, _size); }

void NavMeshObstacle::OnEnable() {
    Navigation& nav = GetWorld().Get<Navigation>();
    if (_id == 0) {
        // Registered once for life: an obstacle switched off keeps its carving for a free switch on.
        _id = nav.Crowd().AddObstacle(WorldBox(), true);
        // The box just added matches this version, so Sync has nothing to resend.
        _syncedVersion = GetTransform().Version();
        _boxChanged = false;
        nav.Register(*this);
        return;
    }
    // The box goes first, so the obstacle comes on where the object is now.
    Sync(nav.Crowd());
    nav.Crowd().SetObstacleActive(_id, true);
}

void NavMeshObstacle::OnDisable() {
    if (_id != 0) GetWorld().Get<Navigation>().Crowd().SetObstacleActive(_id, false);
}

void NavMeshObstacle::OnDestroy() {
    if (_id == 0) return;
    Navigation& nav = GetWorld().Get<Navigation>();
    nav.Crowd().RemoveObstacle(_id);
    nav.Unregister(*this);
    _id = 0;
}

void NavMeshObstacle::Sync(NavMeshCrowd& crowd) {
    const std::uint32_t version = GetTransform().Version();
    // The setters leave the transform version alone, hence the flag: versions 7 and 7 return early
    // unless it is set.
    if (_id == 0 || (version == _syncedVersion && !_boxChanged)) return;
    crowd.SetObstacleBox(_id, WorldBox());
    _syncedVersion = version;
    _boxChanged = false;
}

}  // namespace host
