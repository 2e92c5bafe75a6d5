#pragma once

namespace game {

/// A play-time counter advanced by its owner once per frame with the frame's game time.
class Timer {
public:
    float _playTime = 0;

    /// Adds the frame's game-time delta while started.
    void Process(float deltaTime) {
        if (_started) _playTime += deltaTime;
    }
    void Restart() {
        _started = true;
        _playTime = 0;
    }
    void Start() { _started = true; }
    void Stop() { _started = false; }
    void Refresh() { _playTime = 0; }
    bool Started() const { return _started; }

    /// Whole seconds, truncated toward zero.
    int TimeInteger() const { return static_cast<int>(_playTime); }
    float TimeFloat() const { return _playTime; }

private:
    bool _started = false;
};

}  // namespace game
