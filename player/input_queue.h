// The one input queue of the player: script commands from a file, from the autoplay's planner or
// from the live window all pass through here on their way into the game, so each is timed on the
// same fixed-step clock and the recorder sees every one of them.
#pragma once
#include <cstdint>
#include <deque>
#include <map>

#include "player/script.h"

class Recorder;

namespace eng {
class DisplayView;
}

// Where the queue hands the commands that reach the game (never wait or drag).
class InputTarget {
public:
    virtual ~InputTarget() = default;
    virtual void deliver(const ScriptCommand& command) = 0;
};

// A finger or back-key command given to the game's view, the way a touch screen's driver would;
// false (and nothing done) for every other kind.
bool deliverToView(const ScriptCommand& command, eng::DisplayView* view);

// What fills the queue when it runs dry: a parsed script, the autoplay.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the next commands; called at most once a frame, and only when the queue is empty.
    virtual void refill(std::deque<ScriptCommand>& queue) = 0;
    // Nothing more will come.
    virtual bool finished() const = 0;
};

class InputQueue {
public:
    explicit InputQueue(InputTarget& target) : target_(target) {}

    void setSource(InputSource* source) { source_ = source; }
    void setRecorder(Recorder* recorder) { recorder_ = recorder; }
    // Every finger point rounded to a whole pixel, a move of less than a pixel made the next pixel
    // along its way, and one that goes nowhere dropped: what a browser's touch events (and SDL
    // over them) give the game.
    void setWholePixels(bool whole) { wholePixels_ = whole; }

    // Hands over every command due before the next frame: until a wait starts or the source has
    // nothing for this frame. A drag becomes its down, one move a frame, and up.
    void beforeFrame();
    // One frame of game time has passed.
    void afterFrame();
    // Input from the window, given to the game at once.
    void live(const ScriptCommand& command);

    uint64_t frame() const { return frame_; }
    // Queue and wait used up, and the source (if any) has finished.
    bool drained() const;

private:
    void expandDrag(const ScriptCommand& drag);
    void hand(const ScriptCommand& command);

    InputTarget& target_;
    InputSource* source_ = nullptr;
    Recorder* recorder_ = nullptr;
    std::deque<ScriptCommand> queue_;
    uint64_t waiting_ = 0;  // frames still to pass before the next command
    uint64_t frame_ = 0;
    bool refilled_ = false;
    bool wholePixels_ = false;
    // Under whole pixels, per finger: where its last command put it, and where it was meant to.
    struct WholeFinger {
        eng::Vec2 at, aimed;
    };
    std::map<int, WholeFinger> fingers_;
};
