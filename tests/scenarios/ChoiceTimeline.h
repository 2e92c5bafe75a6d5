#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ObjectPath.h"
#include "app/SceneRun.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace app::testing {

/// One answer to a runner level's slow-motion choice: the button to press (a child of the choice
/// panel, by name) and when, in real seconds after the choice opened.
struct ChoicePress {
    std::string button;
    double realSeconds;
};

/// An input timeline for a runner level: the `lead` events (JSON objects, comma-separated: the
/// start press and the walk into the stretch), then for the n-th choice that opens a click on
/// press n's button. The countdown runs in real time while game time crawls, and a timeline counts
/// game time, so each press is placed by a probing run of the timeline so far (`options` with its
/// input file, which this writes), stepped until the n-th opening of the panel at `panel` plus the
/// press's real seconds; the same content, seed and input replay the same frames, so the finished
/// timeline presses there. Returns the timeline's text, also left in the input file. A choice
/// that never opens ends the list early (the test then sees the level not cleared).
inline std::string ChoiceTimeline(RunOptions options, const std::string& lead, const std::vector<ChoicePress>& presses,
                                  const std::string& panel = "/RunnerUI/CutScene/Panel") {
    std::string events = lead;
    auto text = [&events] { return "{\"events\": [" + events + "]}"; };
    for (std::size_t n = 0; n < presses.size(); ++n) {
        std::ofstream(options.inputFile, std::ios::binary | std::ios::trunc) << text();
        std::ostringstream out, err;
        SceneRun probe(options, out, err);
        std::size_t openings = 0;
        bool shown = false;
        double openedAt = -1;
        double pressAt = -1;
        probe.onFrame = [&](host::World& world) {
            const host::GameObject* choice = ObjectPath::Find(world, panel);
            const bool now = choice && choice->ActiveInHierarchy();
            if (now && !shown && ++openings == n + 1) openedAt = world.GetTime().UnscaledTime();
            shown = now;
            if (openedAt >= 0 && world.GetTime().UnscaledTime() - openedAt >= presses[n].realSeconds - 1e-9) {
                pressAt = world.GetTime().GameTime();
                return false;
            }
            return true;
        };
        probe.onFinish = [](host::World&) {};
        probe.Run();
        if (pressAt < 0) break;
        char time[32];
        std::snprintf(time, sizeof time, "%.9f", pressAt);
        events += std::string(events.empty() ? "" : ", ") + R"({"time": )" + time + R"(, "kind": "click", "path": ")" + panel +
                  "/" + presses[n].button + "\"}";
    }
    std::ofstream(options.inputFile, std::ios::binary | std::ios::trunc) << text();
    return text();
}

}  // namespace app::testing
