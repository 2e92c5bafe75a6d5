/*
 * Checks how a body loses and regains hit points, dies and reacts to hits, using the arena scene
 * or a small scene of its own. Damage takes effect inside the call, so events, counts and causes
 * are compared directly after it. What a death removes goes only with the next world step, so the
 * dead body can still be read until then. Colour and screen effects run over time and are sampled
 * after a number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Arena.h"
#include "game/combat/Body.h"
#include "game/combat/HitPointsPresenter.h"
#include "game/core/Log.h"
#include "host/camera/Camera.h"
#include "host/camera/CameraShaker.h"
#include "host/content/ContentHarness.h"
#include "host/content/ContentLibrary.h"
#include "host/content/Instantiate.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/ParticleSystem.h"
#include "host/render/Renderer.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace game::testing {
namespace {

// One run of hits on a fresh body. A lethal hit adds "died" in place of a count, and `remaining`
// is what was left before it.
struct DamageCase {
    const char* name;
    int hitPoints;
    std::vector<int> hits;
    std::vector<std::string> events;  // after the first frame's "max/max"
    int remaining;
};

// For 5 hit points and hits of 2 and 3, the first leaves 3 and reports "3/5". The second equals
// what is left, so it kills, reports only "died" and leaves the count at 3.
TEST(Body, DamageStepsDownAndTheHitThatReachesTheHitPointsKills) {
    const std::vector<DamageCase> cases{
        {"three single hits", 3, {1, 1, 1}, {"2/3", "1/3", "died"}, 1},
        {"damage equal to the hit points", 3, {3}, {"died"}, 3},
        {"equal to what is left", 5, {2, 3}, {"3/5", "died"}, 3},
        {"more than is left", 5, {4, 9}, {"1/5", "died"}, 1},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a("\"_hpCount\": " + std::to_string(c.hitPoints));
        // The arena has already run the first frame, which reports the full count. That entry is
        // checked and then cleared, so the cases list only what the hits cause.
        ASSERT_EQ(a.events, std::vector<std::string>{std::to_string(c.hitPoints) + "/" + std::to_string(c.hitPoints)});
        a.events.clear();
        // No step between the hits: the events must come from the calls themselves, and the body
        // must still exist for the checks that follow.
        for (int hit : c.hits) a.body->TakeDamage(hit, 2, 2);
        EXPECT_EQ(a.events, c.events);
        EXPECT_EQ(a.body->CurrentHitPoints(), c.remaining);  // the lethal hit leaves the count as it was
        EXPECT_TRUE(a.Shaker().History().empty());           // the view jolt is off
    }
}

TEST(Body, ABodyHitBeforeItsFirstFrameTakesTheHitOnItsFullHitPoints) {
    // A zombie thrown into a hail of bullets: hit in the physics step before its first Update.
    host::testing::ContentHarness h;
    h.folder.Write("templates/zombie.json", R"({"name": "Zombie", "components": [
        {"type": "Body", "_hpCount": 4, "_renderer": "Model", "_useColorReaction": true}],
        "children": [{"name": "Model", "components": [{"type": "Renderer"}]}]})");
    h.folder.Write("scenes/empty.json", R"({"objects": []})");
    h.LoadNow("scenes/empty.json");
    std::vector<host::ContentError> errors;
    const host::Template zombie = h.Scenes().Content()->LoadTemplate("templates/zombie.json", errors);
    // The world is not stepped after this, so the hit arrives before the body's first update.
    // Starting from 4, a remainder of 3 shows that the hit points were already full by then.
    Body* body = host::Instantiate<Body>(zombie, {}, host::Quaternion::Identity());
    body->TakeDamage(1, 0, 0);
    EXPECT_EQ(body->CurrentHitPoints(), 3);
    body->TakeDamage(3, 0, 0);
    EXPECT_EQ(body->CurrentHitPoints(), 3) << "the killing hit leaves the count; the body is dead";
    // A body killed before its first frame is still removed by that frame. `body` points to a
    // deleted object from here on.
    h.world.Step();
    EXPECT_EQ(h.world.Find("Zombie"), nullptr);
}

// Two calls hit the dead body. The one with a cause changes `lastAttackType` to Saw, and the one
// without leaves that alone; neither lowers the count, raises an event or shakes the camera.
TEST(Body, DamageAfterDeathChangesNothingButTheFourArgumentFormStillRecordsItsCause) {
    Arena a(R"("_hpCount": 2, "_useViewJolt": true)");
    a.body->TakeDamage(5, DangerType::EnemyJumper, 2, 2);
    ASSERT_TRUE(a.body->IsDead());
    EXPECT_EQ(a.body->lastAttackType, DangerType::EnemyJumper);
    // Taken after the lethal hit, so the shake of the death itself is included and only later ones
    // would make a difference.
    const std::size_t shakes = a.Shaker().History().size();
    a.events.clear();
    a.body->TakeDamage(1, DangerType::Saw, 2, 2);
    a.body->TakeDamage(1, 2, 2);
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(a.body->lastAttackType, DangerType::Saw);
    EXPECT_EQ(a.body->CurrentHitPoints(), 2);
    EXPECT_EQ(a.Shaker().History().size(), shakes);
}

TEST(Body, TheThreeArgumentFormKeepsThePreviousCause) {
    Arena a(R"("_hpCount": 5)");
    a.body->TakeDamage(1, DangerType::EnemyThrower, 2, 2);
    a.body->TakeDamage(1, 2, 2);
    EXPECT_EQ(a.body->lastAttackType, DangerType::EnemyThrower);
}

// Handlers run in the order they were added. The arena's own was added at loading, so "died" comes
// first, and the three observations made here follow it.
TEST(Body, OnDiedHandlersSeeTheWholeBodyBeforeItIsTakenApart) {
    Arena a(R"("_hpCount": 3, "_presenterOnStart": true)");
    host::GameObject* model = a.world.Find("Model");
    host::BoxCollider* rootCollider = a.player->GetComponent<host::BoxCollider>();
    ASSERT_NE(a.Bar(), nullptr);
    host::GameObject* bar = &a.Bar()->GetGameObject();
    // An alias of the arena's list, so that both handlers write into one sequence and their order
    // can be compared.
    std::vector<std::string>& seen = a.events;
    a.body->OnDied.Add([&] {
        seen.push_back(model->GetTransform().Parent() == &a.player->GetTransform() ? "model held" : "model loose");
        seen.push_back(rootCollider->Enabled() ? "animated" : "ragdoll");
        seen.push_back(a.body->Presenter() ? "bar shown" : "no bar");
        a.body->TakeDamage(1, 2, 2);  // already dead: ignored
    });
    a.events.clear();
    a.body->TakeDamage(3, 2, 2);
    EXPECT_EQ(a.events, (std::vector<std::string>{"died", "model held", "animated", "bar shown"}));
    // Once the call has returned, the model is detached and the root collider is off, all without
    // a step. The handler saw the opposite of both, so the taking apart comes after the handlers.
    EXPECT_EQ(model->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(rootCollider->Enabled());

    // These references turn empty when their object is destroyed. The raw pointers would dangle
    // after the step and could not be tested.
    host::Ref<host::GameObject> playerRef(a.player), barRef(bar), extraRef(a.world.Find("Extra"));
    a.world.Step();
    EXPECT_FALSE(playerRef.Get());
    EXPECT_FALSE(barRef.Get());
    EXPECT_FALSE(extraRef.Get());
    EXPECT_EQ(a.world.Find("Model"), model);  // the corpse stays
}

// From 95, healing 10 would give 105 and is cut to 100, and the call still returns true because
// something was gained. After 50 damage the same heal gives 60. At full health it returns false
// and raises no event.
TEST(Body, HealFillsUpToTheMaximumAndDoesNothingAtFullHealth) {
    Arena a(R"("_hpCount": 100, "_presenterOnStart": true)");
    a.events.clear();
    EXPECT_FALSE(a.body->Heal(10));
    EXPECT_TRUE(a.events.empty());

    a.body->TakeDamage(5, 2, 2);
    EXPECT_TRUE(a.body->Heal(10));
    a.body->TakeDamage(50, 2, 2);
    EXPECT_TRUE(a.body->Heal(10));
    EXPECT_EQ(a.events, (std::vector<std::string>{"95/100", "100/100", "50/100", "60/100"}));
    EXPECT_EQ(Arena::Label(a.FloatingBar()), "60");
    EXPECT_FLOAT_EQ(Arena::Fill(a.FloatingBar()), 0.6f);
}

// 7.5 becomes 8 but 6.5 becomes 6, since a half goes to the even neighbour; plain rounding up
// would give 7. The result becomes both the maximum and the current count.
TEST(Body, SetHitPointsRoundsHalvesToEvenAndHealsFullyWithoutAnEvent) {
    struct Case {
        float value;
        int expected;
    };
    Log::debug = true;
    for (const Case c : {Case{7.5f, 8}, Case{6.5f, 6}, Case{6.4f, 6}, Case{12.0f, 12}}) {
        SCOPED_TRACE(c.value);
        Arena a(R"("_hpCount": 4, "_presenterOnStart": true)");
        // Attached after the arena is built, so entries from loading are not counted. The single
        // entry expected below also means that the hit of 3 logs nothing.
        auto log = std::make_shared<host::MemoryLogSink>();
        a.world.GetLog().AddSink(log);
        // Leaves 1 of 4, so the full heal that follows is visible in the count and in the bar.
        a.body->TakeDamage(3, 2, 2);
        a.events.clear();
        a.body->SetHitPoints(c.value);
        EXPECT_EQ(a.body->MaxHitPoints(), c.expected);
        EXPECT_EQ(a.body->CurrentHitPoints(), c.expected);
        EXPECT_TRUE(a.events.empty());
        EXPECT_EQ(Arena::Label(a.FloatingBar()), std::to_string(c.expected));
        EXPECT_FLOAT_EQ(Arena::Fill(a.FloatingBar()), 1.0f);
        ASSERT_EQ(log->Entries().size(), 1u);
        EXPECT_EQ(log->Entries()[0].text, "<color=#00FFFF>HP CHANGED " + std::to_string(c.expected) + "</color>");
    }
    Log::debug = false;
}

// Three hits on a body of 3: the first flash runs its full course, the second is cut short, and
// the third kills while the colours are still on their way back.
TEST(Body, AHitFlashesAPrivateCopyOfTheModelMaterialAndTheCorpseKeepsTheHitColours) {
    Arena a(R"("_hpCount": 3, "_useColorReaction": true, "_reactionDuration": 0.1)");
    // The name shows that the model has its own copy before any hit. The reference stays usable
    // after the death because the model remains in the world as the corpse.
    host::Material& own = a.ModelMaterial();
    EXPECT_EQ(own.Name(), "Material (Instance)");

    a.body->TakeDamage(1, 2, 2);
    a.world.Step();  // 1/60 s into the 0.02 s flash
    EXPECT_TRUE(Near(own.GetColor(), kHit, 0.1f)) << own.GetColor();
    EXPECT_TRUE(Near(own.GetColor("_ColorDim"), kHitDim, 0.1f)) << own.GetColor("_ColorDim");
    a.world.StepSeconds(0.15);
    EXPECT_EQ(own.GetColor(), kNormal);
    EXPECT_EQ(own.GetColor("_ColorDim"), kNormalDim);

    a.body->TakeDamage(1, 2, 2);
    a.world.StepFrames(4);  // on the way back
    EXPECT_FALSE(Near(own.GetColor(), kHit, 0.01f));
    a.body->TakeDamage(1, 2, 2);
    // Far longer than a flash needs to return, yet the colours equal the hit colours exactly:
    // after a lethal hit there is no way back to normal.
    a.world.StepSeconds(0.2);
    EXPECT_EQ(own.GetColor(), kHit);
    EXPECT_EQ(own.GetColor("_ColorDim"), kHitDim);
}

// Both renderers name the same material file. Only A has a body, so a flash that wrote to the
// shared material would colour B as well.
TEST(Body, TheColourFlashLeavesOtherModelsOfTheSharedMaterialAlone) {
    ::host::testing::ContentHarness h;
    h.folder.Write("materials/skin.json", R"({"type": "Material", "_colors": [{"name": "_Color", "value": [0.5, 0.5, 0.5, 1]}]})");
    h.folder.Write("scenes/twins.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Renderer", "_materials": ["materials/skin.json"]},
            {"type": "Body", "_hpCount": 3, "_useColorReaction": true, "_renderer": ".", "_reactionColor": [1, 0, 0, 1]}]},
        {"name": "B", "components": [{"type": "Renderer", "_materials": ["materials/skin.json"]}]}]})");
    h.LoadNow("scenes/twins.json");
    h.world.Step();
    h.Find<Body>("A").TakeDamage(1, 2, 2);
    h.world.Step();
    EXPECT_TRUE(Near(h.Find<host::Renderer>("A").SharedMaterial()->GetColor(), kHit, 0.1f));
    EXPECT_EQ(h.Find<host::Renderer>("B").SharedMaterial()->GetColor(), kNormal);
}

// Fading in and out takes 0.15 s and the 18 frames cover 0.3 s, so the image must be clear again
// at the end. The peak is collected frame by frame because the alpha only passes through it.
TEST(Body, AHitFadesTheScreenImageInAndOut) {
    Arena a(R"("_hpCount": 3, "_useScreenReaction": true, "_screenReactionFadeIn": 0.05, "_screenReactionFadeOut": 0.1)");
    host::Image& flash = a.Find<host::Image>("Flash");
    a.body->TakeDamage(1, 2, 2);
    float peak = 0;
    for (int frame = 0; frame < 18; ++frame) {
        a.world.Step();
        peak = std::max(peak, flash.Alpha());
    }
    EXPECT_NEAR(peak, 0.2f, 0.01f);
    EXPECT_FLOAT_EQ(flash.Alpha(), 0);
}

// The third hit kills the body and shakes too, which makes three entries. The last two arguments
// of a hit arrive as magnitude and roughness, while the fade times are the same for each shake.
TEST(Body, TheViewJoltShakesTheCameraOnEveryHitAndAtDeath) {
    Arena a(R"("_hpCount": 3, "_useViewJolt": true)");
    a.body->TakeDamage(1, 2, 2);
    a.body->TakeDamage(1, 3, 4);
    a.body->TakeDamage(1, 2, 2);
    const std::vector<host::CameraShake>& shakes = a.Shaker().History();
    ASSERT_EQ(shakes.size(), 3u);
    EXPECT_EQ(shakes[1].magnitude, 3);
    EXPECT_EQ(shakes[1].roughness, 4);
    for (const host::CameraShake& s : shakes) {
        EXPECT_FLOAT_EQ(s.fadeInTime, 0.1f);
        EXPECT_FLOAT_EQ(s.fadeOutTime, 1.0f);
    }
}

// The first hit takes the count from 3 to 2 and sets another cause, so a final 1 and Spew can only
// come from the particle.
TEST(Body, ASpitParticleDoesOnePointOfDamageAndMarksTheBodySpew) {
    Arena a(R"("_hpCount": 3, "_useViewJolt": true)");
    a.body->TakeDamage(1, DangerType::EnemyBoss_2, 2, 2);
    host::GameObject& spitter = a.world.CreateGameObject("Spitter");
    spitter.GetTransform().SetPosition({0, 0, -4});
    // Play-on-awake is switched off inside the batch and the emission is set up after it, so
    // nothing is emitted before `Play`.
    a.world.BeginBatch();
    host::ParticleSystem& spit = spitter.AddComponent<host::ParticleSystem>();
    spit.SetPlayOnAwake(false);
    a.world.EndBatch();
    // No steady rate and a burst of one give a single particle, and the zero cone angle keeps it
    // on a straight line. From z = -4 at speed 10 it needs about 0.4 s to the body, well within
    // the second that follows.
    spit.SetEmissionRate(0);
    spit.SetBurstCount(1);
    spit.SetConeAngle(0);
    spit.SetStartSpeed(10);
    spit.SetLoop(false);
    // Bit 0 is the default layer, where the arena's player is since its JSON sets no other.
    spit.SetCollisionMask(1u);
    spit.Play();
    a.world.StepSeconds(1);
    EXPECT_EQ(a.body->CurrentHitPoints(), 1);
    EXPECT_EQ(a.body->lastAttackType, DangerType::Spew);
    ASSERT_EQ(a.Shaker().History().size(), 2u);
    EXPECT_FLOAT_EQ(a.Shaker().History()[1].magnitude, 0.2f);
    EXPECT_FLOAT_EQ(a.Shaker().History()[1].roughness, 0.2f);
}

}  // namespace
}  // namespace game::testing
