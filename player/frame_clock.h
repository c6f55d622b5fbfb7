// The window run's clock: how many fixed 1/60 s steps of game time each drawn frame takes, so the
// game keeps pace with real time when drawing is slow. Times are seconds on any steady clock the
// caller reads (tests give their own), so the rule is the same for every driver of the frames.
#pragma once

class FrameClock {
public:
    // Down suits a loop that sleeps until a step is owed (a window). Nearest suits frames that come
    // at the display's own rate with jitter (a browser's animation frames): rounding down there
    // would sometimes take no step and then two, a visible stutter at 60 Hz.
    enum class Rounding { Down, Nearest };
    explicit FrameClock(Rounding rounding = Rounding::Down) : rounding_(rounding) {}

    static constexpr double kStep = 1.0 / 60.0;
    // The most steps one drawn frame takes: drawing slower than this many steps a frame slows the
    // game down, and a stall (the window dragged, the machine busy) is not played back as a burst.
    static constexpr int kMaxStepsPerFrame = 4;

    // The steps a frame drawn at `now` should take: 1 for the first frame, then the real time since
    // the last frame in whole steps (0 when it came early), at most kMaxStepsPerFrame. What a frame
    // could not take beyond that is dropped; what is left under a step carries to the next frame.
    int stepsAt(double now);
    // Seconds from `now` until the next step is owed; 0 when one already is.
    double untilNextStep(double now) const;

private:
    Rounding rounding_;
    bool started_ = false;
    double last_ = 0;  // when stepsAt was last asked
    double owed_ = 0;  // real time not yet played, under a step once stepsAt has answered
};
