/*
 * Checks the curve that Path samples from its control points, and its answers by time, by distance
 * and by nearest point. The fixture puts each path on an object of its own in one World. A
 * straight line of length 10 and a circle round the origin serve as curves whose answers can be
 * worked out by hand. Later tests move the object, replace the control points or overwrite a
 * sampled point after values have been read, so a stale cached length or position would show up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/path/Path.h"

namespace host::testing {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class PathTest : public ::testing::Test {
protected:
    Path& MakePath(std::vector<Vector3> points, bool closed = false) {
        Path& p = world.CreateGameObject("Path").AddComponent<Path>();
        p.SetControlPoints(std::move(points));
        p.SetClosed(closed);
        return p;
    }
    // With a length of 10 along +x, time t lies at x = 10t, which makes the expected values below
    // easy to check.
    Path& Line() { return MakePath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}); }
    // The angle starts at +z and grows towards +x, so time 0 is (0, 0, radius) and a quarter of
    // the way round is (radius, 0, 0). The start is not repeated at the end of the list; the
    // closed flag joins the ends.
    Path& Circle(float radius, int count) {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i) {
            float a = 2 * Mathf::PI * i / count;
            points.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
        }
        return MakePath(points, true);
    }

    World world;
};

TEST_F(PathTest, LengthOfAStraightLineAndOfAClosedCircle) {
    EXPECT_NEAR(Line().Length(), 10.0f, 1e-4f);
    Path& circle = Circle(10, 8);
    // A curve through eight points only comes near a true circle, hence the tolerance of two
    // percent.
    EXPECT_NEAR(circle.Length(), 2 * Mathf::PI * 10, 0.02f * 2 * Mathf::PI * 10);
    EXPECT_EQ(circle.Points().front(), circle.Points().back()) << "a closed path ends where it starts";
    // Eight segments of 16 samples, plus the start repeated at the end, make 129 points.
    EXPECT_EQ(circle.Points().size(), 8u * 16 + 1);
}

TEST_F(PathTest, CurvePassesThroughEveryControlPoint) {
    std::vector<Vector3> points{{0, 0, 0}, {10, 0, 0}, {10, 2, 10}, {0, 0, 10}, {-5, 0, 3}};
    Path& path = MakePath(points);
    for (const Vector3& p : points) {
        // The times at which the curve passes the inner points are not known here, so the nearest
        // point is asked for instead.
        EXPECT_LT(Vector3::Distance(path.GetClosestPointOnPath(p), p), 1e-4f);
    }
    EXPECT_EQ(path.GetPointAtTime(0, EndOfPath::Stop), points.front());
    EXPECT_EQ(path.GetPointAtTime(1, EndOfPath::Stop), points.back());
}

TEST_F(PathTest, TimesPastTheEndsLoopBounceOrClamp) {
    Path& line = Line();
    // One time beyond or within the ends, the end rule, and the x expected on the line. For
    // example -0.25 with Loop becomes 0.75 and gives 7.5, while 1.25 with Reverse runs back from
    // the end to 0.75 and gives 7.5 as well.
    struct Case {
        float time;
        EndOfPath end;
        float x;
    };
    const Case cases[] = {
        {0.25f, EndOfPath::Loop, 2.5f},   {1.25f, EndOfPath::Loop, 2.5f},   {3.5f, EndOfPath::Loop, 5},
        {1.0f, EndOfPath::Loop, 0},       {-0.25f, EndOfPath::Loop, 7.5f},  {1.25f, EndOfPath::Reverse, 7.5f},
        {2.25f, EndOfPath::Reverse, 2.5f}, {1.25f, EndOfPath::Stop, 10},    {-0.5f, EndOfPath::Stop, 0},
    };
    for (const Case& c : cases) {
        std::string what = "time " + std::to_string(c.time) + " end " + std::to_string(int(c.end));
        ExpectNear(line.GetPointAtTime(c.time, c.end), {c.x, 0, 0}, 1e-4f, what);
        // Time 1.25 is distance 12.5 on this line, and distances must wrap, turn back or clamp
        // just as times do.
        ExpectNear(line.GetPointAtDistance(c.time * 10, c.end), {c.x, 0, 0}, 1e-4f, what + " as distance");
    }
    Path& circle = Circle(10, 8);
    ExpectNear(circle.GetPointAtTime(1), {0, 0, 10}, 1e-4f, "a closed loop comes round to its start");
    ExpectNear(circle.GetPointAtTime(1.5f), circle.GetPointAtTime(0.5f), 1e-4f);
    ExpectNear(circle.GetPointAtTime(0.5f), {0, 0, -10}, 1e-3f, "halfway round");
}

TEST_F(PathTest, DirectionAndRotationFollowTheCurve) {
    Path& line = Line();
    ExpectNear(line.GetDirectionAtTime(0.3f), {1, 0, 0}, 1e-5f);
    // A yaw of 90 degrees turns forward, which is +z, onto +x.
    EXPECT_NEAR(line.GetRotationAtTime(0.3f).EulerAngles().y, 90, 1e-3f);

    // On a circle the direction is the tangent: at right angles to the radius, going round.
    Path& circle = Circle(10, 12);
    for (float t : {0.0f, 0.1f, 0.37f, 0.8f, 0.999f}) {
        Vector3 p = circle.GetPointAtTime(t);
        Vector3 d = circle.GetDirectionAtTime(t);
        EXPECT_NEAR(d.Magnitude(), 1, 1e-4f);
        // The circle is centred on the origin, so the normalized position is the direction of the
        // radius.
        EXPECT_NEAR(Vector3::Dot(d, p.Normalized()), 0, 0.03f) << t;
        // At the start p is (0, 0, 10) and d is about (1, 0, 0), so the y of the cross product is
        // 10 * 1, above zero. Running the other way round would make it negative.
        EXPECT_GT(Vector3::Cross(p, d).y, 0) << "clockwise seen from above, as the points run; t = " << t;
        ExpectNear(circle.GetRotationAtTime(t) * Vector3::Forward(), d, 1e-4f);
    }
}

TEST_F(PathTest, ClosestPointAndTimeOfAPointOffThePath) {
    Path& line = Line();
    ExpectNear(line.GetClosestPointOnPath({4, 3, 0}), {4, 0, 0}, 1e-4f);
    EXPECT_NEAR(line.GetClosestTimeOnPath({4, 3, 0}), 0.4f, 1e-5f);
    // Points beyond an end are nearest to that end, so the time stops at 1 here and the distance
    // at 0 in the next check.
    EXPECT_NEAR(line.GetClosestTimeOnPath({15, 1, 0}), 1.0f, 1e-5f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({-3, 0, 2}), 0.0f, 1e-5f);

    Path& circle = Circle(10, 8);
    float t = circle.GetClosestTimeOnPath({30, 0, 0});  // a quarter of the way round
    EXPECT_NEAR(t, 0.25f, 0.01f);
    ExpectNear(circle.GetPointAtTime(t), circle.GetClosestPointOnPath({30, 0, 0}), 1e-3f);
}

TEST_F(PathTest, MovingTheObjectOrItsPointsMovesThePath) {
    Path& line = Line();
    EXPECT_NEAR(line.Length(), 10, 1e-4f);  // cache filled
    line.GetTransform().SetPosition({0, 0, 5});
    line.GetTransform().SetEulerAngles({0, -90, 0});  // local +x now points along world +z
    // Halfway is local x = 5. The turn makes that 5 along world +z, and the object's own offset
    // adds another 5.
    ExpectNear(line.GetPointAtTime(0.5f, EndOfPath::Stop), {0, 0, 10}, 1e-4f);
    ExpectNear(line.GetDirectionAtTime(0.5f), {0, 0, 1}, 1e-4f);

    line.SetControlPoints({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}});  // a repeated point does no harm
    EXPECT_NEAR(line.Length(), 4, 1e-4f);
    // The first segment has no length, so the direction at time 0 has to come from a segment that
    // has one.
    ExpectNear(line.GetDirectionAtTime(0.0f), {0, 0, 1}, 1e-4f);
}

TEST_F(PathTest, AnOverwrittenSampledPointMovesLengthTimesAndClosestPoint) {
    Path& line = MakePath({{0, 0, 0}, {10, 0, 0}});
    // One sample per segment leaves just the two end points, so index 0 is the whole start of the
    // line and index 2 is out of range.
    line.SetSamplesPerSegment(1);
    line.GetTransform().SetPosition({0, 0, 5});
    ASSERT_TRUE(line.SetSampledPoint(0, {-10, 0, 0}));  // local space: world (-10, 0, 5)
    ExpectNear(line.Points().front(), {-10, 0, 5}, 1e-5f);
    EXPECT_NEAR(line.Length(), 20, 1e-4f);
    // The line now runs from x = -10 to 10. A quarter of its length of 20 is 5, which gives x =
    // -5.
    ExpectNear(line.GetPointAtTime(0.25f), {-5, 0, 5}, 1e-4f);
    EXPECT_NEAR(line.GetClosestTimeOnPath({-10, 3, 5}), 0, 1e-5f);
    EXPECT_FALSE(line.SetSampledPoint(2, {1, 1, 1}));
    EXPECT_NEAR(line.Length(), 20, 1e-4f);
    line.SetControlPoints({{0, 0, 0}, {4, 0, 0}});  // resampled: the change is gone
    EXPECT_NEAR(line.Length(), 4, 1e-4f);

    Path& loop = Circle(10, 8);
    // The first and last samples of a closed path are the same place, so writing one must change
    // the other too.
    ASSERT_TRUE(loop.SetSampledPoint(0, {0, 0, 12}));
    ExpectNear(loop.Points().back(), loop.Points().front(), 1e-5f);  // still closed
}

TEST_F(PathTest, PathsWithTooFewPointsAnswerWithoutFailing) {
    Path& empty = MakePath({});
    empty.GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(empty.Length(), 0);
    // With no points at all, the path answers with its object's own position.
    EXPECT_EQ(empty.GetPointAtTime(0.5f), (Vector3{1, 2, 3}));
    EXPECT_EQ(empty.GetClosestTimeOnPath({9, 9, 9}), 0);

    Path& single = MakePath({{2, 0, 0}});
    EXPECT_EQ(single.GetPointAtDistance(3), (Vector3{2, 0, 0}));
    // A single point has no direction, so forward is the fallback.
    EXPECT_EQ(single.GetDirectionAtTime(0.5f), Vector3::Forward());

    Path& two = MakePath({{0, 0, 0}, {0, 0, 6}});
    EXPECT_NEAR(two.Length(), 6, 1e-4f);
    ExpectNear(two.GetPointAtTime(0.5f), {0, 0, 3}, 1e-4f);
}

}  // namespace
}  // namespace host::testing
