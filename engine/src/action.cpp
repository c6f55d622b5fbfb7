// Action bases: the clock of finite actions and the once-only firing of instant ones.
#include "engine/action.h"
#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

// Elapsed time is summed as a double so many short frames add little rounding error. With duration
// 2 and 0.5 elapsed, update gets 0.25; a zero duration gets 1 straight away.
void FiniteTimeAction::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    stepped_ = true;
    float t = 1;
    if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_)
        t = static_cast<float>(elapsed_ / duration_);
    update(t);
}

// At least one step is required, so a zero-length action still receives its update(1) before it
// counts as done.
bool FiniteTimeAction::isDone() const {
    return stepped_ && (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_);
}

double FiniteTimeAction::getLeftover() const {
    if (!isDone()) return 0;
    return std::max(0.0, elapsed_ - static_cast<double>(duration_));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    executed_ = false;
}

void ActionInstant::update(float) {
    if (executed_ || !target_) return;
    // Set before execute, so an update arriving from inside it cannot fire the action twice.
    executed_ = true;
    execute();
}

}  // namespace eng
