// The monkey (--monkey N): a child who presses everything, at once, forever. It feeds the input
// queue N random events from a seeded generator — taps, drags, long presses, cancelled and stray
// touches, back keys, trips to the background, banner and video reports, waits — aimed half the
// time at whatever the running scene shows, and counts the scenes it wanders through.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "player/input_queue.h"
#include "engine/math.h"

class SceneWatch;

class Monkey : public InputSource {
public:
    // `events` random events drawn from `seed`; the scene watch is read only.
    Monkey(uint64_t events, uint32_t seed, const SceneWatch& watch);

    void refill(std::deque<ScriptCommand>& queue) override;
    bool finished() const override { return sent_ >= events_; }

    // After each frame: counts a visit when another scene has come on stage.
    void afterFrame();
    // The title's back key quit the game and the player started it again.
    void relaunched();

    uint64_t eventsSent() const { return sent_; }
    uint64_t quits() const { return quits_; }
    uint64_t sceneVisits() const;
    uint64_t visitsTo(const std::string& scene) const;
    // "monkey: 20000 events, 143 scene visits (MainScreen 20, LevelScreen 41, Room 12, ...), 9 quits,
    // seed 7": scenes in the game's order, then any other.
    std::string report() const;

private:
    uint64_t next();
    // A number in [0, 1).
    double unit();
    // A whole number in [lo, hi].
    int between(int lo, int hi);
    // A point of the window.
    eng::Vec2 anyPoint();
    // Half the time a point on something the running scene shows, else anywhere.
    eng::Vec2 aimedPoint();
    // Where a finger goes down: an aimed point, but a button that makes a picture only now and then.
    eng::Vec2 pressPoint();
    void tap(std::deque<ScriptCommand>& q);
    void longPress(std::deque<ScriptCommand>& q);
    void drag(std::deque<ScriptCommand>& q);
    void scrub(std::deque<ScriptCommand>& q);
    void cancel(std::deque<ScriptCommand>& q);
    void stray(std::deque<ScriptCommand>& q);
    void lifecycle(std::deque<ScriptCommand>& q);
    void wait(std::deque<ScriptCommand>& q);

    uint64_t events_;
    uint32_t seed_;
    uint64_t state_;
    const SceneWatch& watch_;
    uint64_t sent_ = 0;
    uint64_t quits_ = 0;
    const void* lastScene_ = nullptr;  // compared only
    std::map<std::string, uint64_t> visits_;
};
