/*
 * Checks how the target search picks an enemy, when it repeats and how its marker behaves. A
 * search collects the colliders that overlap a sphere, drops solid, hidden or wrong-layer ones,
 * and keeps the nearest by object position. The result goes out through OnTargetFinded, with null
 * for no target, and stays readable from Target(). Tests either call Search() directly, which
 * needs no frame, or step the world and let the timer do it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Range.h"
#include "game/combat/TargetAIM.h"
#include "host/physics/Physics.h"

namespace game::testing {
namespace {

/// A searcher at the origin over the range: enemies on layer 9, walls on the default layer.
struct Search : Range {
    TargetAIM* aim = nullptr;
    std::vector<std::string> announced;

    // The obstacle mask 1 is bit 0, the default layer on which Range builds its walls; the marker
    // template is named only on request.
    explicit Search(float radius = 8, bool marker = false)
        : Range("", R"({"name": "Player", "components": [{"type": "TargetAIM", "_layer": )" +
                        std::to_string(kEnemyMask) + R"(, "_obstacleLayer": 1)" +
                        (marker ? R"(, "_presenter": "templates/marker.json")" : "") + "}]}") {
        aim = &Find<TargetAIM>("Player");
        aim->SetRadius(radius);
        // The handler captures this, so a Search must stay at the address where it was built.
        aim->OnTargetFinded.Add([this](host::GameObject* t) { announced.push_back(t ? t->Name() : "none"); });
    }
    std::string Chosen() {
        aim->Search();
        return aim->Target() ? aim->Target()->Name() : "none";
    }
};

TEST(TargetAIM, TheNearestVisibleTriggerOnTheTargetLayersIsChosen) {
    struct Case {
        const char* name;
        bool wallBeforeNear;
        bool nearIsSolid;
        int nearLayer;
        const char* chosen;
    };
    // Near is 4 away and Far 6, both within the radius of 8, so Far can win only when Near is
    // ruled out.
    for (const Case& c : {Case{"the nearer one", false, false, kEnemyLayer, "Near"},
                          Case{"a wall hides the nearer one", true, false, kEnemyLayer, "Far"},
                          Case{"a solid collider is not a target", false, true, kEnemyLayer, "Far"},
                          Case{"another layer is not a target", false, false, 3, "Far"}}) {
        SCOPED_TRACE(c.name);
        Search s;
        s.Target("Near", {0, 0, 4}, 10, !c.nearIsSolid, c.nearLayer);
        s.Target("Far", {-6, 0, 0});
        // The wall spans x from -2 to 2 at z near 2, which cuts the line to Near but leaves the
        // line along x to Far open.
        if (c.wallBeforeNear) s.Wall({0, 1, 2});
        EXPECT_EQ(s.Chosen(), c.chosen);
    }
}

TEST(TargetAIM, MembershipIsByOverlapAndTheChoiceByDistanceBetweenPositions) {
    Search s(5);
    // A large enemy whose position is 6 away but whose box reaches 2 units into the sphere.
    host::GameObject& big = s.Target("Big", {0, 0, 6}).GetGameObject();
    big.GetComponent<host::BoxCollider>()->SetSize({6, 2, 6});
    EXPECT_EQ(s.Chosen(), "Big");
    s.Target("Small", {5.8f, 0, 0});  // nearer by position, but its box ends outside the sphere
    EXPECT_EQ(s.Chosen(), "Big");
    // Its position is 4.5 away against 6 for Big, so it wins although Big's box reaches closer to
    // the origin.
    s.Target("Closer", {0, 0, -4.5f});
    EXPECT_EQ(s.Chosen(), "Closer");
}

TEST(TargetAIM, OfTwoAtTheSameDistanceTheFirstListedStays) {
    Search s;
    s.Target("A", {3, 0, 0});
    s.Target("B", {-3, 0, 0});
    // The order of the overlap list belongs to the physics, so the expected winner is read from it
    // instead of assuming A. An equal distance must not replace the earlier candidate.
    const std::vector<host::Collider*> listed =
        s.world.Get<host::Physics>().OverlapSphere({0, 0, 0}, 8, static_cast<std::uint32_t>(kEnemyMask));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(s.Chosen(), listed[0]->GetGameObject().Name());
}

TEST(TargetAIM, SearchesAtOnceOnARestartThenEveryDelayAndAnnouncesEveryResult) {
    Search s;
    s.world.Step();  // first frame: the search restarts
    s.announced.clear();
    s.world.StepSeconds(0.5);
    // Five results in 0.5 s put the delay at 0.1 s; an empty result is announced like any other.
    EXPECT_EQ(s.announced.size(), 5u);
    for (const std::string& a : s.announced) EXPECT_EQ(a, "none");

    s.announced.clear();
    s.Target("T", {0, 0, 3});
    s.aim->SetRadius(4);
    EXPECT_EQ(s.announced, std::vector<std::string>{"T"}) << "a new radius searches at once";
    s.world.StepSeconds(0.2);
    // One result came from SetRadius and two from the 0.2 s that followed, repeated although the
    // target did not change.
    EXPECT_EQ(s.announced, (std::vector<std::string>{"T", "T", "T"}));
    EXPECT_FLOAT_EQ(s.aim->SearchRadius(), 4);
}

TEST(TargetAIM, TheMarkerFollowsTheTargetAndHidesWithoutOne) {
    Search s(8, true);
    Body& t = s.Target("T", {0, 0, 3});
    s.aim->Search();
    s.world.Step();
    host::GameObject* marker = s.aim->Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    t.GetTransform().SetPosition({1, 0, 3});
    s.world.Step();
    EXPECT_NEAR(marker->GetTransform().Position().x, 1, 1e-5f);
    // The marker takes the target's x but lies at 0.05, just above the ground.
    EXPECT_NEAR(marker->GetTransform().Position().y, 0.05f, 1e-5f);

    s.world.Destroy(t.GetGameObject());
    // The first frame ends with the target's removal; the second lets the marker react to it.
    s.world.StepFrames(2);
    EXPECT_FALSE(marker->ActiveSelf()) << "a destroyed target counts as none";
    s.Target("U", {0, 0, -3});
    s.world.StepSeconds(0.2);
    // The same object has to come back, so hiding must deactivate the marker and not destroy it.
    EXPECT_EQ(s.aim->Marker(), marker) << "one marker, shown again";
    EXPECT_TRUE(marker->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
