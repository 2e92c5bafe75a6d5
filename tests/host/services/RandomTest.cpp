/*
 * Checks that the random generator repeats itself for a given seed, keeps to its ranges and
 * spreads points evenly over the unit circle. Fixed seeds make the statistical checks come out the
 * same in every run.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/services/Random.h"

namespace host {
namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 8; ++i) {
        sa.push_back(a.NextUInt());
        sb.push_back(b.NextUInt());
        sc.push_back(c.NextUInt());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Pinned: stored traces replay only while the generator stays the same on every machine.
    Random pinned(7);
    EXPECT_EQ(pinned.NextUInt(), 196970625u);
    EXPECT_EQ(pinned.NextUInt(), 559158582u);
    EXPECT_EQ(pinned.NextUInt(), 4177317089u);
}

TEST(Random, RangesKeepTheirEnds) {
    Random r(1);
    std::set<int> ints;
    // Each starts at the opposite end of the range, so the draws pull them outwards.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ints.insert(v);
        const float f = r.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        const Vector2 p = r.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-6f);
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed range gives back its first argument, as an empty one does.
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, PointsFillTheDiscEvenly) {
    Random r(3);
    int inner = 0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        // Picking the radius evenly would put half of the points in here, so a quarter shows that
        // the spread is even by area.
        if (r.InsideUnitCircle().SqrMagnitude() < 0.25f) ++inner;  // radius 0.5: a quarter of the area
    }
    EXPECT_NEAR(inner / double(n), 0.25, 0.01);
}

}  // namespace
}  // namespace host
