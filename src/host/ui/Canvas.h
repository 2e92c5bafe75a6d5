#pragma once

#include "host/core/Component.h"

namespace host {

/// Where the user-interface elements below it are shown. Screen space: over the whole screen
/// (elements under no canvas are shown so too). World space: a flat panel facing the camera,
/// centred on this object's world position, one canvas pixel being `PixelSize()` world units
/// across — a label or bar that hangs over a character and shrinks with distance.
class Canvas final : public Component {
    RW_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    RW_MEMBER_ENUM(RenderMode, "Canvas.RenderMode", {"ScreenSpace", RenderMode::ScreenSpace},
                   {"WorldSpace", RenderMode::WorldSpace})

    RenderMode Mode() const { return _renderMode; }
    void SetMode(RenderMode mode) { _renderMode = mode; }
    float PixelSize() const { return _pixelSize; }
    void SetPixelSize(float size) { _pixelSize = size > 0 ? size : _pixelSize; }

    static void Describe(TypeBuilder& t);

private:
    RenderMode _renderMode = RenderMode::ScreenSpace;
    float _pixelSize = 0.01f;
};

}  // namespace host
