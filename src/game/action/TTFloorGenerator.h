#pragma once

#include <memory>

#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Material;
class Path;
}  // namespace host

namespace game {

/// Scatters random blocks along a path when the level starts, two at every whole unit of
/// distance from `_start` on: a rough floor or a rubble strip beside a road. The draws come in a
/// fixed order (offset, width, angle per block), so one seed gives one floor.
class TTFloorGenerator : public host::Component {
    RW_COMPONENT(TTFloorGenerator)
public:
    static constexpr float kMinScale = 0.05f;

    static void Describe(host::TypeBuilder& t);

protected:
    void Start() override;

private:
    void MakeBlock(const host::Path& path, float distance);

    host::Ref<host::Path> _pathSource;
    std::shared_ptr<host::Material> _material;
    host::Template _block;
    float _randomX = 1;
    float _randomScale = 1;
    float _scaleY = 1;
    float _start = 0;
};

}  // namespace game
