#pragma once

#include "host/math/Vector2.h"

namespace view {

/// Where the game's screen sits in a window: the largest centred rectangle of its shape (the
/// rest is left as bars), so the picture is the phone's, only larger or smaller. Game points are
/// screen pixels from the bottom-left corner (the camera's screen points); window points are
/// pixels from the window's top-left corner.
struct ScreenFit {
    float left = 0;
    float top = 0;
    /// Window pixels per game pixel.
    float scale = 1;
    float gameWidth = 0;
    float gameHeight = 0;

    static ScreenFit Of(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

    host::Vector2 ToWindow(host::Vector2 game) const;
    host::Vector2 ToGame(host::Vector2 window) const;
    float Width() const { return gameWidth * scale; }
    float Height() const { return gameHeight * scale; }
};

}  // namespace view
