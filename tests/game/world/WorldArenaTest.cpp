/*
 * Loads the bundled arena scene as a whole and checks that its parts work together: a shot barrel,
 * the packs near it, the guide arrow, the indicator and the spikes. The fixture hands the content
 * to the scene manager, loads the scene and steps once before a test looks at it. Objects are
 * found by their names in the scene, so renaming one there breaks these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/combat/Body.h"
#include "game/combat/Bullet.h"
#include "game/world/Spikes.h"
#include "game/world/Target.h"
#include "game/world/WayIndicator.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/scene/SceneManager.h"
#include "host/ui/OffScreenIndicator.h"

namespace game::testing {
namespace {

// The bundled dressed arena, loaded from the bundled content and left alone (no one plays).
struct WorldArena {
    host::World world;
    WorldArena() {
        auto& scenes = world.Get<host::SceneManager>();
        // Content must be set first, because the scene path is resolved within it.
        scenes.SetContent(host::LoadContent(std::filesystem::path(ROTWAVE_SOURCE_DIR) / "content"));
        scenes.LoadScene("scenes/world_arena.json");
        world.Step();
    }
    host::GameObject* Find(const std::string& name) { return world.Find(name); }
    int Count(const std::string& name) {
        int n = 0;
        // Objects already on their way out are skipped, so only those that are staying count.
        for (const auto& o : world.Objects()) n += o->Name() == name && !o->IsDestroying();
        return n;
    }
};

TEST(WorldArena, ABulletInABarrelKillsThePackBesideItAndTheDebrisClearsAway) {
    WorldArena a;
    ASSERT_NE(a.Find("BarrelA"), nullptr);
    std::vector<host::ContentError> errors;
    const host::Template bullet =
        a.world.Get<host::SceneManager>().Content()->LoadTemplate("templates/bullets/ar.json", errors);
    const host::Vector3 barrel = a.Find("BarrelA")->GetTransform().Position();
    // References are used instead of raw pointers because a body may be destroyed along with its
    // object during the steps below, and a reference then tests false.
    host::Ref<Body> beside = a.Find("PackJumperA")->GetComponent<Body>();
    host::Ref<Body> away = a.Find("PackSpitter")->GetComponent<Body>();
    // The bullet starts 2 units behind the barrel on z and 0.6 up; with an identity rotation it
    // flies along +z into it.
    Bullet* shot = host::Instantiate<Bullet>(bullet, barrel + host::Vector3{0, 0.6f, -2}, host::Quaternion::Identity());
    shot->Fire(1, false);
    a.world.StepSeconds(0.5);
    EXPECT_EQ(a.Find("BarrelA"), nullptr);
    EXPECT_EQ(a.Count("BarrelDebris"), 1);
    EXPECT_EQ(a.Count("Explosion"), 1);
    // A pack member that died may already be gone, so a missing body counts as killed. The far one
    // must exist, since its hit points are read.
    EXPECT_TRUE(!beside || beside->IsDead()) << "beside the barrel";
    ASSERT_TRUE(away);
    EXPECT_EQ(away->CurrentHitPoints(), away->MaxHitPoints()) << "out of its reach";
    a.world.StepSeconds(3);
    EXPECT_EQ(a.Count("BarrelDebris"), 0);
    EXPECT_EQ(a.Count("Explosion"), 0);
}

TEST(WorldArena, CarriesItsGuidesAndItsSpikesCycle) {
    WorldArena a;
    auto* arrow = WayIndicator::Instance();
    ASSERT_NE(arrow, nullptr);
    a.world.StepSeconds(0.5);
    const host::Vector3 toFinish =
        a.Find("FinishLine")->GetTransform().Position() - a.Find("Player")->GetTransform().Position();
    // Both vectors have length 1, so a dot product above 0.99 means the arrow is within about 8
    // degrees of the finish.
    EXPECT_GT(host::Vector3::Dot(arrow->GetTransform().Forward(), toFinish.Normalized()), 0.99f);
    EXPECT_EQ(a.world.FirstOfType<host::OffScreenIndicator>()->Targets().size(), 0u) << "nothing left behind yet";
    EXPECT_EQ(a.world.AllOfType<Target>().size(), 6u);  // one per zombie
    auto* spikes = a.Find("SpikeStrip")->GetComponent<Spikes>();
    // The spikes are still down at about 0.5 s and up at about 2.5 s; the times count from the
    // load.
    EXPECT_FALSE(spikes->Activated());
    a.world.StepSeconds(2);
    EXPECT_TRUE(spikes->Activated());
}

}  // namespace
}  // namespace game::testing
