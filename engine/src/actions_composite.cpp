// Sequence, Spawn, Repeat, RepeatForever. Children start only when their turn comes (a "to"
// child measures from where the node is then), and every child that ends inside a step hands
// the rest of that step to the next one.
#include "engine/actions_composite.h"
#include <algorithm>
#include <cmath>
#include "engine/log.h"

namespace eng {

namespace {

// The constructors and destructors of Sequence and Spawn call retain and release on each child
// unchecked, so nulls have to be dropped before they run.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& in, const char* who) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : in) {
        if (a) out.push_back(a);
        else warn("action", "%s: null child skipped", who);
    }
    return out;
}

// Adds up in double and narrows once at the end, so a long list of children does not pile up float
// rounding.
float sumDurations(const std::vector<FiniteTimeAction*>& v) {
    double d = 0;
    for (FiniteTimeAction* a : v) if (a) d += a->getDuration();
    return static_cast<float>(d);
}

float maxDuration(const std::vector<FiniteTimeAction*>& v) {
    float d = 0;
    for (FiniteTimeAction* a : v) if (a) d = std::max(d, a->getDuration());
    return d;
}

// Children hold running state of their own, such as elapsed time and target, so a cloned composite
// gets its own copies instead of sharing them.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& v) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* a : v) out.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return out;
}

float clamp01(double t) { return static_cast<float>(std::min(1.0, std::max(0.0, t))); }

}  // namespace

// --- Sequence -----------------------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(sumDurations(actions)), actions_(actions) {
    for (FiniteTimeAction* a : actions_) a->retain();
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithList(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence(withoutNulls(actions, "Sequence"));
    s->autorelease();
    return s;
}

Sequence* Sequence::clone() const { return createWithList(cloneAll(actions_)); }

// Only rewinds the bookkeeping; the first child is started by the first update.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentBegin_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped as they ended, and later
    // ones have not been started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Turns the fraction into seconds and walks the children from the current one. With lengths 1 and
// 3 and t = 0.5, now is 2: the first child gets update(1) and is stopped, then the second starts
// and gets (2 - 1) / 3, about 0.33, in the same call.
void Sequence::update(float t) {
    if (!target_) return;
    double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            adopt(a);
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double length = a->getDuration();
        double end = currentBegin_ + length;
        // At t = 1 every remaining child is finished, even if rounding leaves now just short of
        // the end. A zero-length child fails this test as well, so the division below never sees a
        // length of 0.
        if (t < 1 && now + kTimeEpsilon < end) {
            // Now may lie up to kTimeEpsilon before currentBegin_ when the previous child ended
            // slightly early; the clamp turns that small negative fraction into 0.
            a->update(clamp01((now - currentBegin_) / length));
            return;
        }
        a->update(1);
        if (halted()) return;  // a callback stopped us; our children are already stopped
        a->stop();
        ++current_;
        currentBegin_ = end;
        currentStarted_ = false;
    }
}

// --- Spawn --------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(maxDuration(actions)), actions_(actions), finished_(actions.size(), false) {
    for (FiniteTimeAction* a : actions_) a->retain();
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithList(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn(withoutNulls(actions, "Spawn"));
    s->autorelease();
    return s;
}

Spawn* Spawn::clone() const { return createWithList(cloneAll(actions_)); }

// All children start together here, so each one measures from the node's state at the start of the
// Spawn, not from where a sibling leaves it.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        adopt(actions_[i]);
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            // Marked before the call, so a nested stop skips this child.
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

// All children share one clock, and the shorter ones drop out early. With lengths 1 and 4 and t =
// 0.5, now is 2: the first gets update(1) and is stopped, the second gets 0.5, and later updates
// skip the first.
void Spawn::update(float t) {
    if (!target_) return;
    double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        double d = a->getDuration();
        if (t < 1 && now + kTimeEpsilon < d) {
            a->update(clamp01(now / d));
        } else {
            a->update(1);
            // Stopping the Spawn has already marked and stopped this child, so it must not be
            // stopped again below.
            if (halted()) return;
            finished_[i] = true;
            a->stop();
        }
        // A partial update can also lead to a stop, and the children left in the loop would then
        // be updated after being stopped.
        if (halted()) return;
    }
}

// --- Repeat -------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(action),
      times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // Checked before construction, because the constructor reads the child's duration; callers get
    // null back.
    if (!action) {
        warn("action", "Repeat of a null action");
        return nullptr;
    }
    auto* r = new Repeat(action, times);
    r->autorelease();
    return r;
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::finishRun() {
    inner_->stop();
    innerStarted_ = false;
    ++completed_;
}

// First completes the runs that are due, then places the child inside the current one. With a
// child of 0.5 s, 4 times and t = 0.6, now is 1.2: two runs are due, and the third gets (1.2 -
// 1.0) / 0.5 = 0.4.
void Repeat::update(float t) {
    if (!target_) return;
    double d = inner_->getDuration();
    unsigned due = times_;
    double now = static_cast<double>(t) * duration_;
    // At t = 1 or with a zero-length child, due stays at times_, so all the remaining runs happen
    // in this one update. The epsilon counts a run that falls a hair short of its end as complete.
    if (t < 1 && d > 0) due = std::min(times_, static_cast<unsigned>(std::floor((now + kTimeEpsilon) / d)));
    while (completed_ < due) {
        if (!innerStarted_) {
            adopt(inner_);
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        inner_->update(1);
        // When halted, stop has already ended the child and cleared innerStarted_, so finishRun
        // must not follow.
        if (halted()) return;
        finishRun();
    }
    // No partial run is left after the last one, and a zero-length child would make the division
    // below divide by 0.
    if (completed_ >= times_ || t >= 1 || d <= 0) return;
    if (!innerStarted_) {
        adopt(inner_);
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    inner_->update(clamp01((now - completed_ * d) / d));
}

// --- RepeatForever ------------------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() { inner_->release(); }

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        warn("action", "RepeatForever of a null action");
        return nullptr;
    }
    auto* r = new RepeatForever(action);
    r->autorelease();
    return r;
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

// The child is started at once because step drives it through its own clock, without an update
// fraction.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    adopt(inner_);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The target is set only between start and stop, so a second stop does not reach the child
    // again. Action::stop clears it and therefore comes last.
    if (target_) inner_->stop();
    Action::stop();
}

// Steps the child and restarts it with whatever time it left over. With a child of 1 s and a step
// of 2.25, the leftovers are 1.25 and then 0.25, so two rounds finish and the third stands at
// 0.25.
void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // A long step may finish several rounds; a zero-length round runs once per step.
    for (int rounds = 0; !halted() && inner_->isDone(); ++rounds) {
        // Read before the restart, which sets the child's elapsed time back to 0.
        double left = inner_->getLeftover();
        inner_->stop();
        inner_->startWithTarget(target_);
        // The child has already been restarted here, so the next step finds it ready. The round
        // limit bounds the loop when a tiny duration meets a long step; the time still left is
        // then dropped.
        if (inner_->getDuration() <= 0 || left <= kTimeEpsilon || rounds > 10000) return;
        inner_->step(static_cast<float>(left));
    }
}

}  // namespace eng
