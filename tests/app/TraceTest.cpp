/*
 * Checks the JSON lines a Trace writes while attached to a world, and that a trace may be
 * destroyed before its world. The first case drives the world through a scene load, a log line, an
 * analytics report and object changes, then compares the whole output as text, so the order of
 * lines and keys and the number format all count.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Trace.h"
#include "host/analytics/Analytics.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"

namespace app::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Trace, StampsLogLinesReportsAndTheSummaryWithFrameAndGameTime) {
    std::ostringstream out;
    host::World world;
    // Two steps of 0.25 give the 0.5 stamped on the later lines; both are exact in binary, so no
    // rounding digits show up in the text.
    world.GetTime().SetFrameTime(0.25f);
    {
        Trace trace(out);
        trace.Attach(world);
        trace.SceneLoaded(world, "arena", 1);
        world.StepFrames(2);
        world.GetLog().LogWarning("<color=#ff0000>low \"ammo\"</color>");
        world.Get<host::Analytics>().Report("level_start", {{"level", 3}, {"name", "arena"}, {"bonus", false}});
        world.CreateGameObject("Wall").AddComponent<host::BoxCollider>();
        world.CreateGameObject("Wall").AddComponent<host::BoxCollider>();
        world.CreateGameObject("Lamp").SetActive(false);
        // Gone must not be counted: two Walls and Lamp make 3 objects, and the inactive Lamp
        // leaves 2 active.
        world.Destroy(world.CreateGameObject("Gone"));
        trace.Summary(world);
        trace.Detach();
        world.GetLog().Log("after detach");
    }
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
        R"({"frame":0,"time":0.0,"event":"sceneLoaded","scene":"arena","number":1})",
        R"({"frame":2,"time":0.5,"event":"log","kind":"warning","text":"<color=#ff0000>low \"ammo\"</color>"})",
        R"({"frame":2,"time":0.5,"event":"analytics","data":{"report":"level_start","level":3,"name":"arena","bonus":false}})",
        R"({"frame":2,"time":0.5,"event":"summary","objects":3,"active":2,"names":{"Lamp":1,"Wall":2},"types":{"BoxCollider":2}})",
    }));
}

TEST(Trace, DetachesItselfWhenItGoesFirst) {
    host::World world;
    {
        // Declared before the trace so that it outlives it.
        std::ostringstream out;
        Trace trace(out);
        trace.Attach(world);
    }
    // The log and the analytics module no longer reach the dead trace.
    world.GetLog().Log("still fine");
    world.Get<host::Analytics>().Report("r", {});
    SUCCEED();
}

}  // namespace
}  // namespace app::testing
