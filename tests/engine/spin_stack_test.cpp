// Forever turns that join a spin stack: the node keeps the angle the separate turns give, frame by
// frame, in every pattern of start times; only untagged turns nobody holds join; stopping all stops
// all; whatever else turns the node moves the stack along as it moves separate turns.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>
#include "test_support.h"

namespace enginetest {
namespace {

using SpinStackTest = StageTest;

Action* turn() { return RepeatForever::create(RotateBy::create(6, 360)); }

double ulp(double x) {
    float f = static_cast<float>(std::fabs(x));
    return std::nextafter(f, std::numeric_limits<float>::infinity()) - f;
}

// The same turns three ways: joined on one node, stacked as separate actions on another, and each
// alone on a node of its own, kept within one round (whole rounds counted aside) so that its float
// angle stays exact to a few 1e-5 degrees. The sum of the lone ones is the exact angle the turns
// make; the stacked node's float sum drifts from it as the angle grows.
struct ThreeWays {
    ActionManager* manager = Director::getInstance()->getActionManager();
    Node* joined;
    Node* stacked;
    std::vector<Node*> alone;
    std::vector<long> roundsAside;
    double start = 0;
    double worstJoined = 0, worstStacked = 0, worstApart = 0;

    ThreeWays(Node* joinedNode, Node* stackedNode, Scene* stage) : joined(joinedNode), stacked(stackedNode), scene(stage) {}
    void addTurn() {
        joined->runAction(turn());
        manager->setJoiningSpins(false);
        stacked->runAction(turn());
        manager->setJoiningSpins(true);
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(turn());
        alone.push_back(n);
        roundsAside.push_back(0);
    }
    double exact() {
        double sum = 0;
        for (size_t i = 0; i < alone.size(); ++i) {
            if (alone[i]->getRotation() >= 360) {
                alone[i]->setRotation(alone[i]->getRotation() - 360);
                ++roundsAside[i];
            }
            sum += 360.0 * double(roundsAside[i]) + alone[i]->getRotation();
        }
        return sum;
    }
    // Returns false (after one failure message) when the joined angle leaves the exact one.
    bool check(long frame) {
        double want = start + exact();
        double tolerance = ulp(want) + 3e-5 * double(alone.size());
        double offJoined = std::fabs(joined->getRotation() - want);
        worstJoined = std::max(worstJoined, offJoined);
        worstStacked = std::max(worstStacked, std::fabs(stacked->getRotation() - want));
        worstApart = std::max(worstApart, double(std::fabs(joined->getRotation() - stacked->getRotation())));
        EXPECT_LE(offJoined, tolerance) << "frame " << frame << ", " << alone.size() << " turns";
        EXPECT_EQ(joined->getNumberOfRunningActions(), int(alone.size())) << "frame " << frame;
        // While the angle is small the stacked float sum is exact to a few hundredths: there the
        // joined node must agree with it directly.
        if (std::fabs(want) < 4096) {
            EXPECT_NEAR(joined->getRotation(), stacked->getRotation(), 0.02) << "frame " << frame;
        }
        return offJoined <= tolerance;
    }

private:
    Scene* scene;
};

struct PatternCase {
    const char* name;
    std::vector<int> gaps;  // frames between one turn and the next, used in a cycle
    int turns;
    long frames;
    float startAngle = 0;
};

TEST_F(SpinStackTest, JoinedTurnsKeepTheAngleOfSeparateTurnsAtEveryFrame) {
    const PatternCase cases[] = {
        {"every 5 s, as the hint calls", {300}, 200, 60L * 60 * 17},
        {"every 3 s, after a release", {180}, 200, 60L * 60 * 10},
        {"every frame: more phases than a stack holds", {1}, 420, 2000},
        {"uneven gaps", {7, 13, 1, 250, 59, 360, 3}, 60, 60L * 60 * 3},
        // Past 2^24 degrees a float holds even numbers only: the stacked sum rounds at every turn's
        // step and wanders off, while the joined angle stays the exact one rounded once.
        {"every 5 s, from 30,000,000 degrees", {300}, 40, 60L * 60 * 4, 3e7f},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeWays spins(addNode(), addNode(), scene);
        spins.start = c.startAngle;
        spins.joined->setRotation(c.startAngle);
        spins.stacked->setRotation(c.startAngle);
        size_t gap = 0;
        long nextTurn = 0;
        for (long f = 0; f < c.frames; ++f) {
            if (f == nextTurn && int(spins.alone.size()) < c.turns) {
                spins.addTurn();
                nextTurn = f + c.gaps[gap++ % c.gaps.size()];
            }
            runner.step();
            if (!spins.check(f)) break;
        }
        std::printf("[ spins    ] %s: %zu turns; off the exact angle: joined %.3g deg, stacked %.3g deg;"
                    " joined off stacked %.3g deg\n",
                    c.name, spins.alone.size(), spins.worstJoined, spins.worstStacked, spins.worstApart);
        spins.joined->stopAllActions();
        spins.stacked->stopAllActions();
        for (Node* n : spins.alone) n->stopAllActions();
    }
}

TEST_F(SpinStackTest, JoinedTurnsCostOneActionAndStopAllStopsThemAll) {
    Node* pointer = addNode();
    ActionManager* manager = Director::getInstance()->getActionManager();
    for (int call = 0; call < 500; ++call) {
        pointer->runAction(turn());
        runner.step(300);
    }
    EXPECT_EQ(pointer->getNumberOfRunningActions(), 500);
    EXPECT_LE(manager->totalActions(), 2u) << "the first turn and one stack";
    pointer->stopAllActions();
    EXPECT_EQ(pointer->getNumberOfRunningActions(), 0);
    float stopped = pointer->getRotation();
    runner.step(10);
    EXPECT_EQ(pointer->getRotation(), stopped);
    // A turn after the stop starts afresh at one turn's speed.
    pointer->runAction(turn());
    runner.step(60);
    EXPECT_NEAR(pointer->getRotation() - stopped, 60, 1e-3);
}

TEST_F(SpinStackTest, TurnsThatCanBeToldApartRunOnTheirOwn) {
    struct OwnCase {
        const char* name;
        std::function<void(Node*)> second;  // starts the second turn on a node that turns once
        std::function<void(Node*)> undo;    // stops just that second turn
    };
    RefPtr<Action> held;
    const OwnCase cases[] = {
        {"tagged",
         [](Node* n) {
             Action* a = turn();
             a->setTag(5);
             n->runAction(a);
         },
         [](Node* n) { n->stopActionByTag(5); }},
        {"held by its maker",
         [&](Node* n) { held = turn(); n->runAction(held.get()); }, [&](Node* n) { n->stopAction(held.get()); }},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(turn());
        c.second(n);
        runner.step(60);
        EXPECT_NEAR(n->getRotation(), 120, 1e-3);
        c.undo(n);
        runner.step(60);
        EXPECT_NEAR(n->getRotation(), 180, 1e-3) << "only the second turn stopped";
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    }
    // A turn of another speed keeps its own speed beside a stack.
    Node* n = addNode();
    for (int i = 0; i < 3; ++i) n->runAction(turn());
    n->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    runner.step(60);
    EXPECT_NEAR(n->getRotation(), 3 * 60 + 120, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 4);
}

TEST_F(SpinStackTest, AStackMovesWithWhateverElseTurnsTheNodeAndWaitsOffStage) {
    // The same story on a joined and a stacked node: turns started from a callback mid-step (it
    // steps before the stack, and its turns must still wait for the next step), an outside
    // setRotation, a turn-to running beside them, a time off stage.
    ActionManager* manager = Director::getInstance()->getActionManager();
    Node* nodes[2] = {addNode(), addNode()};
    for (int i = 0; i < 2; ++i) {
        manager->setJoiningSpins(i == 0);
        Node* n = nodes[i];
        n->runAction(turn());
        n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([n] {
                                          n->runAction(turn());
                                          n->runAction(turn());
                                      })));
        n->runAction(turn());
    }
    manager->setJoiningSpins(true);
    auto same = [&](const char* when) {
        EXPECT_NEAR(nodes[0]->getRotation(), nodes[1]->getRotation(), 1e-3) << when;
        EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), nodes[1]->getNumberOfRunningActions()) << when;
    };
    runner.step(100);
    same("turns started from a callback");
    for (int i = 0; i < 2; ++i) {
        manager->setJoiningSpins(i == 0);
        nodes[i]->runAction(turn());
        nodes[i]->setRotation(nodes[i]->getRotation() - 1000);
        nodes[i]->runAction(RotateTo::create(0.5f, 90));
    }
    manager->setJoiningSpins(true);
    runner.step(50);
    same("a setRotation and a turn-to beside the turns");
    for (Node* n : nodes) {
        n->retain();
        n->removeFromParentAndCleanup(false);
    }
    float away = nodes[0]->getRotation();
    runner.step(30);
    EXPECT_EQ(nodes[0]->getRotation(), away);
    for (Node* n : nodes) {
        scene->addChild(n);
        n->release();
    }
    runner.step(70);
    same("back on stage");
}

}  // namespace
}  // namespace enginetest
