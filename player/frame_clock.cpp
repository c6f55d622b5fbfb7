// Real time into whole fixed steps, with a cap per drawn frame.
#include "player/frame_clock.h"

#include <algorithm>
#include <cmath>

int FrameClock::stepsAt(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0;
        return 1;
    }
    owed_ += std::max(0.0, now - last_);
    last_ = now;
    if (rounding_ == Rounding::Nearest) {
        // What is owed beyond the cap is dropped; a frame that came a little early may leave a
        // little owed below zero, which the next frame makes up.
        owed_ = std::min(owed_, kMaxStepsPerFrame * kStep);
        const int steps = static_cast<int>(std::floor(owed_ / kStep + 0.5));
        owed_ -= steps * kStep;
        return steps;
    }
    // The tolerance keeps a frame that came exactly on time, give or take rounding, a whole step.
    const int steps = static_cast<int>(std::floor(owed_ / kStep + 1e-6));
    if (steps > kMaxStepsPerFrame) {
        owed_ = 0;
        return kMaxStepsPerFrame;
    }
    owed_ = std::max(0.0, owed_ - steps * kStep);
    return steps;
}

double FrameClock::untilNextStep(double now) const {
    if (!started_) return 0;
    return std::max(0.0, kStep - (owed_ + std::max(0.0, now - last_)));
}
