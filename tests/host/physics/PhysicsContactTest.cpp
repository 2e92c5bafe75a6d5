#include <cmath>
#include <set>
#include <utility>

#include "PhysicsFixture.h"
#include "host/physics/LayerRules.h"
#include "host/services/Random.h"

namespace host::testing {
namespace {

using PhysicsContactTest = PhysicsTest;

TEST_F(PhysicsContactTest, KinematicBulletTriggerEntersAndExitsEachColliderOnce) {
    // Three targets of different kinds along the path; the bullet moves by transform each step.
    Listen(Box("wall", {3, 0, 0}, {1, 2, 2}));
    Listen(Sphere("zombie", {6, 0, 0}, 0.6f, 0, true));
    Listen(Capsule("post", {9, 0, 0}, 0.4f, 3));
    SphereCollider& bullet = Sphere("bullet", {0, 0, 0}, 0.1f, 0, true);
    bullet.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
    bullet.GetGameObject().AddComponent<StepMover>();
    Listen(bullet);

    world.StepFrames(60);  // 15 units
    ASSERT_GT(bullet.GetTransform().Position().x, 11);
    std::vector<std::string> bulletSide;
    for (const auto& e : journal)
        if (e.rfind("bullet ", 0) == 0) bulletSide.push_back(e);
    EXPECT_EQ(bulletSide, (std::vector<std::string>{"bullet enter:wall", "bullet exit:wall", "bullet enter:zombie",
                                                     "bullet exit:zombie", "bullet enter:post", "bullet exit:post"}));
    for (const char* target : {"wall", "zombie", "post"}) {
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(target) + " enter:bullet"), 1) << target;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(target) + " exit:bullet"), 1) << target;
    }
}

TEST_F(PhysicsContactTest, StaticTriggerZoneSeesTheCharacterMoverComeAndGo) {
    Listen(Box("zone", {5, 1, 0}, {2, 2, 2}, 0, true));
    GameObject& player = Object("player", {0, 1, 0});
    auto& mover = player.AddComponent<CharacterController>();
    Listen(mover);
    for (int i = 0; i < 100; ++i) {
        mover.Move({0.1f, 0, 0});
        world.Step();
    }
    EXPECT_NEAR(player.GetTransform().Position().x, 10, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:player", "player enter:zone", "zone exit:player",
                                                  "player exit:zone"}));
}

TEST_F(PhysicsContactTest, ATriggerResizedAroundAStillColliderReportsEnter) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {1, 1, 1}, 0, true);
    Listen(zone);
    Box("crate", {3, 0, 0}, {1, 1, 1});
    world.StepFrames(2);
    EXPECT_TRUE(journal.empty());
    zone.SetSize({6, 1, 1});
    world.StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:crate"});
}

TEST_F(PhysicsContactTest, DisablingOrDestroyingASideSendsNoExitAndReEnablingEntersAgain) {
    BoxCollider& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    Listen(zone);
    SphereCollider& a = Sphere("a", {0, 0, 0}, 0.5f);
    SphereCollider& b = Sphere("b", {1, 0, 0}, 0.5f);
    world.StepFrames(2);
    ASSERT_EQ(journal, (std::vector<std::string>{"zone enter:a", "zone enter:b"}));
    journal.clear();

    a.SetEnabled(false);
    world.Destroy(b.GetGameObject());
    world.StepFrames(3);
    EXPECT_TRUE(journal.empty()) << journal.front();

    a.SetEnabled(true);
    world.StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:a"});
    journal.clear();
    a.GetGameObject().SetActive(false);
    world.StepFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsContactTest, DisabledComponentsAreNotToldButTheOtherSideIs) {
    Listen(Box("zone", {0, 0, 0}, {4, 4, 4}, 0, true)).SetEnabled(false);
    Listen(Sphere("a", {0, 0, 0}, 0.5f));
    world.StepFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"a enter:zone"});
}

TEST_F(PhysicsContactTest, FallingBodyTellsBothSidesOfTheLandingOnceWithTheOtherObject) {
    Listen(Box("floor", {0, -0.5f, 0}, {20, 1, 20}));
    SphereCollider& ball = Sphere("ball", {0, 3, 0}, 0.5f);
    auto& body = ball.GetGameObject().AddComponent<Rigidbody>();
    auto& ballJournal = Listen(ball);
    world.StepFrames(150);  // lands and rests

    EXPECT_EQ(journal, (std::vector<std::string>{"floor collision:ball", "ball collision:floor"}));
    ASSERT_EQ(ballJournal.collisions.size(), 1u);
    const Collision& c = ballJournal.collisions[0];
    EXPECT_EQ(c.gameObject->Name(), "floor");
    EXPECT_EQ(&c.collider->GetGameObject(), c.gameObject);
    EXPECT_EQ(c.rigidbody, nullptr) << "the floor is static";
    EXPECT_GT(c.normal.y, 0.9f) << "from the floor towards the ball";
    EXPECT_LT(c.relativeVelocity.y, -5) << "the ball was falling";
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";
    EXPECT_LT(body.Velocity().Magnitude(), 0.1f);
}

TEST_F(PhysicsContactTest, ChildCollidersRideOnTheBodyAndReportToItsObject) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Object("crate", {0, 4, 0});
    crate.AddComponent<Rigidbody>();
    Listen(*crate.GetComponent<Rigidbody>());
    GameObject& foot = world.CreateGameObject("foot", &crate.GetTransform());
    foot.GetTransform().SetLocalPosition({0, -1, 0});
    foot.AddComponent<BoxCollider>();
    Listen(*foot.GetComponent<BoxCollider>());
    world.StepFrames(150);

    EXPECT_NEAR(foot.GetTransform().Position().y, 0.5f, 0.05f) << "the child's box carries the body";
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_EQ(foot.GetComponent<BoxCollider>()->AttachedRigidbody(), crate.GetComponent<Rigidbody>());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "crate collision:floor"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "foot collision:floor"), 1);
}

TEST_F(PhysicsContactTest, StillTriggersKeepTheirContactsAndWakeForWhatMovesIn) {
    // A zone on the floor beside a still crate and a still hit box: nothing moves for a long
    // while, then a crate moved by hand and a kinematic trigger body pass through.
    Listen(Box("zone", {0, 0.9f, 0}, {4, 2, 4}, 0, true));
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("crate", {1, 1, 0}, {1, 1, 1});
    Box("hitbox", {-1, 1, 0}, {1, 2, 1}, 0, true);
    BoxCollider& pushed = Box("pushed", {10, 1, 0}, {1, 1, 1});
    SphereCollider& shot = Sphere("shot", {0, 1, -8}, 0.1f, 0, true);
    shot.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
    world.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:floor", "zone enter:crate", "zone enter:hitbox"}));
    journal.clear();
    world.StepFrames(100);
    EXPECT_TRUE(journal.empty()) << journal.front();

    pushed.GetTransform().SetPosition({1.5f, 1, 1});
    world.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:pushed"});
    world.StepFrames(50);
    pushed.GetTransform().SetPosition({10, 1, 0});
    world.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:pushed", "zone exit:pushed"}));
    journal.clear();

    for (int i = 0; i < 40; ++i) {
        shot.GetTransform().Translate({0, 0, 0.4f});
        world.Step();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:shot", "zone exit:shot"}));
}

TEST_F(PhysicsContactTest, CollidersMadeTogetherAndPlacedInTheSameFrameAreWhereTheyWerePlaced) {
    // Like a level laying its blocks: each is made at the origin, then placed along a road.
    Listen(Box("zone", {0, 0, 0}, {1, 1, 1}, 0, true));
    world.StepFrames(1);
    for (int i = 1; i <= 300; ++i) {
        BoxCollider& block = Box("block" + std::to_string(i), {0, 0, 0}, {1, 1, 1});
        block.GetTransform().SetPosition({0, 0, 2.0f * static_cast<float>(i)});
    }
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 5, 200}, {0, -1, 0}, 10, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "block100");
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 400}, 0.2f, Physics::kAllLayers)), std::vector<std::string>{"block200"});
    world.StepFrames(2);
    EXPECT_TRUE(journal.empty()) << "no block stayed at the origin: " << journal.front();
    BoxCollider& late = Box("late", {0, 0, 0}, {1, 1, 1});
    world.StepFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"zone enter:late"});
    late.GetTransform().SetPosition({0, 0, 1000});
    world.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter:late", "zone exit:late"}));
}

TEST_F(PhysicsContactTest, TriggerContactsAreTheTouchingPairsTheRulesAllowWhateverIsMadeMovedOrChanged) {
    // Spheres of four kinds (static or on a kinematic body, solid or trigger) on six layers are
    // made, nudged, thrown across the field, put on other layers and destroyed at random while
    // the layer rules change twice. After every step the contacts heard must be the pairs that
    // touch, have a trigger on one side and are on layers that touch, found by testing every
    // pair, and a sphere overlap on one or two layers must find the spheres on them that it
    // touches. Pairs within a hair of touching may go either way and are not judged.
    LayerRules rules, other;
    rules.SetIgnore(1, 2);
    rules.SetIgnore(3, 3);
    other.SetIgnore(0, 3);
    other.SetIgnore(1, 1);
    physics().SetLayers(rules);
    const LayerRules* current = &rules;
    Random random(17);
    struct Item {
        SphereCollider* sphere;
        std::string name;
    };
    std::vector<Item> items;
    std::set<std::pair<std::string, std::string>> heard;  // (hearer, other), as the hooks tell them
    int made = 0;
    auto point = [&] { return Vector3(random.Range(-5.0f, 5.0f), random.Range(0.0f, 2.0f), random.Range(-5.0f, 5.0f)); };
    auto make = [&] {
        const int kind = random.Range(0, 4);
        const std::string name = "s" + std::to_string(made++);
        SphereCollider& s = Sphere(name, point(), random.Range(0.2f, 1.0f), random.Range(0, 6), kind % 2 == 1);
        if (kind >= 2) s.GetGameObject().AddComponent<Rigidbody>().SetKinematic(true);
        Listen(s);
        items.push_back({&s, name});
    };
    for (int i = 0; i < 60; ++i) make();
    int judged = 0, touching = 0;
    for (int step = 0; step < 160; ++step) {
        if (step == 60) current = &other;
        if (step == 110) current = &rules;
        if (step == 60 || step == 110) physics().SetLayers(*current);
        for (Item& item : items) {
            const float roll = random.Value();
            Transform& t = item.sphere->GetTransform();
            if (roll < 0.3f) t.Translate({random.Range(-0.3f, 0.3f), random.Range(-0.2f, 0.2f), random.Range(-0.3f, 0.3f)});
            else if (roll < 0.33f) t.SetPosition(point());
            else if (roll < 0.35f) item.sphere->GetGameObject().SetLayer(random.Range(0, 6));
        }
        if (random.Value() < 0.5f) make();
        if (random.Value() < 0.4f) {
            // A destroyed side ends its contacts without an exit.
            const auto gone = items.begin() + random.Range(0, static_cast<int>(items.size()));
            std::erase_if(heard, [&](const auto& h) { return h.first == gone->name || h.second == gone->name; });
            world.Destroy(gone->sphere->GetGameObject());
            items.erase(gone);
        }
        journal.clear();
        world.StepFrames(1);
        for (const std::string& entry : journal) {
            const std::size_t space = entry.find(' '), colon = entry.find(':');
            std::pair<std::string, std::string> h{entry.substr(0, space), entry.substr(colon + 1)};
            if (entry.compare(space + 1, 5, "enter") == 0) EXPECT_TRUE(heard.insert(h).second) << entry;
            else EXPECT_EQ(heard.erase(h), 1u) << entry;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const SphereCollider& a = *items[i].sphere;
                const SphereCollider& b = *items[j].sphere;
                const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
                const double gap = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z) -
                                   double(a.Radius()) - double(b.Radius());
                if (std::abs(gap) < 0.03) continue;
                const bool expected = gap < 0 && (a.IsTrigger() || b.IsTrigger()) &&
                                      current->Touch(a.GetGameObject().Layer(), b.GetGameObject().Layer());
                const bool both = heard.count({items[i].name, items[j].name}) && heard.count({items[j].name, items[i].name});
                const bool either = heard.count({items[i].name, items[j].name}) || heard.count({items[j].name, items[i].name});
                EXPECT_EQ(both, expected) << "step " << step << ": " << items[i].name << " and " << items[j].name;
                EXPECT_EQ(both, either) << "step " << step << ": " << items[i].name << " and " << items[j].name;
                ++judged;
                touching += expected;
            }
        }
        const Vector3 center = point();
        const float radius = random.Range(0.5f, 3.0f);
        const std::uint32_t mask = (1u << random.Range(0, 6)) | (random.Value() < 0.5f ? 1u << random.Range(0, 6) : 0u);
        std::set<std::string> found;
        for (Collider* c : physics().OverlapSphere(center, radius, mask)) found.insert(c->GetGameObject().Name());
        for (const Item& item : items) {
            const Vector3 d = item.sphere->GetTransform().Position() - center;
            const double gap = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z) - radius -
                               double(item.sphere->Radius());
            if (std::abs(gap) < 0.01) continue;
            const bool expected = gap < 0 && ((mask >> item.sphere->GetGameObject().Layer()) & 1u);
            EXPECT_EQ(found.count(item.name) == 1, expected) << "step " << step << ": overlap and " << item.name;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(touching, 2000) << "the field is crowded enough to test";
    EXPECT_GT(judged, 100000);
}

}  // namespace
}  // namespace host::testing
