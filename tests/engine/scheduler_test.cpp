// Scheduler semantics: interval changes keep elapsed time, one-shots are replaced, a cancelled
// key starts over, callbacks die with their node, big steps catch up.
#include <vector>
#include "test_support.h"

namespace enginetest {
namespace {

using SchedulerTest = StageTest;

// Records the frame numbers at which a callback fires.
struct Firings {
    std::vector<int> frames;
    HeadlessRunner* runner;
    // The lambda keeps a pointer to this object, so a Firings must stay alive and in place while
    // its callbacks can run.
    std::function<void(float)> callback() {
        // During a step frames() still counts finished steps only, so 1 is added for the one under
        // way: 0.5 s at 60 steps a second records 30, not 29.
        return [this](float) { frames.push_back(static_cast<int>(runner->frames()) + 1); };
    }
};

TEST_F(SchedulerTest, RepeatingCallbackFiresEveryInterval) {
    Node* n = addNode();
    Firings f{{}, &runner};
    n->schedule(f.callback(), 0.5f, "tick");
    runner.step(121);
    EXPECT_EQ(f.frames, (std::vector<int>{30, 60, 90, 120}));
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyOnlyChangesItsInterval) {
    // Every 5 s, then after 2 s "every 3 s": elapsed is kept, so it fires at 3 s, then every 3 s.
    Node* n = addNode();
    int first = 0, second = 0;
    Firings f{{}, &runner};
    auto cb = f.callback();
    n->schedule([&, cb](float dt) { ++first; cb(dt); }, 5, "hint");
    runner.step(120);
    // By now 2 s have built up under this key. They are kept, so 3 s is reached 60 steps later, at
    // 180, and again at 360. The new function is dropped, so f goes on recording.
    n->schedule([&](float) { ++second; }, 3, "hint");
    runner.step(360);
    EXPECT_EQ(f.frames, (std::vector<int>{180, 360}));
    EXPECT_EQ(second, 0) << "the first callback stays";
}

TEST_F(SchedulerTest, OneShotWithAnExistingKeyReplacesIt) {
    // Hold 1.0 s, and 0.2 s later hold 0.5 s: the callback comes once, 0.7 s after the first call.
    Node* n = addNode();
    Firings f{{}, &runner};
    n->scheduleOnce(f.callback(), 1.0f, "enable");
    runner.step(12);
    n->scheduleOnce(f.callback(), 0.5f, "enable");
    // The second call came at step 12 and needs 30 more, hence 42. Running on to step 132 passes
    // step 60, where the replaced 1 s shot would have shown up.
    runner.step(120);
    EXPECT_EQ(f.frames, (std::vector<int>{42}));
    EXPECT_FALSE(n->isScheduled("enable"));
}

TEST_F(SchedulerTest, KeyScheduledAfterCancelFiresOneIntervalLater) {
    Node* n = addNode();
    Firings f{{}, &runner};
    n->schedule(f.callback(), 3, "hint");
    runner.step(120);
    n->unschedule("hint");
    EXPECT_FALSE(n->isScheduled("hint"));
    // The 2 s built up before the cancel are gone: 180 fresh steps count from step 120 and end at
    // 300. Kept time would give 180.
    n->schedule(f.callback(), 3, "hint");
    runner.step(240);
    EXPECT_EQ(f.frames, (std::vector<int>{300}));
}

TEST_F(SchedulerTest, CallbacksDieWithTheirNode) {
    struct Case {
        const char* name;
        std::function<void(Node*)> end;
    };
    const Case cases[] = {
        {"removed from parent", [](Node* n) { n->removeFromParent(); }},
        {"scene replaced", [](Node*) { Director::getInstance()->replaceScene(Scene::create()); }},
        {"unschedule all", [](Node* n) { n->unscheduleAllCallbacks(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* s = Scene::create();
        Director::getInstance()->replaceScene(s);
        runner.step(1);
        int before = CountedNode::alive;
        CountedNode* n = CountedNode::create();
        s->addChild(n);
        int calls = 0;
        n->schedule([&](float) { ++calls; }, 0, "every frame");
        // Due 30 steps from now, well inside the 60 steps run after the ending, so a surviving
        // one-shot would lift calls by 100.
        n->scheduleOnce([&](float) { calls += 100; }, 0.5f, "later");
        runner.step(3);
        EXPECT_EQ(calls, 3);
        c.end(n);
        runner.step(60);
        EXPECT_EQ(calls, 3);
        // Unscheduling leaves the node on stage and alive, so the count falls back only in the
        // other two cases.
        if (std::string(c.name) != "unschedule all") {
            EXPECT_EQ(CountedNode::alive, before);
        }
    }
}

TEST_F(SchedulerTest, CallbacksOfANodeOffStageWait) {
    RefPtr<Node> n = Node::create();
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 2.0f, "register");
    // These 200 steps exceed the 120 that 2 s take, yet none count while the node has no parent.
    // After addChild the full 120 are still needed: 119, then 1.
    runner.step(200);
    EXPECT_EQ(calls, 0);
    scene->addChild(n.get());
    runner.step(119);
    EXPECT_EQ(calls, 0);
    runner.step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ABigStepFiresOncePerIntervalPassed) {
    Scheduler s;
    std::vector<float> args;
    s.schedule([&](float dt) { args.push_back(dt); }, nullptr, 0.25f, "q", false);
    // 1.1 s holds four intervals of 0.25 s and leaves 0.1 s. Each call is given the interval, not
    // the length of the whole step.
    s.update(1.1f);
    EXPECT_EQ(args, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    s.update(0.15f);  // 0.1 left over + 0.15 = one more
    EXPECT_EQ(args.size(), 5u);
    int every = 0;
    s.schedule([&](float) { ++every; }, nullptr, 0, "frame", false);
    s.update(1.0f);
    EXPECT_EQ(every, 1) << "interval 0 means once per step";
}

TEST_F(SchedulerTest, CallbacksScheduledDuringAStepStartAtTheNextStep) {
    Node* n = addNode();
    int inner = 0;
    // The inner callback has interval 0, so it would fire in the first step already if it joined
    // the pass that is running outer.
    n->scheduleOnce([&, n](float) { n->schedule([&](float) { ++inner; }, 0, "inner"); }, 0, "outer");
    runner.step(1);
    EXPECT_EQ(inner, 0);
    runner.step(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, AOneShotMayReArmItsOwnKey) {
    Node* n = addNode();
    Firings f{{}, &runner};
    // A lambda cannot name itself, so it goes through a std::function captured by reference. The
    // firing is recorded before the size is checked, so the third one does not re-arm.
    std::function<void(float)> again = [&](float dt) {
        f.callback()(dt);
        if (f.frames.size() < 3) n->scheduleOnce(again, 0.5f, "again");
    };
    n->scheduleOnce(again, 0.5f, "again");
    runner.step(200);
    EXPECT_EQ(f.frames, (std::vector<int>{30, 60, 90}));
}

TEST_F(SchedulerTest, UnschedulingItselfOrANeighbourFromACallbackIsSafe) {
    Node* a = addNode();
    Node* b = addNode();
    int aCalls = 0, bCalls = 0;
    // Both callbacks are due in the first step and a was scheduled first. It drops its own entry
    // while still running and takes b away before b's turn, so b must be skipped in that same
    // step.
    a->schedule([&, a, b](float) {
        ++aCalls;
        a->unschedule("a");
        b->unscheduleAllCallbacks();
        b->removeFromParent();
    }, 0, "a");
    b->schedule([&](float) { ++bCalls; }, 0, "b");
    runner.step(5);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
}

TEST_F(SchedulerTest, ScheduleUpdateCallsTheUpdateHookEveryFrame) {
    struct Ticker : Node {
        int ticks = 0;
        float total = 0;
        void update(float dt) override { ++ticks; total += dt; }
    };
    auto* t = new Ticker();
    t->autorelease();
    scene->addChild(t);
    t->scheduleUpdate();
    runner.step(60);
    EXPECT_EQ(t->ticks, 60);
    EXPECT_NEAR(t->total, 1.0f, 1e-5);
    t->unscheduleUpdate();
    runner.step(5);
    EXPECT_EQ(t->ticks, 60);
}

}  // namespace
}  // namespace enginetest
