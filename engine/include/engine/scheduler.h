// Timed callbacks, keyed per owner. Fixed-step and deterministic:
// - a repeating callback fires every `interval` seconds of the owner's running time; when one
//   step spans several intervals it fires once per interval passed, with the interval as its
//   argument (interval 0 means once per step, with the step's dt);
// - scheduling a key that is already repeating only changes its interval (callback and elapsed
//   time are kept); a one-shot with an existing key replaces it;
// - a key scheduled again after being cancelled starts from zero, so it fires one interval later;
// - callbacks scheduled during a step start counting at the next step;
// - paused owners (nodes off stage) do not advance.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // owner may be null for callbacks that belong to nobody (never paused). The owner is
    // retained only while its callbacks run.
    void schedule(Callback cb, Ref* owner, float interval, const std::string& key, bool paused);
    void scheduleOnce(Callback cb, Ref* owner, float delay, const std::string& key, bool paused);
    void unschedule(const std::string& key, const Ref* owner);
    void unscheduleAllForTarget(const Ref* owner);
    bool isScheduled(const std::string& key, const Ref* owner) const;
    void pauseTarget(const Ref* owner);
    void resumeTarget(const Ref* owner);
    bool isTargetPaused(const Ref* owner) const;
    // Drops everything (teardown).
    void unscheduleAll();
    void update(float dt);

private:
    struct Timer {
        std::string key;
        Callback cb;
        double interval = 0;
        double elapsed = 0;
        bool once = false;
        bool removed = false;
        bool fresh = false;  // added during the current step
    };
    struct Entry {
        Ref* owner = nullptr;
        std::vector<Timer*> timers;
        bool paused = false;
        bool dead = false;
    };
    Entry* find(const Ref* owner) const;
    Entry* findOrAdd(Ref* owner, bool paused);
    Timer* findTimer(Entry* e, const std::string& key) const;
    void removeTimer(Entry* e, Timer* t);
    void sweep();
    void runEntry(Entry* e, double dt);

    std::vector<Entry*> entries_;
    std::unordered_map<const Ref*, Entry*> byOwner_;
    bool updating_ = false;
};

}  // namespace eng
