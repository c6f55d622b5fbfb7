// The autoplay's drag, one frame at a time.
#include "player/bots/carry.h"

#include <algorithm>
#include <cmath>

#include "cleaning/room_view.h"

namespace {
// A steady hand: about 15 layer points a frame (900 a second), never fewer than 6 frames a glide.
constexpr float kPointsPerFrame = 15;
constexpr int kMinGlide = 6;
}  // namespace

// The plan is copied, but whatever its callbacks capture has to live until the finger lifts.
void Carry::start(const Plan& plan, Hand& hand) {
    plan_ = plan;
    hand.down(plan.press);
    hand.wait();
    phase_ = Phase::Pressed;
    finger_ = plan.press;
}

bool Carry::aim() {
    std::optional<eng::Vec2> target = plan_.target ? plan_.target() : std::nullopt;
    if (!target) return false;
    from_ = finger_;
    // The target is where the thing should stand, so the finger goes there less the offset: target
    // (300, 200) with offset (0, 40) sends it to (300, 160).
    to_ = *target - offset_;
    const float distance = from_.distance(to_);
    // 200 points take ceil(13.3) = 14 steps; 30 points would take 2 and are raised to 6.
    steps_ = std::max(kMinGlide, static_cast<int>(std::ceil(distance / kPointsPerFrame)));
    step_ = 0;
    rubbed_ = 0;
    phase_ = Phase::Gliding;
    return true;
}

Carry::Result Carry::lift(Hand& hand) {
    hand.up(finger_);
    hand.wait();
    phase_ = Phase::Idle;
    return Result::Lifted;
}

Carry::Result Carry::outOfReach(Hand& hand) {
    lift(hand);
    return Result::OutOfReach;
}

Carry::Result Carry::step(Hand& hand, const RoomView& room) {
    switch (phase_) {
        case Phase::Idle: return Result::Lifted;
        case Phase::Pressed:
            if (!plan_.taken()) {
                hand.up(finger_);
                hand.wait();
                phase_ = Phase::Idle;
                return Result::NotTaken;
            }
            finger_ = finger_ + eng::Vec2(1, 0);
            hand.move(finger_);
            hand.wait();
            phase_ = Phase::Nudged;
            return Result::Busy;
        case Phase::Nudged: {
            const eng::Node* carried = plan_.carried();
            if (!carried || plan_.reached()) return lift(hand);
            // Measured only after the one-point nudge, when the game has had a frame to move the
            // thing with the finger.
            offset_ = carried->getPosition() - room.touchPoint();
            if (!aim()) return lift(hand);
            break;
        }
        case Phase::Gliding:
        case Phase::Rubbing: break;
    }
    // Asked before every further move, so the drag stops as soon as the target is dealt with. When
    // several targets are allowed, aim() starts a new glide from the current finger position
    // without lifting.
    if (plan_.reached()) {
        if (plan_.onePerGesture || !aim()) return lift(hand);
    }
    if (phase_ == Phase::Gliding) {
        if (step_ < steps_) {
            const eng::Vec2 next = from_ + (to_ - from_) * (static_cast<float>(step_ + 1) / static_cast<float>(steps_));
            // Tested before finger_ changes, so the lift happens at the last point that could be
            // reached.
            if (!hand.reaches(next)) return outOfReach(hand);
            ++step_;
            finger_ = next;
            hand.move(finger_);
            hand.wait();
            return Result::Busy;
        }
        phase_ = Phase::Rubbing;
    }
    // With rubMoves 0 the finger lifts one frame after the glide's last move, once reached() has
    // had its look at the result.
    if (rubbed_ >= plan_.rubMoves) return lift(hand);
    // Back and forth by a point around the target, the way a child scrubs.
    ++rubbed_;
    // Odd moves land a point to the right and even ones a point to the left, so each rub after the
    // first travels two points.
    const eng::Vec2 at = to_ + eng::Vec2((rubbed_ % 2) ? 1.0f : -1.0f, 0);
    if (!hand.reaches(at)) return outOfReach(hand);
    finger_ = at;
    hand.move(at);
    hand.wait();
    return Result::Busy;
}
