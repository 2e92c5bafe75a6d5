#pragma once

#include <ostream>
#include <string>

#include "app/SceneRun.h"

namespace app {

/// What `rotwave window` was asked to do. `run.scene` empty: the bundled game from its stored
/// progress, as `rotwave play` starts it; `run.frames` unset: until the person quits.
struct WindowOptions {
    RunOptions run;
    bool autopilot = false;
    int width = 540;
    int height = 960;
    /// PNG file written from the last frame.
    std::string screenshotFile;
};

/// Parses "WxH" (each a whole number from 64 to 8192) for --size; throws UsageError.
void ParseWindowSize(const std::string& text, int& width, int& height);

/// Opens the window and runs the game in it until the frames are done or the person quits; the
/// simulation is the headless one, so a seed plays the same with and without it. Throws
/// UsageError for bad options and when no window can be opened. Returns the exit code.
int RunWindow(const WindowOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
