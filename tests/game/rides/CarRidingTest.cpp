/*
 * Runs a CarRiding component in a small generated scene and checks where the car stands and how
 * its speed changes. CarScene writes the scene, loads it and hands over the component; the tests
 * then call it and advance the world in frames of 1/60 s. Order within a frame matters to the
 * expected numbers: the car moves at its old speed first, and the speed changes afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rides/CarRiding.h"
#include "host/content/ContentHarness.h"
#include "host/path/Path.h"

namespace game::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

/// A car turned to face +x, cruising at 6 with acceleration 3, optionally on a path along +x.
struct CarScene : host::testing::ContentHarness {
    CarRiding* car = nullptr;
    // carFields is pasted straight after the acceleration value, so a non-empty one must begin
    // with a comma.
    explicit CarScene(const std::string& carFields = "", bool withPath = false) {
        const std::string path = withPath ? R"({"name": "Road", "components": [{"type": "Path",
            "_controlPoints": [[0, 0, 0], [10, 0, 0], [20, 0, 0]]}]},)"
                                          : "";
        folder.Write("scenes/car.json", R"({"objects": [)" + path + R"(
            {"name": "Car", "position": [1, 0, 2], "rotation": [0, 90, 0], "components": [{"type": "CarRiding",
                "_speed": 6, "_acceleration": 3)" + carFields + (withPath ? R"(, "_pathSource": "/Road")" : "") + "}]}]}");
        LoadNow("scenes/car.json");
        for (const auto& e : Errors()) ADD_FAILURE() << e;
        car = &Find<CarRiding>("Car");
    }
    host::Vector3 At() { return world.Find("Car")->GetTransform().Position(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

TEST(CarRiding, StandsOnItsPathAtItsTimeOrAtTheEndWhenReversed) {
    struct Case {
        const char* fields;
        float time;
    };
    // Reversed, the starting time of 0.25 is ignored and the car stands just short of 1.
    for (const Case& c : {Case{R"(, "_time": 0.25)", 0.25f}, Case{R"(, "_time": 0.25, "_reversed": true)", 0.99999f}}) {
        CarScene s(c.fields, true);
        const host::Path& road = s.Find<host::Path>("Road");
        EXPECT_FLOAT_EQ(s.car->Time(), c.time) << c.fields;
        EXPECT_TRUE(s.At() == road.GetPointAtTime(c.time)) << c.fields << " at " << s.At();
        EXPECT_TRUE(s.world.Find("Car")->GetTransform().Forward() == road.GetDirectionAtTime(c.time)) << c.fields;
    }
    CarScene parked;
    EXPECT_TRUE(parked.At() == host::Vector3(1, 0, 2)) << "without a path the car stays where it was put";
}

TEST(CarRiding, DrivesAlongWorldForwardWhateverItFacesAndSpeedsUpToCruise) {
    CarScene s;
    s.Frames(30);
    EXPECT_TRUE(s.At() == host::Vector3(1, 0, 2)) << "parked until launched";
    s.car->Launch();
    s.Frames(1);
    EXPECT_TRUE(s.At() == host::Vector3(1, 0, 2)) << "the first frame still runs at the old speed of 0";
    EXPECT_NEAR(s.car->CurrentSpeed(), 3 * kFrame, 1e-5);
    // The speed after one frame is 3 / 60 = 0.05, so this second frame moves the car 0.05 / 60,
    // about 0.00083.
    s.Frames(1);
    EXPECT_NEAR(s.At().z, 2 + 3 * kFrame * kFrame, 1e-5) << "the new speed moves the car from the next frame";
    // Reaching 6 at 3 per second takes 2 s, or 120 frames. The tolerance below is the speed gained
    // in one frame, 0.05.
    s.Frames(240);
    EXPECT_NEAR(s.car->CurrentSpeed(), 6, 3 * kFrame) << "cruising";
    const float z = s.At().z;
    s.Frames(60);
    EXPECT_NEAR(s.At().z - z, 6, 0.1f);
    EXPECT_FLOAT_EQ(s.At().x, 1);
    EXPECT_FLOAT_EQ(s.At().y, 0);
}

TEST(CarRiding, SlowsDownToRestAndStaysThere) {
    CarScene s;
    s.car->Launch();
    s.Frames(240);
    s.car->SlowDown();
    s.Frames(125);  // 6 / 3 = 2 s of braking, and a little more
    EXPECT_EQ(s.car->CurrentSpeed(), 0) << "never below 0";
    const float z = s.At().z;
    s.Frames(600);
    EXPECT_EQ(s.At().z, z) << "no creeping backwards";
}

TEST(CarRiding, AFixedSpeedIgnoresCruiseAndSlowingAndTheBrakeStopsItDead) {
    CarScene s;
    s.car->Launch();
    s.car->SetSpeed(1);
    s.car->SlowDown();
    s.Frames(60);
    EXPECT_EQ(s.car->CurrentSpeed(), 1);
    // The fixed speed applies from the first frame with no ramp: 60 frames at 1 lead from z 2 to
    // 3, and one lost frame would miss by 0.017.
    EXPECT_NEAR(s.At().z, 3, 1e-4);
    s.car->Break();
    s.Frames(60);
    EXPECT_NEAR(s.At().z, 3, 1e-4);
    s.car->Launch();
    s.Frames(60);
    EXPECT_NEAR(s.At().z, 3, 1e-4) << "the brake holds for good";
}

}  // namespace
}  // namespace game::testing
