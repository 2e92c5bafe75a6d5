#pragma once

#include <cstddef>

namespace host {

/// Which clock advances a tween.
enum class TweenUpdate { Normal, Fixed, Realtime };

/// Runs the world's tweens and sequences.
class TweenManager {
public:
    /// Advances the tweens of `kind` by `deltaTime` seconds of their clock.
    void Update(TweenUpdate kind, float deltaTime);
    std::size_t Count() const { return 0; }
};

}  // namespace host
