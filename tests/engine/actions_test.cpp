// Action semantics: exact end values, stacking, sequence time overflow, repeats, zero-length
// actions, 8-bit opacity, and safety of callbacks that change the world mid-step.
#include <cmath>
#include <functional>
#include "test_support.h"

namespace enginetest {
namespace {

using ActionsTest = StageTest;

// Frames a duration needs at the fixed 1/60 s step.
int framesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)); }

// One row of the end-value table. The node is put in its start state, the action is made and run
// for its whole length, and the node is then compared with the end value without any tolerance.
struct EndCase {
    const char* name;
    // Runs before the action is started, so start-dependent actions such as move-by and rotate-by
    // see these values. An empty body means the new node's own state will do.
    std::function<void(Node*)> prepare;
    // A factory rather than a ready action, so each action is made only when its own case runs.
    std::function<Action*()> make;
    // Must be the full length of what make builds, because the frame count comes from it: 0.1 +
    // 0.15 = 0.25 s for the sequence, and the longest child's 0.5 s for the spawn.
    float duration;
    std::function<void(Node*)> expectEnd;
};

// The float checks use EXPECT_EQ on purpose. A tween that only summed its per-frame steps would
// drift by rounding. The by-actions must end on the single sum of start and delta, such as 1.1f +
// 10.3f, and the to-actions on the very constant they were given.
TEST_F(ActionsTest, FinishedActionsLandExactlyOnTheirEndValues) {
    const EndCase cases[] = {
        {"move-by", [](Node* n) { n->setPosition(1.1f, 2.2f); },
         [] { return MoveBy::create(0.5f, Vec2(10.3f, -4.7f)); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1.1f + 10.3f, 2.2f - 4.7f)); }},
        {"move-to", [](Node* n) { n->setPosition(0.1f, 0.2f); },
         [] { return MoveTo::create(0.3f, Vec2(0.3f, 0.7f)); }, 0.3f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.3f, 0.7f)); }},
        {"jump-to", [](Node* n) { n->setPosition(60, 1866); },
         [] { return JumpTo::create(0.8f, Vec2(512, 800), 50, 1); }, 0.8f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(512, 800)); }},
        {"scale-to uniform", [](Node* n) { n->setScale(0.8f); }, [] { return ScaleTo::create(0.2f, 0.9f); },
         0.2f, [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.9f); EXPECT_EQ(n->getScaleY(), 0.9f); }},
        {"scale-to per axis", [](Node*) {}, [] { return ScaleTo::create(0.5f, 0.0f, 1.27f); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.0f); EXPECT_EQ(n->getScaleY(), 1.27f); }},
        {"rotate-to", [](Node* n) { n->setRotation(30); }, [] { return RotateTo::create(0.2f, -5.0f); }, 0.2f,
         [](Node* n) { EXPECT_EQ(n->getRotation(), -5.0f); }},
        {"rotate-by", [](Node* n) { n->setRotation(0.1f); }, [] { return RotateBy::create(0.6f, 360.0f); }, 0.6f,
         [](Node* n) { EXPECT_EQ(n->getRotation(), 0.1f + 360.0f); }},
        {"fade-in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.5f); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"fade-out", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(0.5f); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade-to", [](Node*) {}, [] { return FadeTo::create(0.5f, 150); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
        {"tint-to", [](Node* n) { n->setColor(Color3B::black()); }, [] { return TintTo::create(0.2f, 150, 150, 150); },
         0.2f, [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(150, 150, 150)); }},
        {"elastic-out scale", [](Node* n) { n->setScale(0.5f); },
         [] { return EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.5f); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
        {"elastic-in move", [](Node*) {},
         [] { return EaseElasticIn::create(MoveTo::create(0.7f, Vec2(33.3f, 44.4f)), 0.3f); }, 0.7f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(33.3f, 44.4f)); }},
        {"sequence of tos", [](Node*) {},
         [] { return Sequence::create(MoveTo::create(0.1f, Vec2(5, 5)), ScaleTo::create(0.15f, 0.3f)); }, 0.25f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(5, 5)); EXPECT_EQ(n->getScale(), 0.3f); }},
        {"spawn", [](Node*) {},
         [] { return Spawn::create({ScaleTo::create(0.5f, 0.0f), MoveTo::create(0.3f, Vec2(61 - 130, 49))}); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.0f); EXPECT_EQ(n->getPosition(), Vec2(61 - 130, 49)); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        c.prepare(n);
        n->runAction(c.make());
        // 0.25 s gives ceil(15 - 0.001) = 15 frames. The small subtraction in framesFor keeps a
        // product that rounds slightly above a whole number from costing one more frame.
        int frames = framesFor(c.duration);
        // Stopping one frame short pins the finish from both sides: the action must still be
        // running here and be gone after the next step.
        runner.step(frames - 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1) << "finished a frame early";
        runner.step(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        c.expectEnd(n);
    }
}

// Actions of the same kind on one node must each add their own change to its current value. If
// each wrote its own start plus progress, the last one stepped would wipe out the others.
TEST_F(ActionsTest, ByActionsOnOneNodeAddUp) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, Vec2(100, 0)));
    n->runAction(MoveBy::create(1, Vec2(0, 50)));
    n->runAction(RotateBy::create(1, 90));
    n->runAction(RotateBy::create(0.5f, 45));
    runner.step(30);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 25, 1e-3);
    // Half of the 90 degree turn plus the whole of the 45 degree turn, which takes only half a
    // second.
    EXPECT_NEAR(n->getRotation(), 45 + 45, 1e-3);
    runner.step(30);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
    // The short turn ended at frame 30 and adds nothing more, so the total is 90 + 45.
    EXPECT_NEAR(n->getRotation(), 135, 1e-3);
}

TEST_F(ActionsTest, EachAddedForeverTurnSpinsTheNodeFaster) {
    // One more forever-repeating turn per call: after the third the node turns 3 x 60 deg/s.
    Node* pointer = addNode();
    // Degrees turned during the second that follows each added turn, which is also the speed in
    // degrees per second.
    float turned[3];
    for (int calls = 0; calls < 3; ++calls) {
        pointer->runAction(RepeatForever::create(RotateBy::create(6, 360)));
        float before = pointer->getRotation();
        // 60 frames are one second, and one turn of 360 degrees in 6 s gives 60 degrees in it. The
        // earlier turns are still running, so the next rounds give 120 and 180.
        runner.step(60);
        turned[calls] = pointer->getRotation() - before;
    }
    EXPECT_NEAR(turned[0], 60, 1e-2);
    EXPECT_NEAR(turned[1], 120, 1e-2);
    EXPECT_NEAR(turned[2], 180, 1e-2);
    pointer->stopAllActions();
    // Stopping leaves the angle where it is; the node neither goes back to its start nor completes
    // the turn.
    float stopped = pointer->getRotation();
    runner.step(10);
    EXPECT_EQ(pointer->getRotation(), stopped);
}

// A child that ends inside a frame must pass the unused part of that frame on. Otherwise every
// boundary between children would lose up to a frame, and long or repeated sequences would run
// late.
TEST_F(ActionsTest, TimeLeftOverInASequenceFlowsIntoTheNextChild) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        int frames;
        float expectedX;
    };
    const float dt = 1.0f / 60.0f;
    // Shared by the callbacks that count() makes. Just one case uses them, twice, so the total
    // after all cases shows that each ran exactly once.
    int calls = 0;
    auto count = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    const Case cases[] = {
        // 0.01 s delay ends inside the first frame; the move gets the remaining 0.00667 s.
        {"short delay", [] { return Sequence::create(DelayTime::create(0.01f), MoveBy::create(1, Vec2(60, 0))); }, 1,
         60 * (dt - 0.01f)},
        {"two frames", [] { return Sequence::create(DelayTime::create(0.01f), MoveBy::create(1, Vec2(60, 0))); }, 2,
         60 * (2 * dt - 0.01f)},
        // Zero-length children take no time: the move gets the whole first frame.
        {"instant children", [&] { return Sequence::create({count(), count(), MoveBy::create(1, Vec2(60, 0))}); }, 1,
         1.0f},
        {"nested", [] {
             // The inner sequence ends after 0.005 + 0.005 = 0.01 s, so the remainder has to leave
             // the inner sequence and reach the outer one's move: 60 * (0.016667 - 0.01) = 0.4.
             return Sequence::create(Sequence::create(DelayTime::create(0.005f), DelayTime::create(0.005f)),
                                     MoveBy::create(1, Vec2(60, 0)));
         }, 1, 60 * (dt - 0.01f)},
        // Five 0.01 s steps fit into three frames (0.05 s), each landing exactly on +1.
        {"repeat forever of a sequence", [] {
             // One round lasts 0.02 s, so 0.05 s is two full rounds and the first half of the
             // third. The leftover time must therefore survive the restart of the loop as well as
             // the step between children.
             return RepeatForever::create(
                 Sequence::create(MoveBy::create(0.01f, Vec2(1, 0)), MoveBy::create(0.01f, Vec2(1, 0))));
         }, 3, 5.0f},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.01f, Vec2(1, 0)), 10); }, 3, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.make());
        runner.step(c.frames);
        EXPECT_NEAR(n->getPositionX(), c.expectedX, 2e-3);
    }
    EXPECT_EQ(calls, 2);
}

// At frame 45 the second move is half done. Starting from (100, 0) it gives (100, 50); had it
// noted its start when the sequence was launched, at (0, 0), x would be only 50.
TEST_F(ActionsTest, ToActionsInASequenceStartFromWhereTheNodeIsWhenTheirTurnComes) {
    Node* n = addNode();
    n->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(100, 100))));
    runner.step(45);
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 50, 1e-3);
}

// The turn is never more than half a circle, whichever way the numbers run: 350 to 10 goes up by
// 20 through 360, and 0 to 270 goes down by 90 through -45. Whole circles in the start angle are
// dropped first, so 720 to 5 is a turn from 0 and passes 2.5.
TEST_F(ActionsTest, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from, to, halfway;
    };
    const Case cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 5, 2.5f}, {-170, 170, -180}, {30, -10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        runner.step(30);
        EXPECT_NEAR(n->getRotation(), c.halfway, 1e-2);
        runner.step(30);
        // The end is the requested number itself, not an equivalent angle: the turn from 350 heads
        // for 370 but must read 10 when it is over.
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

// Tests the curves alone by calling ease directly, without a node or a running action.
TEST_F(ActionsTest, ElasticCurvesStartAtZeroEndAtOneAndSwingInBetween) {
    for (float period : {0.2f, 0.3f, 0.5f, 0.8f}) {
        SCOPED_TRACE(period);
        // The wrapped delay only fills the place of the inner action; the curve depends on the
        // period and the time passed in.
        auto* in = EaseElasticIn::create(DelayTime::create(1), period);
        auto* out = EaseElasticOut::create(DelayTime::create(1), period);
        // The ends are compared exactly because an eased action lands on its start and end values
        // only if the curve gives precisely 0 and 1 there.
        EXPECT_EQ(in->ease(0), 0.0f);
        EXPECT_EQ(in->ease(1), 1.0f);
        EXPECT_EQ(out->ease(0), 0.0f);
        EXPECT_EQ(out->ease(1), 1.0f);
        float outMax = 0, inMin = 0;
        // Samples run from 0.01 to 0.99. The ends are left out, so whatever lies outside 0 to 1
        // comes from the swing itself.
        for (int i = 1; i < 100; ++i) {
            outMax = std::max(outMax, out->ease(i / 100.0f));
            inMin = std::min(inMin, in->ease(i / 100.0f));
        }
        EXPECT_GT(outMax, 1.0f) << "elastic out overshoots the end";
        EXPECT_LT(inMin, 0.0f) << "elastic in winds up below the start";
        // Close to each end the curve must already be near the fixed end value, otherwise the node
        // would visibly jump in the first or last frame.
        EXPECT_NEAR(out->ease(0.999f), 1.0f, 0.01f);
        EXPECT_NEAR(in->ease(0.001f), 0.0f, 0.01f);
    }
}

// Sampled frame by frame as a player sees it: the title's entrance (elastic out of period 0.8)
// swings past its end point, the panel's elastic-in scale winds up below its start, and each
// lands exactly on its end value only in the action's last frame.
TEST_F(ActionsTest, ElasticEasedTweensFollowTheCurveBeyondTheirEndsAndLandAtTheFinish) {
    // One tween and the single coordinate of it that is followed. The jump is read in x, since its
    // hop changes y as well.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float duration;
        float start, end;  // of the one sampled coordinate
        std::function<float(Node*)> read;
        // Picks which side to measure: elastic out swings past the end, elastic in first moves
        // back behind the start.
        bool beyondEnd;  // else: below the start
    };
    const Case cases[] = {
        {"elastic-out move-to, the title entrance",
         [] { return EaseElasticOut::create(MoveTo::create(0.8f, Vec2(512, 800)), 0.8f); }, 0.8f, 1866, 800,
         [](Node* n) { return n->getPosition().y; }, true},
        {"elastic-out jump-to, the play button", [] {
             return EaseElasticOut::create(JumpTo::create(0.8f, Vec2(522, 291), 50, 1), 0.8f); },
         0.8f, 1866, 522, [](Node* n) { return n->getPosition().x; }, true},
        {"elastic-out scale-to, the title tap",
         [] { return EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.5f); }, 0.5f, 0.5f, 1.0f,
         [](Node* n) { return n->getScale(); }, true},
        {"elastic-in scale-to, a panel ornament",
         [] { return EaseElasticIn::create(ScaleTo::create(0.2f, 0.6f), 0.2f); }, 0.2f, 0.1f, 0.6f,
         [](Node* n) { return n->getScale(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // Position and scale both get the start value, so the same code serves the cases that read
        // a coordinate and those that read the scale.
        n->setPosition(c.start, c.start);
        n->setScale(c.start);
        n->runAction(c.make());
        // The sign makes "past the end" positive in either direction. The title falls from 1866 to
        // 800, so the sign is -1, and a sample at 780 counts as (780 - 800) * -1 = 20 beyond the
        // end.
        const float towardEnd = c.end > c.start ? 1.0f : -1.0f;
        float furthest = 0;  // how far past the end (or behind the start) the sample went
        const int frames = framesFor(c.duration);
        // Takes every frame but the last, 47 of 48 for 0.8 s, so the landing can be checked
        // separately.
        for (int frame = 1; frame < frames; ++frame) {
            runner.step(1);
            const float v = c.read(n);
            furthest = std::max(furthest, c.beyondEnd ? (v - c.end) * towardEnd : (c.start - v) * towardEnd);
        }
        // The swing must exceed one percent of the distance, about 10.7 points for the title, so
        // rounding noise cannot pass for it.
        EXPECT_GT(furthest, 0.01f * std::fabs(c.end - c.start)) << "the curve's swing never showed";
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        runner.step(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        EXPECT_EQ(c.read(n), c.end);
    }
}

// Three repeats run side by side on one node: an instant one, a timed sequence and a turn. The
// turn is the longest, so it sets how many frames are needed.
TEST_F(ActionsTest, RepeatRunsItsActionExactlyTheGivenNumberOfTimes) {
    for (unsigned times : {1u, 2u, 4u}) {
        SCOPED_TRACE(times);
        int instant = 0, timed = 0;
        Node* n = addNode();
        n->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), times));
        n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++timed; })), times));
        n->runAction(Repeat::create(RotateBy::create(0.6f, 360), times));
        runner.step(1);
        EXPECT_EQ(instant, int(times)) << "zero-length repeats all run in one step";
        // One frame has already been taken above, hence the - 1: for two rounds of 0.6 s that is
        // 72 - 1 = 71 more.
        runner.step(framesFor(0.6f * times) - 1);
        EXPECT_EQ(timed, int(times));
        // An exact comparison: each round must end on its full 360 degrees before the next one
        // starts, so no error builds up from round to round.
        EXPECT_EQ(n->getRotation(), 360.0f * times);
        // A further second shows that nothing runs one time too many.
        runner.step(60);
        EXPECT_EQ(timed, int(times));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

// Even an action without length does nothing inside runAction; it waits for the next step, counts
// as running until then, and is finished by that step.
TEST_F(ActionsTest, ZeroLengthActionsCompleteAtTheirNextStep) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<bool(Node*)> done;
    };
    const Case cases[] = {
        {"fade-in 0", [] { return FadeIn::create(0); }, [](Node* n) { return n->getOpacity() == 255; }},
        {"fade-out 0", [] { return FadeOut::create(0); }, [](Node* n) { return n->getOpacity() == 0; }},
        {"scale-to 0 s", [] { return ScaleTo::create(0, 3); }, [](Node* n) { return n->getScale() == 3; }},
        {"hide", [] { return Hide::create(); }, [](Node* n) { return !n->isVisible(); }},
        {"empty sequence of zero delays",
         [] { return Sequence::create(DelayTime::create(0), FadeOut::create(0)); },
         [](Node* n) { return n->getOpacity() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // An opacity of 100 is neither end of a fade, so both the fade-in and the fade-out have
        // something to change and cannot look done beforehand.
        n->setOpacity(100);
        n->runAction(c.make());
        EXPECT_FALSE(c.done(n)) << "ran before any step";
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        runner.step(1);
        EXPECT_TRUE(c.done(n));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

// Opacity is a whole number and the fraction is cut off, not rounded. From 254 the fade has
// reached about 254.97 in frame 29 and still reads 254; with rounding it would show 255 from
// halfway on.
TEST_F(ActionsTest, FadeInFrom254ReadsAs254UntilItEndsThenExactly255) {
    Node* n = addNode();
    n->setOpacity(254);
    n->runAction(FadeIn::create(0.5f));
    for (int frame = 1; frame < 30; ++frame) {
        runner.step(1);
        ASSERT_EQ(n->getOpacity(), 254) << "frame " << frame;
    }
    runner.step(1);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// The delay is exactly one frame, so the callback starts the move in the middle of the first step.
// The new action must not also be advanced in that step, or it would gain a frame.
TEST_F(ActionsTest, ActionsStartedDuringAStepBeginAtTheNextStep) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(1.0f / 60), CallFunc::create([n] {
        n->runAction(MoveBy::create(1, Vec2(60, 0)));
    })));
    runner.step(1);
    EXPECT_EQ(n->getPositionX(), 0);
    // The sequence has ended, so the one action counted is the new move, which has not been
    // stepped yet.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    runner.step(1);
    EXPECT_NEAR(n->getPositionX(), 1, 1e-4);
}

// Each case stops its node's actions from inside one of those actions, while the manager is still
// stepping it. The remaining children must not run, and the action object must stay usable until
// the step is over.
TEST_F(ActionsTest, StoppingAllActionsFromACallbackIsSafe) {
    // The counter passed to make records what ran after the stop: 1 for each sibling callback that
    // should have been cut off, 100 for an action started anew.
    struct Case {
        const char* name;
        std::function<Action*(Node*, int&)> make;
    };
    const Case cases[] = {
        {"sequence", [](Node* n, int& after) {
             return Sequence::create({CallFunc::create([n] { n->stopAllActions(); }),
                                      CallFunc::create([&after] { ++after; }), MoveBy::create(1, Vec2(60, 0))});
         }},
        {"forever sequence", [](Node* n, int& after) {
             // Here the stop comes only after 0.1 s, so the node's second move has time to run for
             // a few frames, about 6 points. That is why y is checked to be below 10 and not to be
             // 0.
             return RepeatForever::create(Sequence::create(
                 {DelayTime::create(0.1f), CallFunc::create([n] { n->stopAllActions(); }),
                  CallFunc::create([&after] { ++after; })}));
         }},
        {"spawn", [](Node* n, int& after) {
             return Spawn::create({CallFunc::create([n] { n->stopAllActions(); }),
                                   CallFunc::create([&after] { ++after; }), MoveBy::create(1, Vec2(60, 0))});
         }},
        {"stop then restart", [](Node* n, int& after) {
             // An action started after the stop, inside the same callback, is new and is not
             // covered by that stop. It adds 100 so it can be told apart from a leftover child.
             return Sequence::create(CallFunc::create([n, &after] {
                 n->stopAllActions();
                 n->runAction(CallFunc::create([&after] { after += 100; }));
             }), MoveBy::create(1, Vec2(60, 0)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int after = 0;
        Node* n = addNode();
        Node* other = addNode();
        // A bystander at 60 points per second: after both runs of 20 frames it must stand at 40,
        // with no frame skipped because of the stop next to it.
        other->runAction(MoveBy::create(1, Vec2(0, 60)));
        n->runAction(c.make(n, after));
        n->runAction(MoveBy::create(1, Vec2(0, 60)));  // started after: stopped too
        runner.step(20);
        float y = n->getPositionY();
        // A second run of the same length shows that y has stopped changing, whatever value it had
        // reached.
        runner.step(20);
        EXPECT_EQ(n->getPositionX(), 0);
        EXPECT_EQ(n->getPositionY(), y) << "later actions of the node are stopped too";
        EXPECT_LT(y, 10);
        EXPECT_TRUE(after == 0 || after == 100) << after;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        EXPECT_NEAR(other->getPositionY(), 40, 1e-3) << "other nodes are not affected";
    }
}

// Both callbacks fire in the sixth frame. The victim's sequence still has a move to come when its
// node is removed, so the step must cope with a target that leaves the stage under it.
TEST_F(ActionsTest, CallbacksMayDestroyNodesAndReplaceTheSceneMidStep) {
    // Counts are compared with this baseline, so nodes alive before the test do not matter.
    int before = CountedNode::alive;
    CountedNode* victim = CountedNode::create();
    scene->addChild(victim);
    CountedNode* killer = CountedNode::create();
    scene->addChild(killer);
    // The victim's own callback removes it; the killer removes the victim's sibling and then
    // replaces the whole scene.
    victim->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([victim] { victim->removeFromParent(); }),
                                       MoveBy::create(1, Vec2(10, 0))));
    killer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] {
        Director::getInstance()->replaceScene(Scene::create());
    })));
    runner.step(6);
    // The one still alive is the killer: the scene change asked for in this frame takes effect
    // only in the next, and the old scene keeps its children until then.
    EXPECT_EQ(CountedNode::alive, before + 1) << "the victim is gone at the end of the frame";
    runner.step(1);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
    // The old scene has now gone and has taken the killer with it.
    EXPECT_EQ(CountedNode::alive, before);
}

TEST_F(ActionsTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    // This reference keeps the node valid each time it is taken off the stage, including after the
    // last removal, when its action count is still read.
    RefPtr<Node> held = Node::create();  // kept alive while off stage
    Node* n = held.get();
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    runner.step(10);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    runner.step(10);
    // Only the 10 frames on stage count. The earlier 10 are not made up for, or x would be 20.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    n->removeFromParentAndCleanup(false);  // off stage without cleanup: paused, not stopped
    runner.step(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    scene->addChild(n);
    runner.step(10);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
    n->removeFromParent();  // with cleanup the actions are gone
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// An action keeps the state of a single target, so one already running cannot serve two nodes. The
// second node gets its own copy, and runAction returns the action that really runs there.
TEST_F(ActionsTest, AnActionRunOnASecondNodeRunsAsACopy) {
    Node* a = addNode();
    Node* b = addNode();
    Action* pulse = RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)));
    a->runAction(pulse);
    Action* second = b->runAction(pulse);
    EXPECT_NE(second, pulse);
    runner.step(6);
    // 6 frames are half of the 0.2 s growth from 1.0 to 1.1. Both nodes must be at this point,
    // each advanced once per frame.
    EXPECT_NEAR(a->getScale(), 1.05f, 1e-4);
    EXPECT_NEAR(b->getScale(), 1.05f, 1e-4);
}

TEST_F(ActionsTest, StopActionAndTagsAffectOnlyTheChosenAction) {
    Node* n = addNode();
    Action* x = n->runAction(MoveBy::create(1, Vec2(60, 0)));
    Action* y = n->runAction(MoveBy::create(1, Vec2(0, 60)));
    // The tag is set after the action has started and must still be found, so the lookup has to
    // read the action's current tag.
    y->setTag(7);
    EXPECT_EQ(n->getActionByTag(7), y);
    runner.step(10);
    n->stopAction(x);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    runner.step(10);
    // x keeps the 10 points made before its action was stopped, while y goes on to 20.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 20, 1e-3);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
}

// Time spent paused is lost, not saved up: after 10 + 30 + 10 frames the node is at 20, not 50.
TEST_F(ActionsTest, PausedDirectorFreezesActions) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    runner.step(10);
    Director::getInstance()->pause();
    EXPECT_TRUE(Director::getInstance()->isPaused());
    runner.step(30);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    Director::getInstance()->resume();
    runner.step(10);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST_F(StageTest, ManyNodesFinishingTogetherLeaveTheOthersIntact) {
    // Enough nodes finish at once for the manager to compact its table.
    std::vector<Node*> shortLived, longLived;
    // Every fourth node gets a one-second move and the others 0.1 s, so 75 long-lived nodes lie
    // scattered among 225 that finish together in frame 6.
    for (int i = 0; i < 300; ++i) {
        Node* n = addNode();
        bool keeps = i % 4 == 0;
        n->runAction(MoveBy::create(keeps ? 1.0f : 0.1f, Vec2(60, 0)));
        (keeps ? longLived : shortLived).push_back(n);
    }
    runner.step(6);
    for (Node* n : shortLived) ASSERT_EQ(n->getNumberOfRunningActions(), 0);
    // The manager's own total must drop to the 75 that remain, so no finished action is still
    // held.
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalActions(), longLived.size());
    for (Node* n : longLived) ASSERT_EQ(n->getNumberOfRunningActions(), 1);
    // After the mass finish, a surviving node must still be found for stopping, and a finished one
    // must be able to take a new action.
    longLived[3]->stopAllActions();
    shortLived[5]->runAction(MoveBy::create(1, Vec2(0, 60)));
    runner.step(54);
    EXPECT_NEAR(longLived[0]->getPositionX(), 60, 1e-3);
    // Stopped after 6 frames at one point per frame, while its long-lived neighbours go on to 60.
    EXPECT_NEAR(longLived[3]->getPositionX(), 6, 1e-3);
    // This move began after frame 6, so it has had 54 of its 60 frames.
    EXPECT_NEAR(shortLived[5]->getPositionY(), 54, 1e-3);
    EXPECT_EQ(shortLived[6]->getPositionX(), 60);
}

}  // namespace
}  // namespace enginetest
