// A node's stacked forever turns kept as one action. Every turn of 360 degrees in 6 s run forever on
// the same node adds its speed to the others' ("by" actions stack), so a node that is handed one
// more of them every few seconds spins faster and faster. Kept one action per turn, such a node
// costs more each frame and more memory for as long as it is left alone; kept here, it costs the
// same after a minute as after a day.
//
// The turns are grouped by phase: turns whose clocks read the same at a frame read the same at
// every later frame (they are stepped by the same times), so a phase holds a count, not actions.
// The angle set each frame is the sum the separate turns would reach, each turn's part computed as
// that turn computes it, added in double and rounded once. (The separate turns round their running
// float sum at every addition, so theirs drifts from that sum as the angle grows.)
#pragma once
#include <vector>
#include "engine/action.h"

namespace eng {

class RepeatForever;
class RotateBy;

class SpinStack : public Action {
public:
    // At most this many phases in one stack; a turn that finds every stack of its node full of
    // other phases starts a new stack (only uneven frame times make that many).
    static constexpr size_t kMaxPhases = 64;

    // The turn of an action that may join a stack: a forever turn (exactly RepeatForever of
    // RotateBy) that no one but the deferred-release pool holds and that carries no tag, so that
    // no one can tell it apart from the stack it joins. Null for every other action.
    static const RotateBy* joinableTurn(const Action* action);
    // The turn of a running forever turn of any tag, for finding a node's first one.
    static const RotateBy* turnOf(const Action* action);

    // A stack of `count` turns that start together.
    static SpinStack* create(float duration, float degrees, int count = 1);
    SpinStack* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    bool turnsLike(const RotateBy& turn) const;
    // Adds one turn that starts at the next step; false when the stack has no room for its phase.
    bool join();
    // How many turns the stack stands for.
    int turns() const;
    size_t phases() const { return phases_.size(); }

    ~SpinStack() override;

private:
    SpinStack(float duration, float degrees) : duration_(duration), degrees_(degrees) {}
    struct Phase {
        double elapsed = 0;  // into the current round
        float fraction = 0;  // of the current round, as the turn computes it
        int count = 0;
    };
    void addPhase(int count);
    long advance(Phase& p, float dt) const;

    float duration_;
    float degrees_;
    std::vector<Phase> phases_;
    double turnedInDoneRounds_ = 0;  // what every finished round of every turn added
    double base_ = 0;                // where the turns started, moved along with whatever else turns the node
    float lastSet_ = 0;
};

}  // namespace eng
