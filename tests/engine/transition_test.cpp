// Scene changes: fade transitions hold input and switch it back on, the incoming scene is
// live from the start, replace requests during a fade wait (latest wins), the outgoing scene
// is released after.
#include "test_support.h"

namespace enginetest {
namespace {

class TransitionTest : public StageTest {
protected:
    TransitionTest() : StageTest() {
        first = ProbeScene::create();
        Director::getInstance()->replaceScene(first);
        runner.step(1);
    }
    Director* director() { return Director::getInstance(); }
    EventDispatcher* input() { return director()->getEventDispatcher(); }
    // Counts taps that reach scene s.
    int* countTaps(Scene* s) {
        auto* counter = new int(0);
        counters.emplace_back(counter);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [counter](Touch*, Event*) {
            ++*counter;
            return true;
        };
        input()->addEventListenerWithSceneGraphPriority(l, s);
        return counter;
    }
    ProbeScene* first = nullptr;
    std::vector<std::unique_ptr<int>> counters;
};

TEST_F(TransitionTest, InputIsOffDuringAFadeAndOnAfterEvenIfTheOldSceneSwitchedItOff) {
    ProbeScene* next = ProbeScene::create();
    int* oldTaps = countTaps(first);
    int* newTaps = countTaps(next);
    input()->setEnabled(false);  // e.g. the title's play tap holds input for 2 s
    director()->replaceScene(TransitionFade::create(1.0f, next));
    runner.step(1);
    EXPECT_TRUE(director()->isInTransition());
    input()->setEnabled(true);  // a hold ending mid-fade must not let touches through
    runner.tap(10, 10);
    runner.step(58);
    runner.tap(10, 10);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(*oldTaps + *newTaps, 0);
    input()->setEnabled(false);
    runner.step(1);  // the 60th frame of the fade ends it
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(input()->isEnabled());
    runner.tap(10, 10);
    EXPECT_EQ(*newTaps, 1);
    EXPECT_EQ(*oldTaps, 0);
}

// The request and the change are a frame apart (requests are applied at the next frame's
// start, after that frame's input): in between, neither a new touch nor the rest of one in
// flight, nor a key, reaches the scene being replaced.
TEST_F(TransitionTest, NoInputReachesASceneOnceItsReplacementIsAskedFor) {
    struct Case {
        const char* name;
        Scene* (*wrap)(Scene*);
    };
    const Case cases[] = {
        {"plain replace", [](Scene* s) { return s; }},
        {"fade", [](Scene* s) -> Scene* { return TransitionFade::create(0.5f, s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* old = director()->getRunningScene();
        ProbeScene* next = ProbeScene::create();
        int* oldTaps = countTaps(old);
        int* newTaps = countTaps(next);
        int oldKeys = 0, oldEnds = 0;
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [&oldKeys](KeyCode, Event*) { ++oldKeys; };
        input()->addEventListenerWithSceneGraphPriority(keys, old);
        auto* ends = EventListenerTouchOneByOne::create();
        ends->onTouchBegan = [](Touch*, Event*) { return true; };
        ends->onTouchEnded = [&oldEnds](Touch*, Event*) { ++oldEnds; };
        input()->addEventListenerWithSceneGraphPriority(ends, old);

        runner.touchDown(10, 10);  // a finger already down when the change is asked for
        EXPECT_EQ(*oldTaps, 1);
        old->scheduleOnce([next, &c](float) { Director::getInstance()->replaceScene(c.wrap(next)); }, 0, "go");
        runner.step(1);  // the request is made inside this frame's update
        runner.touchUp(10, 10);
        runner.tap(20, 20);
        runner.key(KeyCode::Back);
        EXPECT_EQ(*oldTaps, 1);
        EXPECT_EQ(oldEnds, 0);
        EXPECT_EQ(oldKeys, 0);
        EXPECT_FALSE(input()->acceptsInput());
        runner.step(40);
        EXPECT_EQ(director()->getRunningScene(), next);
        EXPECT_FALSE(director()->isInTransition());
        runner.tap(20, 20);
        EXPECT_EQ(*newTaps, 1) << "the new scene hears once it stands";
        EXPECT_EQ(*oldTaps, 1);
    }
}

TEST_F(TransitionTest, IncomingSceneIsLiveFromTheStartOfTheFade) {
    ProbeScene* next = ProbeScene::create();
    Node* mover = Node::create();
    next->addChild(mover);
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));  // built during set-up, before the fade
    int fired = 0;
    next->scheduleOnce([&](float) { ++fired; }, 0.5f, "half");
    Node* oldMover = Node::create();
    first->addChild(oldMover);
    oldMover->runAction(MoveBy::create(2, Vec2(120, 0)));

    director()->replaceScene(TransitionFade::create(1.0f, next));
    EXPECT_EQ(next->enters, 0) << "the swap waits for the next frame";
    runner.step(30);
    EXPECT_EQ(next->enters, 1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(oldMover->getPositionX(), 30, 1e-3) << "the outgoing scene keeps running";
    EXPECT_EQ(first->exits, 0);
}

TEST_F(TransitionTest, OutgoingSceneIsReleasedWhenTheFadeEnds) {
    bool firstGone = false;
    first->destroyed = &firstGone;
    int liveBefore = CountedNode::alive;
    first->addChild(CountedNode::create());
    director()->replaceScene(TransitionFade::create(0.5f, ProbeScene::create()));
    runner.step(29);
    EXPECT_FALSE(firstGone);
    EXPECT_EQ(first->exits, 0);
    runner.step(1);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(CountedNode::alive, liveBefore);
}

TEST_F(TransitionTest, ReplaceDuringAFadeWaitsAndTheLatestWins) {
    ProbeScene* b = ProbeScene::create();
    bool cGone = false, bGone = false;
    b->destroyed = &bGone;
    director()->replaceScene(TransitionFade::create(1.0f, b));
    runner.step(20);
    ProbeScene* c = ProbeScene::create();
    ProbeScene* d = ProbeScene::create();
    c->destroyed = &cGone;
    director()->replaceScene(c);
    director()->replaceScene(TransitionFade::create(0.5f, d));
    runner.step(10);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_TRUE(cGone) << "the superseded request is dropped";
    runner.step(30);  // b's fade ends at frame 60
    EXPECT_FALSE(director()->isInTransition());
    runner.step(1);  // d's fade starts
    EXPECT_EQ(director()->getRunningScene(), d);
    EXPECT_TRUE(director()->isInTransition());
        runner.step(30);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(bGone);
    EXPECT_EQ(d->enters, 1);
}

TEST_F(TransitionTest, ReplaceFromInsideTheOutgoingScenesCallbackDuringAFade) {
    ProbeScene* b = ProbeScene::create();
    int* dummy = countTaps(b);
    (void)dummy;
    // The old scene keeps running and asks for yet another change mid-fade.
    first->scheduleOnce([](float) { Director::getInstance()->replaceScene(ProbeScene::create()); }, 0.2f, "late");
    director()->replaceScene(TransitionFade::create(0.5f, b));
    runner.step(40);
    EXPECT_NE(director()->getRunningScene(), b);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(TransitionTest, PlainReplaceSwapsAtTheNextFrameAndReleasesTheOldScene) {
    bool gone = false;
    int exits = 0;
    first->destroyed = &gone;
    first->exitCounter = &exits;
    ProbeScene* next = ProbeScene::create();
    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), first);
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(next->enters, 1);
}

TEST_F(TransitionTest, FadeGoesThroughBlackShowingOldThenNew) {
    FakeTextures tex({{"old.png", {4, 4}}, {"new.png", {4, 4}}});
    first->addChild(Sprite::create("old.png"));
    ProbeScene* next = ProbeScene::create();
    next->addChild(Sprite::create("new.png"));
    auto* fade = TransitionFade::create(1.0f, next);
    director()->replaceScene(fade);
    struct Probe {
        int frames;
        const char* shown;
        int veil;
    };
    const Probe probes[] = {{15, "old.png", 128}, {15, "new.png", 255}, {15, "new.png", 128}};
    for (const Probe& p : probes) {
        runner.step(p.frames);
        RecordingRenderer r;
        director()->drawScene(r);
        ASSERT_EQ(r.calls.size(), 2u);
        EXPECT_EQ(r.calls[0].texture, p.shown);
        EXPECT_EQ(r.calls[1].texture, "");
        EXPECT_NEAR(r.calls[1].vertices[0].a, p.veil, 2);
        EXPECT_EQ(r.calls[1].vertices[0].r, 0);
    }
    runner.step(15);
    RecordingRenderer r;
    director()->drawScene(r);
    EXPECT_EQ(r.textureOrder(), (std::vector<std::string>{"new.png"}));
}

// The cache holds the pictures of the scene on stage and, during a fade, of the one coming in;
// a picture loaded ahead (warmed) stays while no scene leaves; once a scene has left, the
// pictures it alone showed go.
TEST_F(TransitionTest, AScenesPicturesGoOnceItHasLeft) {
    struct Case {
        const char* name;
        float fade;  // 0: a plain replace
    };
    for (const Case& c : {Case{"plain", 0}, Case{"fade", 0.5f}}) {
        SCOPED_TRACE(c.name);
        FakeTextures tex({{"old.png", {4, 4}}, {"both.png", {4, 4}}, {"new.png", {4, 4}}, {"ahead.png", {4, 4}}});
        TextureCache& cache = TextureCache::instance();
        Scene* shown = director()->getRunningScene();
        shown->addChild(Sprite::create("old.png"));
        shown->addChild(Sprite::create("both.png"));
        ASSERT_TRUE(cache.addImage("ahead.png"));
        runner.step(2);
        EXPECT_TRUE(cache.getTextureForKey("ahead.png")) << "a warmed picture went while no scene left";
        ProbeScene* next = ProbeScene::create();
        next->addChild(Sprite::create("both.png"));
        next->addChild(Sprite::create("new.png"));
        director()->replaceScene(c.fade > 0 ? static_cast<Scene*>(TransitionFade::create(c.fade, next)) : next);
        int frames = 0;
        for (runner.step(1); director()->isInTransition() && frames < 100; runner.step(1), ++frames)
            ASSERT_TRUE(cache.getTextureForKey("old.png")) << "the outgoing scene still shows it";
        EXPECT_EQ(frames, c.fade > 0 ? 29 : 0);
        EXPECT_FALSE(cache.getTextureForKey("old.png"));
        EXPECT_FALSE(cache.getTextureForKey("ahead.png"));
        EXPECT_TRUE(cache.getTextureForKey("both.png"));
        EXPECT_TRUE(cache.getTextureForKey("new.png"));
        EXPECT_EQ(cache.size(), 2u);
    }
}

TEST_F(TransitionTest, PausedDirectorHoldsTheFade) {
    director()->replaceScene(TransitionFade::create(0.5f, ProbeScene::create()));
    runner.step(10);
    director()->pause();
    runner.step(100);
    EXPECT_TRUE(director()->isInTransition());
    director()->resume();
    runner.step(20);
    EXPECT_FALSE(director()->isInTransition());
}

}  // namespace
}  // namespace enginetest
