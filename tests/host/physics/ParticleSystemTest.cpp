/*
 * Checks emission, flight, hits and repeatability of a ParticleSystem by stepping the world and
 * reading the live particles and the journal. The fixture sets up one idle spitter that faces +z
 * and, once played, gives a single burst of 20 particles that can hit only layer 3. Each test
 * changes the settings it needs and then calls Play itself.
 */
#include "PhysicsFixture.h"

namespace host::testing {
namespace {

class ParticleSystemTest : public PhysicsTest {
protected:
    ParticleSystemTest() {
        GameObject& o = Object("spitter", {0, 1, 0});
        o.GetTransform().SetRotation(Quaternion::LookRotation({0, 0, 1}));
        world.BeginBatch();
        system = &o.AddComponent<ParticleSystem>();
        system->SetPlayOnAwake(false);
        world.EndBatch();
        // With no steady emission the burst is the only source, so the tests can expect exact
        // counts.
        system->SetEmissionRate(0);
        system->SetBurstCount(20);
        system->SetConeAngle(10);
        system->SetStartSpeed(10);
        system->SetStartLifetime(3);
        system->SetLoop(false);
        system->SetCollisionMask(1u << 3);
        Listen(*system);
    }
    int Hits(const std::string& entry) const { return int(std::count(journal.begin(), journal.end(), entry)); }
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, ConeBurstHitsABoxAndEveryHitIsReportedToBothSides) {
    Listen(Box("target", {0, 1, 6}, {6, 6, 1}, 3));
    system->Play();
    world.Step();
    EXPECT_EQ(system->ParticleCount(), 20);
    // Fifty frames are one second, enough for 10 units, while the near face of the box is at z =
    // 5.5.
    world.StepFrames(50);  // 6 units at 10 per second
    EXPECT_EQ(system->ParticleCount(), 0) << "particles die where they hit";
    EXPECT_EQ(Hits("target particle:spitter"), 20);
    EXPECT_EQ(Hits("spitter particle:target"), 20);
}

TEST_F(ParticleSystemTest, ParticlesIgnoreCollidersOffTheMaskAndFadeAfterTheirLifetime) {
    Listen(Box("wall", {0, 1, 6}, {6, 6, 1}, 2));
    system->Play();
    world.StepFrames(100);
    EXPECT_EQ(Hits("wall particle:spitter"), 0);
    EXPECT_EQ(system->ParticleCount(), 20) << "still alive after 2 s";
    // Two seconds at speed 10 is 20 units. Even at the edge of a 10 degree cone that is about 19.7
    // along z, far behind the wall.
    for (const auto& p : system->Particles()) EXPECT_GT(p.position.z, 15);
    // This brings the total to 160 frames or 3.2 seconds, just over the lifetime of 3.
    world.StepFrames(60);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateWithItsColourAndFallsWithGravity) {
    system->SetBurstCount(0);
    system->SetEmissionRate(50);
    system->SetDuration(1);
    system->SetGravityModifier(1);
    system->SetStartColor(Color::Red());
    // With no spread the particles start out level, so the downward speed checked below comes from
    // gravity alone.
    system->SetConeAngle(0);
    system->Play();
    world.StepFrames(50);  // the one-second duration
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 50);
    const auto& first = system->Particles().front();
    EXPECT_EQ(first.color, Color::Red());
    EXPECT_LT(first.velocity.y, -9) << "a second of gravity";
    world.StepFrames(10);
    EXPECT_EQ(system->ParticleCount(), 50) << "no emission after the duration";
    system->Stop(true);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto positions = [this](std::uint64_t seed) {
        // The particles of the previous run are cleared first; otherwise they would be mixed into
        // the positions returned.
        system->Stop(true);
        system->SetSeed(seed);
        system->Play();
        world.StepFrames(5);
        std::vector<Vector3> out;
        for (const auto& p : system->Particles()) out.push_back(p.position);
        return out;
    };
    auto a = positions(7), b = positions(7), c = positions(8);
    ASSERT_EQ(a.size(), 20u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    // Without this check a system that ignored its seed would pass too.
    EXPECT_NE(a[0], c[0]);
}

}  // namespace
}  // namespace host::testing
