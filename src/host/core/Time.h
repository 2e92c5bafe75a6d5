#pragma once

#include <cstdint>

namespace host {

/// The world's clock. The headless clock advances a fixed real frame time per frame, so a run
/// is a pure function of content, seed and input. Game time is real time scaled by the time scale.
class Time {
public:
    /// Game seconds of the current frame (real frame time × time scale); inside FixedUpdate, the fixed step.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    /// Game time at the start of this frame.
    double GameTime() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    /// Game time up to which the current (or last) fixed step simulates.
    double FixedTime() const { return _fixedTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    float TimeScale() const { return _timeScale; }
    std::int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    /// Clamped at 0. Takes effect from the next frame's delta.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    /// The physics step in game seconds. Only the game's time controller writes it.
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step < 1e-4f ? 1e-4f : step; }

    /// Real seconds per headless frame (1/60 by default).
    float FrameTime() const { return _frameTime; }
    void SetFrameTime(float seconds) { _frameTime = seconds; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    int ScreenRefreshRate() const { return _refreshRate; }
    void SetScreen(int width, int height, int refreshRate) {
        _screenWidth = width;
        _screenHeight = height;
        _refreshRate = refreshRate;
    }

private:
    friend class World;
    float _frameTime = 1.0f / 60.0f;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _fixedDeltaTime = 0.02f;
    float _timeScale = 1;
    double _time = 0;
    double _unscaledTime = 0;
    double _fixedTime = 0;
    double _fixedAccumulator = 0;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
    int _targetFrameRate = -1;
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    int _refreshRate = 60;
};

}  // namespace host
