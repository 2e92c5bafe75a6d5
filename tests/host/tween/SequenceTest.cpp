/*
 * Plays sequences of tweens on a stepped world and checks where a box stands at chosen times. The
 * fixture owns the world, the box and a log of callbacks; a test builds its sequence, moves time
 * on with At and then reads positions. At takes time since the test began, not a further delay, so
 * successive calls must ask for growing times. Moves whose midpoints are checked use a linear
 * ease, so expected positions follow from plain proportion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/World.h"
#include "host/tween/Sequence.h"
#include "host/tween/Tween.h"

namespace host {
namespace {

class Sequences : public ::testing::Test {
protected:
    World world;
    // Must stay below world: members are initialized in declaration order, and this one calls into
    // it.
    Transform& box = world.CreateGameObject("box").GetTransform();
    std::vector<std::string> log;

    Tween MoveX(float to, float duration) { return Tween::MoveX(box, to, duration).SetEase(Ease::Linear); }
    // Steps until `seconds` of game time have passed since the test began (frames of 1/60 s).
    void At(double seconds) {
        while (world.GetTime().GameTime() + 1e-6 < seconds) world.Step();
    }
};

// The steps lie at 0 to 1 s (move on x), 0 to 0.5 s (joined scale), 1 to 1.5 s (gap) and 1.5 to
// 2.5 s (move on y), with the callback at 2.5 s.
TEST_F(Sequences, AppendJoinIntervalAndCallbackOnOneTimeline) {
    bool done = false;
    Sequence s = Sequence::Create(world)
                     .Append(MoveX(10, 1))
                     .Join(Tween::Scale(box, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("scaled"); }))
                     .AppendInterval(0.5f)
                     .Append(Tween::MoveY(box, 4, 1).SetEase(Ease::Linear))
                     .AppendCallback([&] { log.push_back("callback"); })
                     .OnComplete([&] { done = true; });
    // 1 + 0.5 + 1: the joined scale ends inside the first move and the callback has no length, so
    // neither adds time.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    At(0.5);
    EXPECT_EQ(box.Position(), Vector3(5, 0, 0));
    EXPECT_EQ(box.LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(log, std::vector<std::string>{"scaled"});
    At(1.25);
    EXPECT_EQ(box.Position(), Vector3(10, 0, 0));
    box.SetPosition({10, 1, 0});  // the vertical move has not started: it will start from here
    At(2.0);
    // Half of the way from the y set by hand to the target: 1 + (4 - 1) * 0.5 = 2.5. Had the start
    // been read when the sequence was built, y would be 2.
    EXPECT_EQ(box.Position(), Vector3(10, 2.5f, 0));
    EXPECT_TRUE(log.size() == 1 && !done);
    At(2.5);
    EXPECT_EQ(box.Position(), Vector3(10, 4, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"scaled", "callback"}));
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.IsActive());
}

// The prepended gap pushes the inserted move from 0.5 s to 1.0 s. The callback is inserted after
// that, so its 0.25 s counts on the timeline as already shifted.
TEST_F(Sequences, InsertPrependIntervalAndInsertCallback) {
    Tween later = MoveX(10, 1);
    Sequence::Create(world).Insert(0.5f, later).PrependInterval(0.5f).InsertCallback(0.25f, [&] {
        log.push_back("quarter");
    });
    // Set after building but before the move begins at 1.0 s, so the move runs from -3 to 10 and
    // is at -3 + 13 * 0.5 = 3.5 at 1.5 s.
    box.SetPosition({-3, 0, 0});
    At(0.75);
    EXPECT_EQ(box.Position().x, -3.0f) << "a placed tween writes nothing before its time";
    EXPECT_EQ(log, std::vector<std::string>{"quarter"});
    // A tween waiting for its place in a sequence counts as active, though not as complete.
    EXPECT_TRUE(later.IsActive());
    EXPECT_FALSE(later.IsComplete());
    At(1.5);
    EXPECT_NEAR(box.Position().x, 3.5f, 1e-4);
    At(2.0);
    EXPECT_NEAR(box.Position().x, 10, 1e-4);
    EXPECT_FALSE(later.IsActive()) << "held tweens go with their sequence";
}

struct SequenceLoopCase {
    LoopType type;
    double seconds;
    float x;
    int ends;  // times the playhead went past the end-of-timeline callback
};

class SequenceLoops : public Sequences, public ::testing::WithParamInterface<SequenceLoopCase> {};

// Two steps of 0.5 s on x: 0 -> 10, then on from there to 20; played twice.
TEST_P(SequenceLoops, RestartRewindsYoyoPlaysBack) {
    const SequenceLoopCase c = GetParam();
    int ends = 0;
    Sequence::Create(world)
        .Append(MoveX(10, 0.5f))
        .Append(MoveX(20, 0.5f))
        .AppendCallback([&] { ++ends; })
        .SetLoops(2, c.type);
    At(c.seconds);
    EXPECT_NEAR(box.Position().x, c.x, 1e-3) << c.seconds << " s";
    EXPECT_EQ(ends, c.ends);
}

// One pass lasts 1 s. At 1.25 s Restart is 0.25 s into its second pass, so x is 5, while Yoyo is
// on its way back at timeline position 0.75 s, so x is 15. At 2.5 s both have finished: Restart
// has met the callback twice and rests at 20; Yoyo is back at 0 with a count of 1, since playing
// back does not run the callback again.
INSTANTIATE_TEST_SUITE_P(BothKinds, SequenceLoops,
                         ::testing::Values(SequenceLoopCase{LoopType::Restart, 0.75, 15, 0},
                                           SequenceLoopCase{LoopType::Restart, 1.25, 5, 1},
                                           SequenceLoopCase{LoopType::Restart, 1.75, 15, 1},
                                           SequenceLoopCase{LoopType::Restart, 2.5, 20, 2},
                                           SequenceLoopCase{LoopType::Yoyo, 1.25, 15, 1},
                                           SequenceLoopCase{LoopType::Yoyo, 1.75, 5, 1},
                                           SequenceLoopCase{LoopType::Yoyo, 2.5, 0, 1}));

// Killing the sequence also ends the steps it holds: the running move stays at x 5, and the one on
// y, due at 1 s, does not begin.
TEST_F(Sequences, KillMidwayStopsEveryStepWithoutCompleting) {
    bool done = false;
    Tween first = MoveX(10, 1);
    Sequence s = Sequence::Create(world).Append(first).Append(Tween::MoveY(box, 5, 1)).OnComplete([&] { done = true; });
    At(0.5);
    s.Kill();
    At(3);
    EXPECT_NEAR(box.Position().x, 5, 1e-4);
    EXPECT_EQ(box.Position().y, 0.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(first.IsActive());
    // Counts the held tweens too, so a step left behind by the kill would show here.
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

// Both moves start at 0, so the loss of one at 0.25 s must not hold up the other, nor keep the
// sequence from completing at 1 s.
TEST_F(Sequences, HeldTweenOfADestroyedTargetDropsOutAndTheRestPlaysOn) {
    GameObject& doomed = world.CreateGameObject("doomed");
    bool done = false;
    Sequence::Create(world)
        .Append(Tween::MoveX(doomed.GetTransform(), 10, 1))
        .Join(MoveX(10, 1))
        .OnComplete([&] { done = true; });
    At(0.25);
    world.Destroy(doomed);
    At(1.1);
    EXPECT_NEAR(box.Position().x, 10, 1e-4);
    EXPECT_TRUE(done);
}

// The inner sequence fills 0.5 to 1.5 s of the outer one, and the last move follows until 2.5 s.
// At 1.25 s the inner one is 0.75 s in, halfway back from 10 to 0; at 2.0 s the last move is
// halfway from 0 to -10.
TEST_F(Sequences, NestedSequenceTakesItsOwnLength) {
    Sequence inner = Sequence::Create(world).Append(MoveX(10, 0.5f)).Append(MoveX(0, 0.5f));
    Sequence::Create(world).Append(Tween::MoveY(box, 1, 0.5f).SetEase(Ease::Linear)).Append(inner).Append(MoveX(-10, 1));
    At(0.75);
    EXPECT_EQ(box.Position(), Vector3(5, 1, 0));
    At(1.25);
    EXPECT_NEAR(box.Position().x, 5, 1e-4);
    At(2.0);
    EXPECT_NEAR(box.Position().x, -5, 1e-4);
}

TEST_F(Sequences, OnlyFreshTweensJoinAndOnlyBeforeTheSequenceStarts) {
    Tween running = MoveX(10, 1);
    // One step is enough to start the tween, which bars it from being placed in a sequence.
    world.Step();
    Sequence s = Sequence::Create(world).AppendInterval(1).Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 1) << "a started tween cannot be placed";
    world.StepFrames(2);
    Tween late = Tween::ScaleY(box, 2, 1);
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 1) << "a started sequence takes nothing";
    // A refused tween is left alone and goes on playing by itself.
    EXPECT_TRUE(running.IsActive());
    EXPECT_TRUE(late.IsActive());
    // 1 + 2 + 57 frames make the full second of the refused move, so it must have reached its end
    // on its own clock.
    world.StepFrames(57);
    EXPECT_NEAR(box.Position().x, 10, 1e-4);
}

TEST_F(Sequences, RealtimeSequenceIgnoresSlowMotion) {
    world.GetTime().SetTimeScale(0.25f);
    // The clock is set on the sequence alone and the held move follows it. Thirty frames are 0.5 s
    // of real time, hence 5; on the scaled clock it would be 0.125 s and 1.25. Frames are counted
    // because At waits for game time.
    Sequence::Create(world).Append(MoveX(10, 1)).SetUpdate(TweenUpdate::Realtime);
    world.StepFrames(30);
    EXPECT_NEAR(box.Position().x, 5, 1e-4);
}

}  // namespace
}  // namespace host
