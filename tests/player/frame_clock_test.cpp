// The window run's clock, driven the way the player's loop drives it (take the steps owed, draw,
// wait for the next step) on a clock the test moves itself, with drawing made as slow as asked.
#include <gtest/gtest.h>

#include <algorithm>

#include "player/frame_clock.h"

namespace {

struct Played {
    double wall = 0;  // seconds of real time that passed
    double game = 0;  // seconds of game time stepped
    int frames = 0;   // frames drawn
    int mostSteps = 0;
};

// Plays `seconds` of real time with every drawn frame costing `drawCost`; `stallAt` (if set) adds
// one stall of `stall` seconds after that many frames.
Played play(double seconds, double drawCost, int stallAt = -1, double stall = 0) {
    FrameClock clock;
    Played r;
    double now = 1000;  // any steady clock: it need not start at 0
    const double end = now + seconds;
    while (now < end) {
        const int steps = clock.stepsAt(now);
        r.game += steps * FrameClock::kStep;
        r.mostSteps = std::max(r.mostSteps, steps);
        if (steps > 0) {
            now += drawCost;
            if (++r.frames == stallAt) now += stall;
        }
        now += clock.untilNextStep(now);
    }
    r.wall = seconds;
    return r;
}

TEST(FrameClock, GameTimeKeepsPaceWithRealTimeWhenDrawingIsSlow) {
    struct Case {
        double drawCost;
        double gameShare;  // game time over real time
        int mostSteps;
    };
    const Case cases[] = {
        {0.002, 1.0, 1},    // quick drawing: one step a frame, as ever
        {0.016, 1.0, 1},    // just under a step
        {0.040, 1.0, 3},    // slow: two or three steps a frame
        {0.060, 1.0, 4},    // slower still, within the cap
        {0.100, 4 * FrameClock::kStep / 0.100, 4},  // beyond the cap: the game slows, never bursts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drawing takes " << c.drawCost * 1000 << " ms");
        const Played r = play(10, c.drawCost);
        EXPECT_NEAR(r.game / r.wall, c.gameShare, 0.01) << r.game << " s of game time in " << r.wall << " s";
        EXPECT_EQ(r.mostSteps, c.mostSteps);
    }
}

TEST(FrameClock, AStallIsNotPlayedBackAsABurst) {
    const Played calm = play(10, 0.005);
    const Played stalled = play(10, 0.005, 100, 3.0);
    EXPECT_EQ(stalled.mostSteps, FrameClock::kMaxStepsPerFrame);
    // The three seconds are lost to the game, less the few steps the frame after them may take.
    EXPECT_NEAR(calm.game - stalled.game, 3.0, FrameClock::kMaxStepsPerFrame * FrameClock::kStep);
}

TEST(FrameClock, TheFirstFrameTakesOneStepAndAnEarlyFrameNone) {
    FrameClock clock;
    EXPECT_EQ(clock.untilNextStep(5), 0);
    EXPECT_EQ(clock.stepsAt(5), 1);
    EXPECT_EQ(clock.stepsAt(5 + FrameClock::kStep / 2), 0);
    EXPECT_NEAR(clock.untilNextStep(5 + FrameClock::kStep / 2), FrameClock::kStep / 2, 1e-9);
    EXPECT_EQ(clock.stepsAt(5 + FrameClock::kStep), 1) << "the half step left over carries on";
    EXPECT_EQ(clock.stepsAt(4), 0) << "a clock that goes back owes nothing";
}

}  // namespace

// A browser's animation frames come at the display's rate with jitter: rounded to the nearest
// step, a 60 Hz display takes exactly one step every frame, where rounding down stutters (no step,
// then two). A tab away for seconds still takes no more than the cap.
TEST(FrameClock, NearestRoundingTakesOneStepAFrameOnAJitteryDisplay) {
    const double jitter[] = {0.0, 1.3e-3, -1.1e-3, 0.6e-3, -1.6e-3, 1.5e-3, -0.4e-3, 0.9e-3};
    for (FrameClock::Rounding rounding : {FrameClock::Rounding::Down, FrameClock::Rounding::Nearest}) {
        FrameClock clock(rounding);
        double now = 50;
        clock.stepsAt(now);
        int uneven = 0;
        for (int frame = 0; frame < 600; ++frame) {
            now = 50 + (frame + 1) * FrameClock::kStep + jitter[frame % 8];
            if (clock.stepsAt(now) != 1) ++uneven;
        }
        if (rounding == FrameClock::Rounding::Nearest)
            EXPECT_EQ(uneven, 0);
        else
            EXPECT_GT(uneven, 0) << "the jitter should make rounding down stutter, or this case shows nothing";
        EXPECT_EQ(clock.stepsAt(now + 5.0), FrameClock::kMaxStepsPerFrame);
        EXPECT_LE(clock.stepsAt(now + 5.0 + FrameClock::kStep), 2);
    }
}
