/*
 * Pins down the numeric behaviour of the math types: scalar helpers first, then vectors,
 * quaternions, colours and stream output. Many tests walk a table of inputs with expected results
 * worked out by hand, and put the inputs in the failure message. Float results are compared
 * through two local predicates, one for the distance between vectors and one for rotations
 * regardless of quaternion sign, while plain EXPECT_EQ on these types uses their own tolerant
 * operator==. The tests share no state, but the smoothing and stepping ones feed each result back
 * into the next call.
 */
#include "host/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace host {
namespace {

// Prints six decimals because the types' own stream output shows only two for vectors, which would
// hide a miss just over the 1e-4 tolerance. snprintf cuts the text off at the buffer size, so huge
// components shorten the message instead of overrunning it.
std::string Precise(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.6f, %.6f, %.6f)", v.x, v.y, v.z);
    return text;
}

// Overload for quaternions, so that both predicates can build their messages the same way.
std::string Precise(Quaternion q) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.6f, %.6f, %.6f, %.6f)", q.x, q.y, q.z, q.w);
    return text;
}

::testing::AssertionResult VectorNear(const char* actualText, const char* expectedText, Vector3 actual,
                                      Vector3 expected) {
    // The limit is on the length of the difference, not on single components. A NaN distance
    // compares false here, so a NaN result fails the check.
    if (Vector3::Distance(actual, expected) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actualText << " = " << Precise(actual) << ", expected " << expectedText
                                         << " = " << Precise(expected);
}

/// Both sides describe the same rotation (q and -q included), to about 0.1 degree.
::testing::AssertionResult SameRotation(const char* actualText, const char* expectedText, Quaternion actual,
                                        Quaternion expected) {
    // For unit quaternions the dot product is the cosine of half the turn between them, and fabs
    // folds q and -q together. Both arguments must have unit length: a longer one could pass with
    // a wrong direction.
    if (std::fabs(Quaternion::Dot(actual, expected)) > 1.0f - 1e-6f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actualText << " = " << Precise(actual) << ", expected " << expectedText
                                         << " = " << Precise(expected) << " (angle "
                                         << Quaternion::Angle(actual, expected) << " degrees)";
}

// EXPECT_PRED_FORMAT2 hands the predicate the source text of both arguments along with their
// values. Write expected values as Vector3(...), since the commas of a bare braced list would
// split it into extra macro arguments.
#define EXPECT_VEC_NEAR(actual, expected) EXPECT_PRED_FORMAT2(VectorNear, actual, expected)
#define EXPECT_SAME_ROTATION(actual, expected) EXPECT_PRED_FORMAT2(SameRotation, actual, expected)

// Sine and cosine of 45 degrees, the component of a unit vector halfway between two axes.
constexpr float kHalfSqrt2 = 0.70710678f;


TEST(Mathf, RoundingHalvesGoToTheEvenNeighbour) {
    struct Case {
        float v;
        int expected;
    };
    // The last two rows use a size at which floats can still hold a half exactly: 1000000.5 goes
    // down to the even 1000000 and 1000001.5 goes up to 1000002.
    const std::vector<Case> cases = {{7.5f, 8},  {6.5f, 6},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},  {1.5f, 2},
                                     {-0.5f, 0}, {2.4f, 2},   {2.6f, 3},   {-2.6f, -3}, {-2.4f, -2}, {0.0f, 0},
                                     {1e6f + 0.5f, 1000000}, {1e6f + 1.5f, 1000002}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << "RoundToInt(" << c.v << ")";
        EXPECT_EQ(Mathf::Round(c.v), static_cast<float>(c.expected)) << "Round(" << c.v << ")";
    }
}

// The negative inputs tell these apart from truncation: -1.5 floors to -2, where a cast to int
// would give -1. A whole number such as 2.0 must stay put under Ceil.
TEST(Mathf, FloorAndCeilGoTowardMinusAndPlusInfinity) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0f), 2);
}

TEST(Mathf, InverseLerpIsClampedAndZeroForAnEmptyRange) {
    struct Case {
        float a, b, v, expected;
    };
    // The range may run downwards: from 10 to 0, the value 2.5 lies (2.5 - 10) / (0 - 10) = 0.75
    // of the way. When both ends are 3 the division would be by zero, so the result is defined as
    // 0 even for a value of 7.
    const std::vector<Case> cases = {{0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0},  {0, 10, 15, 1},
                                     {-4, 4, 0, 0.5f}, {3, 3, 3, 0},          {3, 3, 7, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected)
            << "InverseLerp(" << c.a << ", " << c.b << ", " << c.v << ")";
    }
}

// With a range of 10 units, t = 2 would reach 2 + 10 * 2 = 22, which the unclamped form returns,
// while the clamped one stops at 12.
TEST(Mathf, LerpClampsTButLerpUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, 0.25f), 4.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, 2), 12);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 12, 2), 22);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 12, -1), -8);
}

TEST(Mathf, ClampKeepsValuesInsideTheRange) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
    // Integer arguments must give an integer result, here with a lower bound other than zero.
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 4), 1);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.2f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.2f), 0.0f);
}

TEST(Mathf, MoveTowardsStepsByMaxDeltaAndStopsAtTheTarget) {
    float value = 0;
    // The fourth step would reach 1.2 but lands on the target, and the fifth shows that the value
    // then stays there.
    const std::vector<float> upward = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float expected : upward) {
        value = Mathf::MoveTowards(value, 1.0f, 0.3f);
        EXPECT_FLOAT_EQ(value, expected);
    }
    // The step size is positive in both directions: going from 5 down to -5 by 4 gives 1. In the
    // next check only 0.5 is left, so the step of 4 is cut short.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, -5, 4), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, 4.5f, 4), 4.5f);
}

// The result lies above -180 and up to and including 180. An exact half turn is reported as +180,
// while 190 degrees becomes -170.
TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // Inputs may be several turns out: 540 is 180 after one full turn, and -720 is two full turns
    // from 0, which leaves 45.
    const std::vector<Case> cases = {{0, 90, 90},    {350, 10, 20},  {10, 350, -20}, {0, 180, 180}, {0, 190, -170},
                                     {0, 540, 180},  {-720, 45, 45}, {90, -270, 0},  {720, 719, -1}, {45, 45, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "DeltaAngle(" << c.current << ", " << c.target << ")";
    }
}

TEST(Mathf, AngleHelpersWrapThroughZero) {
    // From 350 to 10 the short way is 20 degrees upwards through 360, so a step of 5 gives 355.
    // With a step of 30 the result is the target itself, 10, rather than the equal angle 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
    // LerpAngle may return 0 or 360 for the same direction, so the result is measured with
    // DeltaAngle instead of being compared directly. A quarter of the 20 degree way from 350 is
    // 355, that is -5.
    EXPECT_NEAR(Mathf::DeltaAngle(0, Mathf::LerpAngle(350, 10, 0.5f)), 0, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, Mathf::LerpAngle(350, 10, 0.25f)), -5, 1e-4f);
    // t = 3 is clamped to 1, which ends at 10 and not at 50.
    EXPECT_NEAR(Mathf::DeltaAngle(0, Mathf::LerpAngle(350, 10, 3)), 10, 1e-4f);
}

TEST(Mathf, RepeatWrapsAndPingPongBounces) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length. With length 3, t = 4 is one past the peak and
    // gives 2, and t = -1 matches t = 5, which gives 1. At t = 3 Repeat has wrapped to 0 while
    // PingPong is at its peak of 3.
    const std::vector<Case> cases = {
        {0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {6, 3, 0, 0}, {7, 3, 1, 1}, {-1, 3, 2, 1}, {3, 3, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f)
            << "PingPong(" << c.t << ", " << c.length << ")";
    }
    // Adding 360 to -1e-8 rounds to exactly 360 in float, so a plain wrap would return the length
    // itself. The result must stay below it.
    EXPECT_LT(Mathf::Repeat(-1e-8f, 360), 360.0f);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too; a test of the sign bit
    // would get this wrong.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-20f), -1.0f);
}

// The same gap means different things at different sizes: 0.5 is within tolerance at a million,
// while 0.0001 is too much at 1. Near zero the tolerance shrinks so far that 1e-30 already differs
// from 0.
TEST(Mathf, ApproximatelyIsRelativeToTheOperandsSize) {
    EXPECT_TRUE(Mathf::Approximately(0, 0));
    EXPECT_TRUE(Mathf::Approximately(1, 1 + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2));
    EXPECT_FALSE(Mathf::Approximately(0, 1e-30f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndStaysUnderMaxSpeed) {
    const float dt = 1.0f / 60.0f;
    // SmoothDamp takes the velocity by reference and updates it, so the variable must live across
    // the loop and belong to one motion only. Resetting it per frame would restart the motion from
    // rest.
    float value = 0, velocity = 0;
    float previous = value;
    // 180 frames are three seconds, ten times the 0.3 passed in, which is long enough to get
    // within 0.01 of the target. The two checks in the loop demand that the value neither turns
    // back nor passes 10.
    for (int frame = 0; frame < 180; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, dt);
        EXPECT_GE(value, previous) << "frame " << frame;
        EXPECT_LE(value, 10.0f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-2f);

    float capped = 0, cappedVelocity = 0;
    for (int frame = 0; frame < 60; ++frame) {
        float before = capped;
        capped = Mathf::SmoothDamp(capped, 100, cappedVelocity, 0.3f, 2.0f, dt);
        // Speed is recovered from the distance covered in one frame. The extra 1% absorbs
        // rounding, because a small difference is divided by a small dt.
        EXPECT_LE((capped - before) / dt, 2.0f * 1.01f) << "frame " << frame;
    }
    // One second at a speed of at most 2 can cover about 2 units; more than 1 shows that the cap
    // slows the motion without stalling it.
    EXPECT_GT(capped, 1.0f);

    // At a velocity of 50 one frame would cover about 0.8, far beyond the 0.001 that is left. The
    // value must land on the target and the velocity must be cleared, or the next call would carry
    // on past it.
    float reached = 9.999f, reachedVelocity = 50;
    reached = Mathf::SmoothDamp(reached, 10, reachedVelocity, 0.3f, Mathf::Infinity, dt);
    EXPECT_FLOAT_EQ(reached, 10);
    EXPECT_FLOAT_EQ(reachedVelocity, 0);
}


TEST(Vector, EqualityToleratesDifferencesShorterThan1e5) {
    struct Case {
        Vector3 offset;
        bool equal;
    };
    // Equality looks at the length of the difference. Three offsets of 0.5e-5 have a length of
    // about 0.87e-5 and still count as equal, but two of 0.8e-5 reach about 1.13e-5 and do not.
    const std::vector<Case> cases = {
        {{0, 0, 0}, true},
        {{0.9e-5f, 0, 0}, true},
        {{0, -0.95e-5f, 0}, true},
        {{1.1e-5f, 0, 0}, false},
        {{0, 0, -1.1e-5f}, false},
        {{0.5e-5f, 0.5e-5f, 0.5e-5f}, true},
        // Each component is within 1e-5 but the difference is longer than that.
        {{0.8e-5f, 0.8e-5f, 0}, false},
        {{1e-3f, 0, 0}, false},
    };
    // Small components keep float spacing near 2e-7, so offsets around 1e-5 survive the addition.
    // A large base would swallow them and make unequal rows look equal.
    const Vector3 base(1, -2, 3);
    for (const Case& c : cases) {
        EXPECT_EQ(base + c.offset == base, c.equal) << "offset " << Precise(c.offset);
        EXPECT_EQ(base + c.offset != base, !c.equal) << "offset " << Precise(c.offset);
        const Vector2 flat(c.offset.x, c.offset.y);
        // The 2D expectation is worked out afresh because dropping z can change the answer: the
        // row with only a z offset differs in 3D but is equal in 2D. 1e-10 is the square of the
        // 1e-5 limit.
        const bool flatEqual = flat.SqrMagnitude() < 1e-10f;
        EXPECT_EQ(Vector2(1, -2) + flat == Vector2(1, -2), flatEqual) << "offset " << Precise(c.offset);
    }
}

TEST(Vector, ArithmeticOperatorsActComponentWise) {
    Vector3 v(1, 2, 3);
    EXPECT_VEC_NEAR(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_VEC_NEAR(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_VEC_NEAR(-v, Vector3(-1, -2, -3));
    EXPECT_VEC_NEAR(v * 2, Vector3(2, 4, 6));
    EXPECT_VEC_NEAR(2 * v, Vector3(2, 4, 6));
    EXPECT_VEC_NEAR(v / 2, Vector3(0.5f, 1, 1.5f));
    // The four compound operators build on one another: (1, 2, 3) becomes (2, 2, 3), (2, 1, 3),
    // (6, 3, 9) and finally (3, 1.5, 4.5).
    v += Vector3(1, 0, 0);
    v -= Vector3(0, 1, 0);
    v *= 3;
    v /= 2;
    EXPECT_VEC_NEAR(v, Vector3(3, 1.5f, 4.5f));
    EXPECT_VEC_NEAR(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, -1, 0)), Vector3(2, -2, 0));
    EXPECT_VEC_NEAR(Vector3::Min(Vector3(1, 5, -3), Vector3(2, 4, -4)), Vector3(1, 4, -4));
    EXPECT_VEC_NEAR(Vector3::Max(Vector3(1, 5, -3), Vector3(2, 4, -4)), Vector3(2, 5, -3));

    Vector2 w(4, -2);
    w += Vector2(1, 1);
    w *= 2;
    // EXPECT_EQ relies on Vector2's own operator==, which tolerates differences shorter than 1e-5
    // and is therefore stricter than the vector macro.
    EXPECT_EQ(w, Vector2(10, -2));
    EXPECT_EQ(0.5f * w - Vector2(1, 1), Vector2(4, -2));
    EXPECT_EQ(-w / 2, Vector2(-5, 1));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, -1)), Vector2(8, -3));
    EXPECT_EQ(Vector2::Min(Vector2(1, 5), Vector2(2, 4)), Vector2(1, 4));
    EXPECT_EQ(Vector2::Max(Vector2(1, 5), Vector2(2, 4)), Vector2(2, 5));
}

TEST(Vector, NormalizedIsUnitLengthOrZeroForTinyVectors) {
    EXPECT_VEC_NEAR(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Magnitude(), 5);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).SqrMagnitude(), 25);
    // A vector this short has no dependable direction, so the result is zero rather than a
    // division by almost nothing. The cut-off lies between 1e-6 and the 2e-5 of the next line,
    // which does normalise.
    EXPECT_VEC_NEAR(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_VEC_NEAR(Vector3(2e-5f, 0, 0).Normalized(), Vector3::Right());
    // Normalize changes the vector in place, whereas Normalized returns a new one.
    Vector3 v(0, -7, 0);
    v.Normalize();
    EXPECT_VEC_NEAR(v, Vector3::Down());

    EXPECT_EQ(Vector2(3, 4).Normalized(), Vector2(0.6f, 0.8f));
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5);
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized(), Vector2::Zero());
    Vector2 w(-2, 0);
    w.Normalize();
    EXPECT_EQ(w, Vector2::Left());
}

// Going round the cycle right, up, forward gives the third axis; swapping the operands flips the
// sign, so up cross right is back.
TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    EXPECT_VEC_NEAR(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_VEC_NEAR(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_VEC_NEAR(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_VEC_NEAR(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12);
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2(1, 2), Vector2(4, -5)), -6);
}

TEST(Vector, LerpClampsTAndMoveTowardsNeverOvershoots) {
    const Vector3 a(0, 0, 0), b(2, 4, 0);
    EXPECT_VEC_NEAR(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, 0));
    EXPECT_VEC_NEAR(Vector3::Lerp(a, b, 3), b);
    EXPECT_VEC_NEAR(Vector3::LerpUnclamped(a, b, -1), Vector3(-2, -4, 0));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 1.5f), Vector2(2, 4));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2(0, 0), Vector2(2, 4), 1.5f), Vector2(3, 6));

    Vector3 p(0, 0, 0);
    const Vector3 target(3, 0, 4);
    // The target is 5 units away, so a step of 2 covers two fifths of it: (1.2, 0, 1.6). The third
    // step has only 1 unit left and stops on the target.
    const std::vector<Vector3> path = {{1.2f, 0, 1.6f}, {2.4f, 0, 3.2f}, target, target};
    for (Vector3 expected : path) {
        p = Vector3::MoveTowards(p, target, 2);
        EXPECT_VEC_NEAR(p, expected);
    }
    Vector2 q(0, 0);
    for (int i = 0; i < 3; ++i) {
        q = Vector2::MoveTowards(q, Vector2(0, 5), 2);
    }
    EXPECT_EQ(q, Vector2(0, 5));
    // Already at the target with a zero step: the distance is 0, and dividing by it to get a
    // direction would give NaN.
    EXPECT_EQ(Vector2::MoveTowards(Vector2(1, 1), Vector2(1, 1), 0), Vector2(1, 1));
}

TEST(Vector, ClampMagnitudeShortensOnlyLongVectors) {
    // A length of 5 cut to 2 scales the components by 0.4. The shorter vector in the next check,
    // of length 0.5, must come back unscaled.
    EXPECT_VEC_NEAR(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0));
    EXPECT_VEC_NEAR(Vector3::ClampMagnitude(Vector3(0.3f, 0.4f, 0), 2), Vector3(0.3f, 0.4f, 0));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, -10), 1), Vector2(0, -1));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0.5f, 0), 1), Vector2(0.5f, 0));
}

TEST(Vector, SlerpInterpolatesAngleAndLength) {
    const Vector3 a = Vector3::Right();
    // The ends have lengths 1 and 3, so the test sees angle and length interpolated separately.
    // Halfway is 45 degrees at length 2, which gives 2 * 0.7071 = sqrt(2) on both axes; a straight
    // lerp would give (0.5, 0, 1.5).
    const Vector3 b = Vector3::Forward() * 3;
    const Vector3 half = Vector3::Slerp(a, b, 0.5f);
    EXPECT_VEC_NEAR(half, Vector3(std::sqrt(2.0f), 0, std::sqrt(2.0f)));
    EXPECT_FLOAT_EQ(half.Magnitude(), 2);
    const float quarter = 22.5f * Mathf::Deg2Rad;
    EXPECT_VEC_NEAR(Vector3::Slerp(a, b, 0.25f), Vector3(std::cos(quarter), 0, std::sin(quarter)) * 1.5f);
    EXPECT_VEC_NEAR(Vector3::Slerp(a, b, 0), a);
    EXPECT_VEC_NEAR(Vector3::Slerp(a, b, 1), b);
    EXPECT_VEC_NEAR(Vector3::Slerp(a, b, 2), b);
    // Twice the way means a turn of 180 degrees and a length of 1 + 2 * 2 = 5, hence five units to
    // the left.
    EXPECT_VEC_NEAR(Vector3::SlerpUnclamped(a, b, 2), Vector3(-5, 0, 0));
}

TEST(Vector, SlerpBetweenOppositeOrZeroVectorsStaysDefined) {
    // Opposite vectors have no single plane to turn in, so the test does not fix which way the
    // result points. It asks only for a quarter turn away from the start and the average length of
    // 1.5.
    const Vector3 opposite = Vector3::Slerp(Vector3::Right(), Vector3::Left() * 2, 0.5f);
    EXPECT_NEAR(opposite.Magnitude(), 1.5f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::Right()), 0, 1e-5f);
    // A zero vector has no angle to interpolate, so only the length grows: a quarter of 4 is 1.
    // The parallel pair after it has an angle of 0, where the usual division by its sine would
    // fail.
    EXPECT_VEC_NEAR(Vector3::Slerp(Vector3::Zero(), Vector3(0, 4, 0), 0.25f), Vector3(0, 1, 0));
    EXPECT_VEC_NEAR(Vector3::Slerp(Vector3(0, 0, 2), Vector3(0, 0, 4), 0.5f), Vector3(0, 0, 3));
}

TEST(Vector, RotateTowardsLimitsTurnAndLengthChange) {
    // The turn limit is in radians, unlike the angles elsewhere in these tests. The length limit
    // of 0 keeps length 1 although the target has length 5.
    const Vector3 turned = Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 5, Mathf::PI / 4, 0);
    EXPECT_VEC_NEAR(turned, Vector3(kHalfSqrt2, 0, kHalfSqrt2));
    // The two limits work independently: half a turn is enough to finish the 90 degrees, while the
    // length grows only from 1 to 2 on its way to 3.
    EXPECT_VEC_NEAR(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3, Mathf::PI, 1),
                    Vector3(2, 0, 0));
    EXPECT_VEC_NEAR(Vector3::RotateTowards(Vector3::Forward(), Vector3::Right() * 3, 10, 10), Vector3(3, 0, 0));
    // The axis for turning straight back is a free choice, so only the quarter turn and the
    // unchanged length are checked.
    const Vector3 fromOpposite = Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), Mathf::PI / 2, 0);
    EXPECT_NEAR(Vector3::Dot(fromOpposite, Vector3::Forward()), 0, 1e-5f);
    EXPECT_NEAR(fromOpposite.Magnitude(), 1, 1e-5f);
    EXPECT_VEC_NEAR(Vector3::RotateTowards(Vector3::Zero(), Vector3(0, 0, 4), 1, 1), Vector3(0, 0, 1));
}

TEST(Vector, AnglesAreInDegreesAndSignedAngleFollowsYaw) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Forward() * 4), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 1), Vector3::Forward()), 45, 1e-4f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0);
    // The arc cosine is very steep near 1: a rounding error of 6e-8 in the cosine already shows up
    // as about 0.02 degrees. This is why the tolerance is much looser here.
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 1), Vector3(1, 1, 1)), 0, 0.05f);

    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90);
    // The signed angle about up is the yaw that turns one direction onto the other.
    const Vector3 from(1, 0, 2), to(-3, 0, 1);
    // Comes to about -98 degrees here: the dot product is -1 and the y of the cross product is -7,
    // which makes the turn negative, towards the left.
    const float yaw = Vector3::SignedAngle(from, to, Vector3::Up());
    EXPECT_VEC_NEAR(Quaternion::Euler(0, yaw, 0) * from.Normalized(), to.Normalized());

    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Up(), Vector2::Right()), 90);
    // In 2D counter-clockwise is positive, so right to up is +90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Right()), 0);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1, 1), Vector2(4, 5)), 5);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5);
}

TEST(Vector, ProjectAndReflect) {
    EXPECT_VEC_NEAR(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(0, 2, 0));
    // The vector projected onto need not have unit length: the dot product 1 is divided by its
    // squared length 2, which gives 0.5 of (1, 1, 0). A zero vector would make that a division by
    // zero, so the next line expects zero.
    EXPECT_VEC_NEAR(Vector3::Project(Vector3(1, 0, 0), Vector3(1, 1, 0)), Vector3(0.5f, 0.5f, 0));
    EXPECT_VEC_NEAR(Vector3::Project(Vector3(1, 2, 3), Vector3::Zero()), Vector3::Zero());
    EXPECT_VEC_NEAR(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3));
    // Reflection removes the part along the normal twice. Here that part is -1, so y goes from -1
    // to +1 and x is untouched. The normals used here have unit length.
    EXPECT_VEC_NEAR(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_VEC_NEAR(Vector3::Reflect(Vector3(2, 0, 3), Vector3::Left()), Vector3(-2, 0, 3));
}

TEST(Vector, IndexingReadsAndWritesComponentsAndRejectsOthers) {
    Vector3 v(4, 5, 6);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 5);
    EXPECT_EQ(v[2], 6);
    // The non-const operator returns a reference, so writing through the index must show up in the
    // named field. The const copy below goes through the read-only access.
    v[1] = -1;
    EXPECT_EQ(v.y, -1);
    const Vector3 c = v;
    EXPECT_EQ(c[2], 6);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(c[-1], std::out_of_range);
}

TEST(Vector, Vector2WidensImplicitlyButNarrowsOnlyExplicitly) {
    // Checked at compile time: widening fills z with 0 and loses nothing, while narrowing drops z
    // and so needs a cast.
    static_assert(std::is_convertible_v<Vector2, Vector3>);
    static_assert(!std::is_convertible_v<Vector3, Vector2>);
    const Vector3 widened = Vector2(1, 2);
    EXPECT_VEC_NEAR(widened, Vector3(1, 2, 0));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    // There is no need for a mixed operator, because the Vector2 operand converts first and leaves
    // z at 5.
    EXPECT_VEC_NEAR(Vector3(0, 0, 5) + Vector2(1, 1), Vector3(1, 1, 5));
}

TEST(Vector, SmoothDampReachesTheTargetWithoutOvershoot) {
    // The target is 5 units from the origin, so a distance from the start of more than 5 would be
    // an overshoot.
    const Vector3 target(4, 0, -3);
    Vector3 p, velocity;
    for (int frame = 0; frame < 240; ++frame) {
        p = Vector3::SmoothDamp(p, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(Vector3::Distance(Vector3::Zero(), p), 5.0f + 1e-5f) << "frame " << frame;
        // (3, 0, 4) is perpendicular to the target direction, since 3 * 4 - 4 * 3 = 0. The dot
        // product therefore measures how far the point has strayed from the line.
        EXPECT_NEAR(Vector3::Dot(p, Vector3(3, 0, 4)), 0, 1e-4f) << "left the straight line at frame " << frame;
    }
    EXPECT_VEC_NEAR(p, target);

    Vector3 slow, slowVelocity;
    for (int frame = 0; frame < 60; ++frame) {
        slow = Vector3::SmoothDamp(slow, Vector3(100, 0, 0), slowVelocity, 0.5f, 3.0f, 1.0f / 60.0f);
    }
    // Sixty frames make one second, so at a maximum speed of 3 the point can be at most about 3
    // units along.
    EXPECT_LE(slow.x, 3.0f * 1.01f);
    EXPECT_GT(slow.x, 1.0f);
}


TEST(Quaternion, EulerAnglesTurnTheAxesTheLeftHandedWay) {
    struct Case {
        Vector3 euler, from, to;
    };
    // Positive yaw turns forward to the right, positive pitch tips forward down, and positive roll
    // lifts right up to where up was. The rows with zero and a full turn must leave vectors alone.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{-45, 0, 0}, Vector3::Forward(), Vector3(0, kHalfSqrt2, kHalfSqrt2)},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
        {{0, 360, 0}, Vector3::Forward(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        EXPECT_VEC_NEAR(Quaternion::Euler(c.euler) * c.from, c.to) << "Euler" << Precise(c.euler);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Pitch then yaw: forward pitches down and yaw leaves down alone; right yaws to back.
    EXPECT_VEC_NEAR(Quaternion::Euler(90, 90, 0) * Vector3::Forward(), Vector3::Down());
    // The order shows here: pitch leaves right alone as it is the pitch axis, so only yaw acts.
    // With yaw applied first, right would go to back and pitch would then move it to up.
    EXPECT_VEC_NEAR(Quaternion::Euler(90, 90, 0) * Vector3::Right(), Vector3::Back());
    // Roll then yaw: up rolls to left, which yaws to forward.
    EXPECT_VEC_NEAR(Quaternion::Euler(0, 90, 90) * Vector3::Up(), Vector3::Forward());
    // Roll then pitch: right rolls to up, which pitches to forward.
    EXPECT_VEC_NEAR(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());

    const Quaternion yaw = Quaternion::AngleAxis(50, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(30, Vector3::Right());
    const Quaternion roll = Quaternion::AngleAxis(70, Vector3::Forward());
    // Products apply their right-hand factor first, so yaw * pitch * roll rolls, then pitches,
    // then yaws. The check after it uses the reverse product to prove that the order matters.
    EXPECT_SAME_ROTATION(Quaternion::Euler(30, 50, 70), yaw * pitch * roll);
    EXPECT_NE(Quaternion::Euler(30, 50, 70), roll * pitch * yaw);
}

TEST(Quaternion, EulerAnglesRoundTripInTheCanonicalRange) {
    struct Case {
        Vector3 input, canonical;
    };
    // The canonical form has angles from 0 up to but not including 360, so -30 becomes 330 and 725
    // becomes 5.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{45, 0, 0}, {45, 0, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{-30, -60, -90}, {330, 300, 270}},
        {{350, 10, 200}, {350, 10, 200}},
        {{80, 270, 15}, {80, 270, 15}},
        {{-85, 123, 321}, {275, 123, 321}},
        {{0, 725, -10}, {0, 5, 350}},
        // Pitch beyond the vertical is written as the equivalent pitch under 90 with a flipped yaw and roll.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0f) << "Euler" << Precise(c.input);
            EXPECT_LT(angles[axis], 360.0f) << "Euler" << Precise(c.input);
        }
        // Compared through DeltaAngle because an expected 0 may come back as 359.999 after
        // rounding, which is the same angle but a large plain difference.
        EXPECT_NEAR(Mathf::DeltaAngle(angles.x, c.canonical.x), 0, 1e-2f) << "Euler" << Precise(c.input);
        EXPECT_NEAR(Mathf::DeltaAngle(angles.y, c.canonical.y), 0, 1e-2f) << "Euler" << Precise(c.input);
        EXPECT_NEAR(Mathf::DeltaAngle(angles.z, c.canonical.z), 0, 1e-2f) << "Euler" << Precise(c.input);
        EXPECT_SAME_ROTATION(Quaternion::Euler(angles), q) << "Euler" << Precise(c.input);
    }
    // Pitch stays within 85 degrees of level, short of the vertical where yaw and roll can no
    // longer be told apart. In this range the three angles are unique, so they can be compared one
    // by one and not just as a rotation.
    for (float x = -85; x <= 85; x += 17) {
        for (float y = -170; y < 360; y += 53) {
            for (float z = -170; z < 360; z += 61) {
                const Vector3 angles = Quaternion::Euler(x, y, z).EulerAngles();
                EXPECT_NEAR(Mathf::DeltaAngle(angles.x, x), 0, 1e-2f) << "Euler" << Precise(Vector3(x, y, z));
                EXPECT_NEAR(Mathf::DeltaAngle(angles.y, y), 0, 1e-2f) << "Euler" << Precise(Vector3(x, y, z));
                EXPECT_NEAR(Mathf::DeltaAngle(angles.z, z), 0, 1e-2f) << "Euler" << Precise(Vector3(x, y, z));
            }
        }
    }
}

TEST(Quaternion, EulerAnglesAtGimbalLockPutTheWholeTurnIntoY) {
    // At a pitch of 90 or -90 degrees yaw and roll turn about the same line, so only their
    // combination can be recovered. A pitch of 270 is the same as -90.
    const std::vector<Vector3> cases = {{90, 30, 20}, {-90, 30, 20}, {90, 0, 45}, {270, 200, 0}};
    for (Vector3 input : cases) {
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 angles = q.EulerAngles();
        EXPECT_NEAR(Mathf::DeltaAngle(angles.x, input.x), 0, 1e-2f) << "Euler" << Precise(input);
        EXPECT_NEAR(Mathf::DeltaAngle(angles.z, 0), 0, 1e-2f) << "Euler" << Precise(input);
        EXPECT_SAME_ROTATION(Quaternion::Euler(angles), q) << "Euler" << Precise(input);
    }
    // Looking straight down, roll works against yaw, so 30 and 20 combine to a yaw of 10 with no
    // roll.
    EXPECT_NEAR(Quaternion::Euler(90, 30, 20).EulerAngles().y, 10, 1e-2f);
}

TEST(Quaternion, AngleAxisNormalisesItsAxis) {
    EXPECT_SAME_ROTATION(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
    EXPECT_SAME_ROTATION(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::Euler(0, 90, 0));
    EXPECT_SAME_ROTATION(Quaternion::AngleAxis(-30, Vector3::Right()), Quaternion::Euler(-30, 0, 0));
    // A zero axis gives no direction to turn about, so the result is no rotation at all, whatever
    // the angle.
    EXPECT_SAME_ROTATION(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    // A third of a turn about the diagonal moves the axes round in a cycle: right to up, up to
    // forward, forward to right.
    const Quaternion diagonal = Quaternion::AngleAxis(120, Vector3(1, 1, 1));
    EXPECT_VEC_NEAR(diagonal * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    const Quaternion alongX = Quaternion::LookRotation(Vector3::Right());
    EXPECT_SAME_ROTATION(alongX, Quaternion::Euler(0, 90, 0));
    EXPECT_VEC_NEAR(alongX * Vector3::Forward(), Vector3::Right());
    EXPECT_VEC_NEAR(alongX * Vector3::Up(), Vector3::Up());

    struct Case {
        Vector3 forward, up, euler;
    };
    // Only directions matter, so lengths such as 5 or -2 must not change the result. Looking down
    // and ahead along (0, -1, 1) is a positive pitch of 45, and an up that points right is a roll
    // of -90.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 180, 0}},
        {{0, 0, 5}, {0, 1, 0}, {0, 0, 0}},
        {{-2, 0, 0}, {0, 1, 0}, {0, 270, 0}},
        {{0, -1, 1}, {0, 1, 0}, {45, 0, 0}},
        {{1, 0, 1}, {0, 3, 0}, {0, 45, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 0, -90}},
        // An up that is not perpendicular to forward only picks the roll.
        {{0, 0, 1}, {0, 1, -4}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_SAME_ROTATION(q, Quaternion::Euler(c.euler))
            << "LookRotation(" << Precise(c.forward) << ", " << Precise(c.up) << ")";
        // Checked apart from the Euler comparison, so that a wrong roll and a wrong viewing
        // direction can be told apart.
        EXPECT_VEC_NEAR(q * Vector3::Forward(), c.forward.Normalized());
    }
}

TEST(Quaternion, LookRotationDegenerateInputsStayUsable) {
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // With forward along up, their cross product is zero and the roll is undefined. The test
    // leaves the roll open and asks for a unit quaternion that still points the right way.
    for (Vector3 forward : {Vector3::Up(), Vector3::Down(), Vector3(0, 3, 0)}) {
        const Quaternion q = Quaternion::LookRotation(forward);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f) << Precise(forward);
        EXPECT_VEC_NEAR(q * Vector3::Forward(), forward.Normalized());
    }
    const Quaternion noUp = Quaternion::LookRotation(Vector3::Right(), Vector3::Zero());
    EXPECT_VEC_NEAR(noUp * Vector3::Forward(), Vector3::Right());
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // Includes exactly opposite pairs, where the cross product vanishes and an axis has to be
    // chosen, and a parallel pair that needs no turn. Lengths differ on purpose, because only
    // direction should count.
    const std::vector<Case> cases = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3::Up(), Vector3(1, 1, 0)}, {Vector3(1, 2, 3), Vector3(-3, 0, 1)},
        {Vector3::Right(), Vector3::Left()},    {Vector3::Up(), Vector3::Down() * 2}, {Vector3(1, 1, 1), Vector3(-2, -2, -2)},
        {Vector3(0, 0, 3), Vector3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_VEC_NEAR(q * c.from.Normalized(), c.to.Normalized())
            << "FromToRotation(" << Precise(c.from) << ", " << Precise(c.to) << ")";
    }
    // The shortest turn: its angle is the angle between the directions.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::FromToRotation(Vector3::Up(), Vector3(1, 1, 0))),
                45, 1e-3f);
    EXPECT_SAME_ROTATION(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    // Turning round to face back keeps up pointing up.
    EXPECT_VEC_NEAR(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up());
}

TEST(Quaternion, SlerpHalfwayToA90DegreeYawIsA45DegreeYaw) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(Quaternion::Identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_SAME_ROTATION(Quaternion::Slerp(Quaternion::Identity(), yaw90, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    // t is clamped at both ends, so 3 gives the target and -1 the start. The unclamped form at t =
    // 2 doubles the 90 degree yaw to 180.
    EXPECT_SAME_ROTATION(Quaternion::Slerp(Quaternion::Identity(), yaw90, 3), yaw90);
    EXPECT_SAME_ROTATION(Quaternion::Slerp(Quaternion::Identity(), yaw90, -1), Quaternion::Identity());
    EXPECT_SAME_ROTATION(Quaternion::SlerpUnclamped(Quaternion::Identity(), yaw90, 2), Quaternion::Euler(0, 180, 0));
    // Equal ends have an angle of 0, which would divide by a zero sine in the plain slerp formula.
    EXPECT_SAME_ROTATION(Quaternion::Slerp(yaw90, yaw90, 0.5f), yaw90);
}

TEST(Quaternion, InterpolationTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // Negating all four components describes the same rotation, but flips the sign of its dot
    // product with a. One of the two targets thus has a negative dot, which must not send the
    // interpolation the long way round.
    const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    for (Quaternion target : {b, negatedB}) {
        EXPECT_SAME_ROTATION(Quaternion::Slerp(a, target, 0.5f), Quaternion::Identity());
        EXPECT_SAME_ROTATION(Quaternion::Lerp(a, target, 0.5f), Quaternion::Identity());
        // Yaw runs 20 degrees from 10 down through 0 to -10, so a quarter of the way is 5.
        EXPECT_SAME_ROTATION(Quaternion::Slerp(a, target, 0.25f), Quaternion::Euler(0, 5, 0));
    }
}

TEST(Quaternion, LerpIsNormalisedAndClamped) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const Quaternion half = Quaternion::Lerp(Quaternion::Identity(), yaw90, 0.5f);
    // The straight line between two unit quaternions cuts inside the unit sphere, with a length of
    // about 0.92 at this midpoint, so the result has to be scaled back to unit length.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1, 1e-6f);
    EXPECT_SAME_ROTATION(half, Quaternion::Euler(0, 45, 0));
    EXPECT_SAME_ROTATION(Quaternion::Lerp(Quaternion::Identity(), yaw90, 5), yaw90);
    const Quaternion beyond = Quaternion::LerpUnclamped(Quaternion::Identity(), yaw90, 1.5f);
    EXPECT_NEAR(Quaternion::Dot(beyond, beyond), 1, 1e-6f);
    EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), beyond), 90);
    // Normalised lerp turns the same way as slerp, just not at an even rate.
    const float quarterAngle = Quaternion::Angle(Quaternion::Identity(), Quaternion::Lerp(Quaternion::Identity(), yaw90, 0.25f));
    // The result is about 21.6 degrees where slerp would give 22.5, so the bounds are wide enough
    // for lerp's uneven rate.
    EXPECT_GT(quarterAngle, 15);
    EXPECT_LT(quarterAngle, 30);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    Quaternion q = Quaternion::Identity();
    // Three steps of 30 reach the target, and the fourth must stay there instead of turning on to
    // 120.
    const std::vector<float> yaws = {30, 60, 90, 90};
    for (float yaw : yaws) {
        q = Quaternion::RotateTowards(q, target, 30);
        EXPECT_SAME_ROTATION(q, Quaternion::Euler(0, yaw, 0));
    }
    EXPECT_SAME_ROTATION(Quaternion::RotateTowards(Quaternion::Identity(), target, 500), target);
}

TEST(Quaternion, AngleMeasuresTheTurnBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    // Yaws of 10 and 350 are 20 degrees apart the short way, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(180, 0, 0)), 180, 1e-3f);
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    // Compared exactly: rounding can leave the dot product of q with itself just below 1, and the
    // arc cosine would turn that into a small angle above 0.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0);
}

TEST(Quaternion, ProductsComposeRightToLeft) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_VEC_NEAR((yaw * pitch) * Vector3::Forward(), yaw * (pitch * Vector3::Forward()));
    // Pitch takes forward to down, which yaw leaves alone. Reversed in the next check, yaw takes
    // forward to right, which is the pitch axis and so stays put.
    EXPECT_VEC_NEAR((yaw * pitch) * Vector3::Forward(), Vector3::Down());
    EXPECT_VEC_NEAR((pitch * yaw) * Vector3::Forward(), Vector3::Right());
    EXPECT_SAME_ROTATION(Quaternion::Identity() * yaw, yaw);
    EXPECT_SAME_ROTATION(yaw * yaw, Quaternion::Euler(0, 180, 0));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(20, -70, 110);
    // Both orders are checked, since quaternion products do not commute in general.
    EXPECT_SAME_ROTATION(q * Quaternion::Inverse(q), Quaternion::Identity());
    EXPECT_SAME_ROTATION(Quaternion::Inverse(q) * q, Quaternion::Identity());
    const Vector3 v(1, -2, 3);
    EXPECT_VEC_NEAR(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_SAME_ROTATION(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Quaternion::Euler(0, -90, 0));
}

TEST(Quaternion, EqualityComparesRotationsNotComponents) {
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    struct Case {
        float yaw;
        bool equal;
    };
    // |dot| > 1 - 1e-6 allows a turn of about 0.16 degrees.
    const std::vector<Case> cases = {{0, true}, {0.01f, true}, {0.1f, true}, {0.25f, false}, {1, false}, {359.95f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Quaternion::Euler(0, c.yaw, 0) == Quaternion::Identity(), c.equal) << "yaw " << c.yaw;
        EXPECT_EQ(Quaternion::Euler(0, c.yaw, 0) != Quaternion::Identity(), !c.equal) << "yaw " << c.yaw;
    }
}

TEST(Quaternion, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
    // Has length sqrt(8), so 2 / 2.828 gives 0.7071 in y and w, which is a yaw of 90 degrees.
    const Quaternion scaled(0, 2, 0, 2);
    const Quaternion unit = scaled.Normalized();
    EXPECT_NEAR(unit.y, kHalfSqrt2, 1e-6f);
    EXPECT_NEAR(unit.w, kHalfSqrt2, 1e-6f);
    Quaternion inPlace(1, 1, 1, 1);
    inPlace.Normalize();
    EXPECT_NEAR(inPlace.x, 0.5f, 1e-6f);
    // Zero cannot be scaled to unit length, so it turns into the identity, which still works as a
    // rotation.
    const Quaternion zero = Quaternion(0, 0, 0, 0).Normalized();
    EXPECT_EQ(zero.w, 1);
    EXPECT_EQ(zero.x, 0);
}


TEST(Color, LerpClampsAndOperatorsActPerChannel) {
    const Color a(0, 0.5f, 1, 1), b(1, 0.5f, 0, 0);
    EXPECT_EQ(Color::Lerp(a, b, 0.25f), Color(0.25f, 0.5f, 0.75f, 0.75f));
    EXPECT_EQ(Color::Lerp(a, b, 4), b);
    EXPECT_EQ(Color::Lerp(a, b, -4), a);
    // Unclamped means that the channels themselves are not limited either: the result may go above
    // 1 or below 0.
    EXPECT_EQ(Color::LerpUnclamped(a, b, 2), Color(2, 0.5f, -1, -1));
    EXPECT_EQ(Color::Red().WithAlpha(0.3f), Color(1, 0, 0, 0.3f));
    // Alpha takes part in the arithmetic like the other channels, so two opaque colours add up to
    // an alpha of 2, and the subtraction on the next line leaves 0.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::White() - Color::Red(), Color(0, 1, 1, 0));
    EXPECT_EQ(Color(0.5f, 1, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.25f, 0.5f, 0.2f, 0.5f));
    EXPECT_EQ(Color::Gray() * 2, Color(1, 1, 1, 2));
    EXPECT_EQ(0.5f * Color::White(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 1, 1, 1) / 4, Color(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(Color, NamedColoursAndApproximateEquality) {
    EXPECT_EQ(Color(), Color::Black());
    EXPECT_EQ(Color::Clear().a, 0);
    EXPECT_EQ(Color::Yellow(), Color(1, 0.92156863f, 0.015686275f));
    EXPECT_EQ(Color::Cyan(), Color(0, 1, 1));
    EXPECT_EQ(Color::Magenta(), Color(1, 0, 1));
    EXPECT_EQ(Color::Green(), Color(0, 1, 0));
    EXPECT_EQ(Color(0.2f, 0.2f, 0.2f, 0.2f), Color(0.2f + 0.9e-5f, 0.2f, 0.2f, 0.2f));
    EXPECT_NE(Color(0.2f, 0.2f, 0.2f, 0.2f), Color(0.2f, 0.2f, 0.2f, 0.2f + 1.1e-5f));
    // As with vectors, the length of the difference decides: three channels off by 0.6e-5 are
    // about 1.04e-5 apart, over the limit although no single channel is.
    EXPECT_NE(Color(0.2f, 0.2f, 0.2f, 0.2f), Color(0.2f + 0.6e-5f, 0.2f + 0.6e-5f, 0.2f + 0.6e-5f, 0.2f));
}


TEST(MathOutput, TypesPrintAsParenthesisedComponentLists) {
    // A generic lambda, so that one helper sends each of the four types through its own
    // operator<<.
    auto text = [](const auto& value) {
        std::ostringstream os;
        os << value;
        return os.str();
    };
    EXPECT_EQ(text(Vector2(1, -2.5f)), "(1.00, -2.50)");
    EXPECT_EQ(text(Vector3(1, 2, 3)), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(text(Color(1, 0.5f, 0, 1)), "(1.00, 0.50, 0.00, 1.00)");
    // Quaternions print five decimals where the other types print two, with w last.
    EXPECT_EQ(text(Quaternion::Identity()), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

} // namespace
} // namespace host
