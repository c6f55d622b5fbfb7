// Scheduler. Like the action manager it only marks while it runs callbacks and sweeps after,
// and it deletes timers last because their callbacks may own nodes.
#include "engine/scheduler.h"
#include <algorithm>
#include "engine/action.h"  // kTimeEpsilon
#include "engine/ref.h"

namespace eng {

// Fires named callbacks from update, grouped in one entry per owner. A map finds the entry for an
// owner, and a vector gives the order in which entries run. Calls that arrive from inside a
// callback set flags on timers and entries, which the running loops check at each step, and the
// memory is freed once the pass has ended. Timers added during a pass are marked fresh and begin
// counting in the next one.
Scheduler::~Scheduler() { unscheduleAll(); }

Scheduler::Entry* Scheduler::find(const Ref* owner) const {
    auto it = byOwner_.find(owner);
    return it == byOwner_.end() ? nullptr : it->second;
}

Scheduler::Entry* Scheduler::findOrAdd(Ref* owner, bool paused) {
    if (Entry* e = find(owner)) return e;
    Entry* e = new Entry();
    e->owner = owner;
    // The paused argument counts only when the entry is created. Timers without an owner share the
    // null entry, which is never paused.
    e->paused = owner ? paused : false;
    entries_.push_back(e);
    byOwner_[owner] = e;
    return e;
}

// Skips timers marked as removed, so a key can be used again in the pass that removed it.
Scheduler::Timer* Scheduler::findTimer(Entry* e, const std::string& key) const {
    if (!e) return nullptr;
    for (Timer* t : e->timers)
        if (!t->removed && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(Callback cb, Ref* owner, float interval, const std::string& key, bool paused) {
    Entry* e = find(owner);
    Timer* t = findTimer(e, key);
    // Zero or a negative interval means one call per update.
    double iv = interval > 0 ? interval : 0;
    if (t && !t->once) {
        t->interval = iv;  // a running repeat keeps its callback and its elapsed time
        return;
    }
    if (t) removeTimer(e, t);  // may drop the entry
    // Looked up again because e may have just been deleted. A new entry then takes its pause state
    // from the argument, not from the old one.
    e = findOrAdd(owner, paused);
    Timer* n = new Timer();
    n->key = key;
    n->cb = std::move(cb);
    n->interval = iv;
    // Without this, a timer added to an owner whose turn comes later in the pass would count a dt
    // that began before it existed.
    n->fresh = updating_;
    e->timers.push_back(n);
}

void Scheduler::scheduleOnce(Callback cb, Ref* owner, float delay, const std::string& key, bool paused) {
    Entry* e = find(owner);
    if (Timer* old = findTimer(e, key)) removeTimer(e, old);  // may drop the entry
    e = findOrAdd(owner, paused);
    Timer* n = new Timer();
    n->key = key;
    n->cb = std::move(cb);
    n->interval = delay > 0 ? delay : 0;
    n->once = true;
    n->fresh = updating_;
    e->timers.push_back(n);
}

void Scheduler::removeTimer(Entry* e, Timer* t) {
    t->removed = true;
    // runEntry may be inside this very timer's callback, so during an update the mark is all that
    // is allowed.
    if (updating_) return;
    e->timers.erase(std::find(e->timers.begin(), e->timers.end(), t));
    if (e->timers.empty()) {
        byOwner_.erase(e->owner);
        entries_.erase(std::find(entries_.begin(), entries_.end(), e));
        delete e;
    }
    delete t;  // last: the callback may hold the final reference to some node
}

void Scheduler::unschedule(const std::string& key, const Ref* owner) {
    Entry* e = find(owner);
    if (Timer* t = findTimer(e, key)) removeTimer(e, t);
}

void Scheduler::unscheduleAllForTarget(const Ref* owner) {
    Entry* e = find(owner);
    if (!e) return;
    // Unmapped at once, even during an update, so that scheduling for the same owner again builds
    // a new entry beside the dead one.
    byOwner_.erase(owner);
    e->dead = true;
    for (Timer* t : e->timers) t->removed = true;
    if (updating_) return;
    entries_.erase(std::find(entries_.begin(), entries_.end(), e));
    std::vector<Timer*> timers;
    // The timers are moved out and the entry is gone before any callback is destroyed, since that
    // can destroy nodes whose destructors call back into this function.
    timers.swap(e->timers);
    delete e;
    for (Timer* t : timers) delete t;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* owner) const {
    Entry* e = find(owner);
    return e && findTimer(e, key) != nullptr;
}

void Scheduler::pauseTarget(const Ref* owner) {
    if (Entry* e = find(owner); e && owner) e->paused = true;
}

void Scheduler::resumeTarget(const Ref* owner) {
    if (Entry* e = find(owner)) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* owner) const {
    Entry* e = find(owner);
    return e && e->paused;
}

void Scheduler::unscheduleAll() {
    byOwner_.clear();
    for (Entry* e : entries_) {
        e->dead = true;
        for (Timer* t : e->timers) t->removed = true;
    }
    if (updating_) return;
    std::vector<Entry*> old;
    old.swap(entries_);
    std::vector<Timer*> timers;
    for (Entry* e : old) {
        timers.insert(timers.end(), e->timers.begin(), e->timers.end());
        delete e;
    }
    for (Timer* t : timers) delete t;
}

void Scheduler::runEntry(Entry* e, double dt) {
    // Callbacks may append timers, so the count is fixed here and access goes by index; growth
    // would invalidate iterators.
    const size_t n = e->timers.size();
    for (size_t j = 0; j < n && !e->dead && !e->paused; ++j) {
        Timer* t = e->timers[j];
        if (t->removed || t->fresh) continue;
        t->elapsed += dt;
        if (t->once) {
            if (t->elapsed + kTimeEpsilon < t->interval) continue;
            t->removed = true;  // before the call, so the callback can schedule the key anew
            // A one-shot gets the whole time waited, not its delay: with delay 0.5 and steps of
            // 0.2 it fires on the third step with 0.6.
            t->cb(static_cast<float>(t->elapsed));
            continue;
        }
        // Handled apart because the catch-up loop takes the interval off the elapsed time and
        // would make no progress with zero.
        if (t->interval <= 0) {
            t->elapsed = 0;
            t->cb(static_cast<float>(dt));
            continue;
        }
        // Catch up: one call per interval passed, so the count over time stays right.
        for (int guard = 0; guard < 100000 && !t->removed && !e->dead && !e->paused &&
                            t->elapsed + kTimeEpsilon >= t->interval;
             ++guard) {
            // Interval 0.1 with a dt of 0.25 gives two calls and carries 0.05 over. The epsilon
            // lets a round end slightly early, so the remainder is held at zero or above.
            t->elapsed = std::max(0.0, t->elapsed - t->interval);
            t->cb(static_cast<float>(t->interval));
        }
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries added during the pass wait for the next one. None is erased while updating_ is set,
    // so the indices stay valid.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i];
        if (e->dead || e->paused) continue;
        Ref* owner = e->owner;
        if (owner) owner->retain();  // a callback may drop the last other reference to its owner
        runEntry(e, dt);
        // May delete the owner, so it must run while updating_ is still set: unscheduling from the
        // owner's destructor then only marks the entry.
        if (owner) owner->release();
    }
    updating_ = false;
    sweep();
}

void Scheduler::sweep() {
    std::vector<Timer*> dropped;
    for (Entry* e : entries_) {
        // The partition is stable, so the remaining timers keep firing in the order they were
        // added.
        auto keep = std::stable_partition(e->timers.begin(), e->timers.end(),
                                          [&](Timer* t) { return !t->removed && !e->dead; });
        dropped.insert(dropped.end(), keep, e->timers.end());
        e->timers.erase(keep, e->timers.end());
        for (Timer* t : e->timers) t->fresh = false;
        if (e->timers.empty() && !e->dead) {
            // Only for entries not already dead, because the owner of a dead one may by now map to
            // a newer entry.
            byOwner_.erase(e->owner);
            e->dead = true;
        }
    }
    std::vector<Entry*> deadEntries;
    for (Entry* e : entries_)
        if (e->dead) deadEntries.push_back(e);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](Entry* e) { return e->dead; }),
                   entries_.end());
    for (Entry* e : deadEntries) delete e;
    // By now the lists are consistent again, so a destroyed callback that leads back into the
    // scheduler finds no stale pointers.
    for (Timer* t : dropped) delete t;
}

}  // namespace eng
