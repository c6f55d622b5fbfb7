// SpinStack: a node's forever turns of one kind, stepped as a few phase clocks instead of one
// action per turn. Each phase clock is a RepeatForever of a clock action with the turn's duration,
// so its rounds end, and its time left over carries on, exactly as the turn's own would.
#include "spin_stack.h"
#include <typeinfo>
#include "engine/actions_composite.h"
#include "engine/actions_interval.h"
#include "engine/node.h"

namespace eng {

namespace {

// The clock of a turn without the turning: remembers the fraction of its round and counts rounds.
class PhaseClock : public ActionInterval {
public:
    static PhaseClock* create(float duration) {
        auto* c = new PhaseClock(duration);
        c->autorelease();
        return c;
    }
    PhaseClock* clone() const override { return create(duration_); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        fraction_ = 0;
    }
    void update(float t) override {
        if (t >= 1) {
            ++rounds_;
            fraction_ = 0;
            return;
        }
        fraction_ = t;
    }
    float fraction() const { return fraction_; }
    long rounds() const { return rounds_; }
    // A clock that has not moved since its round began: a turn started now would read the same.
    bool atRoundStart() const { return elapsed_ == 0 && fraction_ == 0; }

private:
    explicit PhaseClock(float duration) : ActionInterval(duration) {}
    float fraction_ = 0;
    long rounds_ = 0;
};

}  // namespace

struct SpinStack::Phase {
    RefPtr<RepeatForever> loop;
    PhaseClock* clock = nullptr;
    int count = 0;
};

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

SpinStack::~SpinStack() {
    for (Phase* p : phases_) delete p;
}

void SpinStack::addPhase(int count) {
    auto* p = new Phase;
    p->clock = PhaseClock::create(duration_);
    p->loop = RepeatForever::create(p->clock);
    p->count = count;
    if (target_) p->loop->startWithTarget(target_);
    phases_.push_back(p);
}

void SpinStack::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    base_ = lastSet_ = target->getRotation();
    for (Phase* p : phases_) p->loop->startWithTarget(target);
}

void SpinStack::stop() {
    if (target_)
        for (Phase* p : phases_) p->loop->stop();
    Action::stop();
}

bool SpinStack::turnsLike(const RotateBy& turn) const {
    return turn.getDuration() == duration_ && turn.getAngle() == degrees_;
}

bool SpinStack::join() {
    for (Phase* p : phases_) {
        if (!p->clock->atRoundStart()) continue;
        ++p->count;
        return true;
    }
    if (phases_.size() >= kMaxPhases) return false;
    addPhase(1);
    return true;
}

int SpinStack::turns() const {
    int n = 0;
    for (const Phase* p : phases_) n += p->count;
    return n;
}

void SpinStack::step(float dt) {
    if (!target_) return;
    double turned = 0;
    for (Phase* p : phases_) {
        long before = p->clock->rounds();
        p->loop->step(dt);
        // A finished round adds the whole angle, as a turn lands exactly on its end.
        turnedInDoneRounds_ += static_cast<double>(p->clock->rounds() - before) * p->count * degrees_;
        // Within its round, each turn adds what it computes for its fraction (a float product).
        turned += static_cast<double>(p->count) * static_cast<double>(degrees_ * p->clock->fraction());
    }
    // Whatever else turned the node since our last step moves our start along with it.
    base_ += static_cast<double>(target_->getRotation()) - static_cast<double>(lastSet_);
    float r = static_cast<float>(base_ + turnedInDoneRounds_ + turned);
    target_->setRotation(r);
    lastSet_ = r;
}

}  // namespace eng
