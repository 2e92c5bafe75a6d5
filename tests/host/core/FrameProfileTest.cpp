/*
 * Runs a profile through 200 frames and checks the statistics it derives. Phase turns a name into
 * a number, Begin and End bracket the work, and EndFrame closes the sample for that frame. Rows
 * then yields the figures that Json and Table print.
 */
#include "host/core/FrameProfile.h"

#include <gtest/gtest.h>

#include <numeric>

namespace host {
namespace {

// The result points into the given vector, so it is valid only while that vector lives unchanged.
// A missing phase gives null.
const FrameProfile::Row* RowOf(const std::vector<FrameProfile::Row>& rows, const std::string& phase) {
    for (const auto& r : rows)
        if (r.phase == phase) return &r;
    return nullptr;
}

TEST(FrameProfile, PhasesAreSampledPerFrameWithTheFramesTheyMissedCountingAsZero) {
    FrameProfile profile;
    const int often = profile.Phase("often");
    const int rare = profile.Phase("rare");
    profile.Phase("never");
    EXPECT_EQ(profile.Phase("often"), often) << "a name is one phase";
    for (int frame = 0; frame < 200; ++frame) {
        profile.Begin(often);
        if (frame == 7) {
            // Nested: its time is its own, not the outer phase's.
            profile.Begin(rare);
            profile.End();
        }
        profile.End();
        profile.EndFrame();
    }
    EXPECT_EQ(profile.Frames(), 200);
    const auto rows = profile.Rows();
    ASSERT_EQ(rows.size(), 2u) << "a phase that never ran has no row";
    const FrameProfile::Row* r = RowOf(rows, "rare");
    const FrameProfile::Row* o = RowOf(rows, "often");
    ASSERT_TRUE(r && o);
    EXPECT_GT(r->worstMicros, 0);
    EXPECT_EQ(r->p99Micros, 0) << "one frame in 200 is past the 99th percentile";
    // The phase ran in one frame and the other 199 count as zero, so the mean is that single
    // sample divided by 200.
    EXPECT_NEAR(r->meanMicros, r->worstMicros / 200, 1e-6);
    EXPECT_GT(o->p99Micros, 0);
    EXPECT_LE(o->p99Micros, o->worstMicros);
    // Shares are fractions of the summed time, so together they make 1 apart from rounding.
    EXPECT_NEAR(std::accumulate(rows.begin(), rows.end(), 0.0, [](double s, const auto& x) { return s + x.share; }), 1.0, 1e-9);
    EXPECT_GE(rows.front().share, rows.back().share) << "largest share first";

    const std::string json = profile.Json();
    EXPECT_EQ(json.front(), '[');
    EXPECT_NE(json.find(R"({"phase":"rare","meanUs":)"), std::string::npos) << json;
    EXPECT_NE(profile.Table().find("200 frames"), std::string::npos);
}

}  // namespace
}  // namespace host
