// Timing script commands on the fixed-step clock.
#include "player/input_queue.h"

#include <algorithm>
#include <cmath>

#include "player/recorder.h"
#include "engine/display_view.h"

using Kind = ScriptCommand::Kind;

// The answer tells whether the kind belongs to the view, not whether a view took it: with a null
// view a finger or key command is dropped and still returns true.
bool deliverToView(const ScriptCommand& c, eng::DisplayView* view) {
    if (!c.isFinger() && c.kind != Kind::Key) return false;
    if (!view) return true;
    switch (c.kind) {
        case Kind::Down: view->handleTouchesBegin(c.at.x, c.at.y, c.fingerId); break;
        case Kind::Move: view->handleTouchesMove(c.at.x, c.at.y, c.fingerId); break;
        case Kind::Up: view->handleTouchesEnd(c.at.x, c.at.y, c.fingerId); break;
        case Kind::Cancel: view->handleTouchesCancel(c.at.x, c.at.y, c.fingerId); break;
        default: view->handleKey(eng::KeyCode::Back); break;
    }
    return true;
}

// Queued and live commands both end here. The recorder gets the same command as the game, whole
// pixels included, stamped with the frame count and ahead of delivery.
void InputQueue::hand(const ScriptCommand& command) {
    if (wholePixels_ && command.isFinger()) {
        ScriptCommand whole = command;
        whole.at = eng::Vec2(std::round(command.at.x), std::round(command.at.y));
        WholeFinger& f = fingers_[command.fingerId];
        if (whole.kind == Kind::Move && whole.at.x == f.at.x && whole.at.y == f.at.y) {
            // A move of less than a pixel: a screen that counts whole pixels reports the next one
            // along the way the finger went, or nothing when it did not go anywhere.
            const eng::Vec2 d = command.at - f.aimed;
            // The finger stands where it was last aimed, so nothing is recorded or delivered and
            // its stored points stay as they are.
            if (d.x == 0 && d.y == 0) return;
            // The axis with the larger change takes the one-pixel step, and a tie goes to x: after
            // a down at (10, 20), a move to (10.3, 20.1) rounds back to (10, 20) and is sent as
            // (11, 20).
            if (std::fabs(d.x) >= std::fabs(d.y)) whole.at.x += d.x > 0 ? 1.0f : -1.0f;
            else whole.at.y += d.y > 0 ? 1.0f : -1.0f;
        }
        f.at = whole.at;
        f.aimed = command.at;
        if (recorder_) recorder_->input(whole, frame_);
        target_.deliver(whole);
        return;
    }
    if (recorder_) recorder_->input(command, frame_);
    target_.deliver(command);
}

void InputQueue::live(const ScriptCommand& command) { hand(command); }

void InputQueue::expandDrag(const ScriptCommand& drag) {
    // At least one step, so a drag of no length in time still moves to its end and the division
    // below has no zero divisor.
    const uint64_t steps = std::max<uint64_t>(1, framesFor(drag.seconds));
    std::deque<ScriptCommand> parts;
    parts.push_back(ScriptCommand::finger(Kind::Down, drag.at));
    for (uint64_t k = 1; k <= steps; ++k) {
        const float f = static_cast<float>(static_cast<double>(k) / static_cast<double>(steps));
        parts.push_back(ScriptCommand::waitFrames(1));
        parts.push_back(ScriptCommand::finger(Kind::Move, drag.at + (drag.to - drag.at) * f));
    }
    parts.push_back(ScriptCommand::waitFrames(1));
    parts.push_back(ScriptCommand::finger(Kind::Up, drag.to));
    // The parts go in front of what is still queued, so the commands that followed the drag wait
    // for its up.
    queue_.insert(queue_.begin(), parts.begin(), parts.end());
}

void InputQueue::beforeFrame() {
    while (waiting_ == 0) {
        if (queue_.empty()) {
            // One look a frame: a planner that has nothing to say lets the frame pass.
            if (!source_ || refilled_ || source_->finished()) return;
            // Stays set until afterFrame, so a batch used up within this frame is not followed by
            // another before the next.
            refilled_ = true;
            source_->refill(queue_);
            if (queue_.empty()) return;
        }
        ScriptCommand c = queue_.front();
        queue_.pop_front();
        if (c.kind == Kind::Wait) {
            // A wait of 1 set before frame 7 lets that frame pass; afterFrame brings it to 0 and
            // the next command goes out before frame 8. A wait of 0 frames lets the loop run on.
            waiting_ = framesFor(c.seconds);
            continue;
        }
        if (c.kind == Kind::Drag) {
            expandDrag(c);
            continue;
        }
        hand(c);
    }
}

void InputQueue::afterFrame() {
    ++frame_;
    if (waiting_ > 0) --waiting_;
    refilled_ = false;
}

bool InputQueue::drained() const {
    return queue_.empty() && waiting_ == 0 && (!source_ || source_->finished());
}
