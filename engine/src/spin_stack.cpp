// SpinStack: a node's forever turns of one kind, stepped as a few phase clocks instead of one
// action per turn. tests/engine/spin_stack_test.cpp holds the clocks to the turns' own, frame by
// frame, against turns run alone.
#include "spin_stack.h"
#include <algorithm>
#include <typeinfo>
#include "engine/actions_composite.h"
#include "engine/actions_interval.h"
#include "engine/node.h"

namespace eng {

// One step of the turns of a phase, timed as a forever turn times its rounds: the round's clock
// adds dt; a round that ends hands the time past its end to the next (below kTimeEpsilon it is
// rounding and dropped). Returns the rounds that ended.
long SpinStack::advance(Phase& p, float dt) const {
    p.elapsed += static_cast<double>(dt);
    long ended = 0;
    while (duration_ <= 0 || p.elapsed + kTimeEpsilon >= duration_) {
        ++ended;
        double left = std::max(0.0, p.elapsed - static_cast<double>(duration_));
        p.elapsed = 0;
        p.fraction = 0;
        if (duration_ <= 0 || left <= kTimeEpsilon || ended > 10001) return ended;
        p.elapsed = left;
    }
    p.fraction = static_cast<float>(p.elapsed / duration_);
    return ended;
}

const RotateBy* SpinStack::turnOf(const Action* action) {
    if (!action || typeid(*action) != typeid(RepeatForever)) return nullptr;
    const FiniteTimeAction* inner = static_cast<const RepeatForever*>(action)->getInnerAction();
    if (typeid(*inner) != typeid(RotateBy)) return nullptr;
    return static_cast<const RotateBy*>(inner);
}

const RotateBy* SpinStack::joinableTurn(const Action* action) {
    if (!action || action->getTag() != -1 || action->getReferenceCount() != 1) return nullptr;
    return turnOf(action);
}

SpinStack* SpinStack::create(float duration, float degrees, int count) {
    auto* s = new SpinStack(duration, degrees);
    s->addPhase(count);
    s->autorelease();
    return s;
}

SpinStack* SpinStack::clone() const { return create(duration_, degrees_, turns()); }

SpinStack::~SpinStack() = default;

void SpinStack::addPhase(int count) {
    Phase p;
    p.count = count;
    phases_.push_back(p);
}

void SpinStack::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    base_ = lastSet_ = target->getRotation();
    for (Phase& p : phases_) p = Phase{0, 0, p.count};
}

bool SpinStack::turnsLike(const RotateBy& turn) const {
    return turn.getDuration() == duration_ && turn.getAngle() == degrees_;
}

bool SpinStack::join() {
    // A phase whose round has not moved since it began reads as a turn started now would.
    for (Phase& p : phases_) {
        if (p.elapsed != 0 || p.fraction != 0) continue;
        ++p.count;
        return true;
    }
    if (phases_.size() >= kMaxPhases) return false;
    addPhase(1);
    return true;
}

int SpinStack::turns() const {
    int n = 0;
    for (const Phase& p : phases_) n += p.count;
    return n;
}

void SpinStack::step(float dt) {
    if (!target_) return;
    double turned = 0;
    const double step = static_cast<double>(dt);
    for (Phase& p : phases_) {
        // Most steps stay inside the round (the test is advance's own, taken here first).
        if (duration_ > 0 && p.elapsed + step + kTimeEpsilon < duration_) {
            p.elapsed += step;
            p.fraction = static_cast<float>(p.elapsed / duration_);
        } else if (long ended = advance(p, dt)) {
            // A finished round adds the whole angle, as a turn lands exactly on its end.
            turnedInDoneRounds_ += double(ended) * p.count * degrees_;
        }
        // Within its round, each turn adds what it computes for its fraction (a float product).
        turned += static_cast<double>(p.count) * static_cast<double>(degrees_ * p.fraction);
    }
    // Whatever else turned the node since our last step moves our start along with it.
    base_ += static_cast<double>(target_->getRotation()) - static_cast<double>(lastSet_);
    float r = static_cast<float>(base_ + turnedInDoneRounds_ + turned);
    target_->setRotation(r);
    lastSet_ = r;
}

}  // namespace eng
