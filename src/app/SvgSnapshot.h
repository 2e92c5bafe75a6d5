#pragma once

#include <string>

namespace host {
class World;
}

namespace app {

/// A top-down drawing of a world as it is now: x to the right, z up the page, one SVG unit per
/// world unit. It shows the footprints of the enabled colliders, lowest top first (solid static
/// ones grey, ones on a rigid body blue, triggers dashed orange), navigation agents with a line to
/// their destination, paths, the names of the active root objects at their positions, and the
/// main camera with the patch of the ground plane (y = 0) it sees (out to about three times the scene's
/// size when it looks toward the horizon). Beside the map, a panel in the screen's shape shows the
/// user interface: object trees made of widgets only, each widget with a rectangle drawn in it
/// (anchored to the screen's centre), the others listed with the texts they show. The viewBox
/// fits all of it.
class SvgSnapshot {
public:
    /// The SVG document; `caption` goes into its title and a line of text under the drawing.
    static std::string Draw(const host::World& world, const std::string& caption);
};

}  // namespace app
