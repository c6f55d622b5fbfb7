// One drag of the autoplay: press on a thing, see that the game took it, learn how far from the
// finger it rides, glide it onto its target, rub there if the target asks for it, and lift.
// Each step is one frame's worth of commands, so the next look at the scene comes after the game
// has answered the last move.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "player/bots/hand.h"
#include "engine/math.h"

class RoomView;

class Carry {
public:
    struct Plan {
        eng::Vec2 press;                                   // where to put the finger down (layer)
        std::function<bool()> taken;                       // after the press: the game holds the thing
        std::function<const eng::Node*()> carried;         // what follows the finger
        std::function<std::optional<eng::Vec2>()> target;  // where it should stand next; none: lift
        std::function<bool()> reached;                     // the target is dealt with
        int rubMoves = 0;                                  // small moves at the target until reached
        bool onePerGesture = true;                         // lift after the first target
        std::string targetName;                            // for the report when it is out of reach
    };
    // OutOfReach: the next move would take the finger off the window before the thing reached its
    // target; the finger was lifted where it was.
    enum class Result { Busy, NotTaken, Lifted, OutOfReach };

    // Puts the finger down at plan.press.
    void start(const Plan& plan, Hand& hand);
    bool active() const { return phase_ != Phase::Idle; }
    // Pushes the next frame's commands. Lifted: the finger is up (whatever was reached).
    Result step(Hand& hand, const RoomView& room);
    const std::string& targetName() const { return plan_.targetName; }

private:
    enum class Phase { Idle, Pressed, Nudged, Gliding, Rubbing };
    // Aims at the next target: true with a glide planned, false when there is none.
    bool aim();
    Result lift(Hand& hand);
    Result outOfReach(Hand& hand);

    Plan plan_;
    Phase phase_ = Phase::Idle;
    eng::Vec2 finger_;        // where the finger is now (layer)
    eng::Vec2 offset_;        // carried position minus finger
    eng::Vec2 from_, to_;     // the glide
    int step_ = 0, steps_ = 0;
    int rubbed_ = 0;
};
