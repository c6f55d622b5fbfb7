// The built-in player (--autoplay): from the title screen through the level screen into each
// asked room, which a RoomPlanner plays to its end, and back. It only touches view points, and
// decides each touch from what the running scene shows when the input queue has run dry.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "player/input_queue.h"
#include "player/bots/room_planner.h"

class SceneWatch;

class Autoplay : public InputSource {
public:
    // Game time the way into a room (title and level screen) may take before the player gives up.
    static constexpr float kLegSeconds = 60;

    // Plays the rooms of `levels` (1..5) in that order. The clock and the scene watch are read only.
    Autoplay(std::vector<int> levels, const InputQueue& clock, const SceneWatch& watch);
    ~Autoplay() override;

    void refill(std::deque<ScriptCommand>& queue) override;
    bool finished() const override { return finished_; }
    // 0 when every asked room was completed, 1 when one got stuck.
    int exitCode() const { return stuck_ ? 1 : 0; }
    int roomsCompleted() const { return completed_; }

private:
    // The class the level screen opens for level n.
    static const char* roomClass(int level);
    bool settled(float listenerDelay) const;
    void title(std::deque<ScriptCommand>& queue);
    void levelScreen(std::deque<ScriptCommand>& queue);
    void room(std::deque<ScriptCommand>& queue);
    void giveUp(const std::string& className, int stage, const std::string& why);

    std::vector<int> levels_;
    const InputQueue& clock_;
    const SceneWatch& watch_;
    size_t next_ = 0;             // index into levels_ of the room to play now
    std::unique_ptr<RoomPlanner> planner_;
    uint64_t roomEntered_ = 0;
    uint64_t legStart_ = 0;       // when the way into the current room began
    uint64_t lastTap_ = 0;        // the title's or level screen's last tap
    bool tapped_ = false;
    int touches_ = 0;             // menu taps on the way into a room (not counted as the room's)
    int completed_ = 0;
    bool finished_ = false;
    bool stuck_ = false;
};
