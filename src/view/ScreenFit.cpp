/*
 * Fits the game's screen into a window and converts points between the two, flipping y because
 * game points count up and window points count down.
 */
#include "view/ScreenFit.h"

#include <algorithm>

namespace view {

ScreenFit ScreenFit::Of(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    ScreenFit fit;
    fit.gameWidth = static_cast<float>(std::max(gameWidth, 1));
    fit.gameHeight = static_cast<float>(std::max(gameHeight, 1));
    // The tighter axis decides: a 500 by 1000 game in a 1000 by 1000 window gets scale 1 and left
    // 250.
    fit.scale = std::min(static_cast<float>(windowWidth) / fit.gameWidth, static_cast<float>(windowHeight) / fit.gameHeight);
    fit.left = (static_cast<float>(windowWidth) - fit.Width()) / 2;
    fit.top = (static_cast<float>(windowHeight) - fit.Height()) / 2;
    return fit;
}

host::Vector2 ScreenFit::ToWindow(host::Vector2 game) const {
    return {left + game.x * scale, top + (gameHeight - game.y) * scale};
}

host::Vector2 ScreenFit::ToGame(host::Vector2 window) const {
    return {(window.x - left) / scale, gameHeight - (window.y - top) / scale};
}

}  // namespace view
