// Ownership: factories hand out pooled objects, parents and node lists keep children alive,
// and a whole scene with actions, schedules and listeners leaves nothing behind.
#include "test_support.h"

namespace enginetest {
namespace {

using RefcountTest = StageTest;

// A factory's result belongs to the pool until the frame ends. Whoever wants to keep it must claim
// it within that frame, by a parent, a list or a RefPtr; a bare pointer kept longer dangles.
TEST_F(RefcountTest, UnclaimedObjectsDieAtTheEndOfTheFrame) {
    int liveBefore = Ref::getLiveCount();
    Node::create();
    Sprite::create();
    MoveBy::create(1, Vec2(1, 1));
    EventListenerTouchOneByOne::create();
    EXPECT_EQ(Ref::getLiveCount(), liveBefore + 4);
    runner.step(1);
    EXPECT_EQ(Ref::getLiveCount(), liveBefore);
}

TEST_F(RefcountTest, ParentsAndNodeListsKeepTheirNodesAlive) {
    int before = CountedNode::alive;
    {
        NodeList<CountedNode> list;
        for (int i = 0; i < 3; ++i) list.pushBack(CountedNode::create());
        CountedNode* child = CountedNode::create();
        list.at(0)->addChild(child);
        // The frame's end takes the pool's references away, so the count of 1 below is the list's
        // own.
        runner.step(1);
        EXPECT_EQ(CountedNode::alive, before + 4);
        EXPECT_EQ(list.size(), 3u);
        EXPECT_EQ(list.at(0)->getReferenceCount(), 1);
        // Only the childless node at index 1 goes, and at once, without a frame passing: of four
        // nodes, two listed ones and the child remain.
        list.erase(1);
        EXPECT_EQ(CountedNode::alive, before + 3);
        // Copying a list takes a reference to each node, so clearing the first list frees none of
        // them.
        NodeList<CountedNode> copy = list;
        list.clear();
        EXPECT_EQ(CountedNode::alive, before + 3) << "the copy still holds them";
    }
    EXPECT_EQ(CountedNode::alive, before);
}

TEST_F(RefcountTest, RefPtrOwnsOneReference) {
    int before = CountedNode::alive;
    RefPtr<CountedNode> a = CountedNode::create();
    // Until this frame ends the pool holds a reference as well, and the count would read one too
    // high.
    runner.step(1);
    EXPECT_EQ(a->getReferenceCount(), 1);
    {
        RefPtr<CountedNode> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2);
    }
    EXPECT_EQ(a->getReferenceCount(), 1);
    a.reset();
    EXPECT_EQ(CountedNode::alive, before);
}

TEST_F(RefcountTest, AReplacedSceneLeavesNothingBehind) {
    FakeTextures tex({{"pic.png", {8, 8}}});
    // Objects left in the pool by the setup have to die before the baselines are taken, or their
    // later death would upset the comparison.
    runner.step(1);
    int liveBefore = Ref::getLiveCount();
    int countedBefore = CountedNode::alive;
    size_t listenersBefore = Director::getInstance()->getEventDispatcher()->listenerCount();

    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    s->addChild(layer);
    NodeList<Node>* keep = new NodeList<Node>();  // a scene field: released when the layer dies
    for (int i = 0; i < 50; ++i) {
        CountedNode* n = CountedNode::create();
        n->addChild(Sprite::create("pic.png"));
        // The z order cycles through -1, 0 and 1, so children lie on both sides of z 0.
        layer->addChild(n, i % 3 - 1);
        // The list holds a second reference, so these nodes outlive their removal from the layer
        // until the list is deleted.
        keep->pushBack(n);
        n->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.3f, 10), CallFunc::create([n] {
            n->setOpacity(200);
        }))));
        n->schedule([n](float) { n->setTag(7); }, 0.1f, "tick");
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    }
    // Deletes the list when it dies itself. As a child of the layer it goes with the scene, and
    // only then are the list's 50 references given back.
    struct Owner : Node {
        NodeList<Node>* list = nullptr;
        ~Owner() override { delete list; }
    };
    auto* owner = new Owner();
    owner->list = keep;
    // Hands the reference that came with new to the pool; without this the node would keep it for
    // good and never die.
    owner->autorelease();
    layer->addChild(owner);

    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, s));
    // The fade takes 30 frames, so 40 steps see it finished and the scene before it released. The
    // tap then reaches listeners that are live on stage.
    runner.step(40);
    runner.tap(5, 5);
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    runner.step(40);
    EXPECT_EQ(CountedNode::alive, countedBefore);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), listenersBefore);
    // The old stage scene is gone too; one fresh scene replaced it.
    EXPECT_EQ(Ref::getLiveCount(), liveBefore);
}

TEST_F(RefcountTest, ResetTearsEverythingDown) {
    int before = Ref::getLiveCount();
    {
        HeadlessRunner r(320, 240);
        Scene* s = Scene::create();
        Director::getInstance()->runWithScene(s);
        Node* n = Node::create();
        s->addChild(n);
        n->runAction(RepeatForever::create(RotateBy::create(1, 10)));
        n->schedule([](float) {}, 0, "x");
        Director::getInstance()->replaceScene(TransitionFade::create(1, Scene::create()));
        // Five frames into a fade of 60, so the teardown meets both scenes and the transition
        // while they are still in use.
        r.step(5);
    }
    // The fixture's runner and scene are gone as well (the inner runner reset the director).
    EXPECT_LT(Ref::getLiveCount(), before);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalActions(), 0u);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// A bad index stops the program where it happens and names what it missed: the list and the
// caller's line, or the fixed array by its name.
TEST(BadIndexDeathTest, StopsNamingTheContainerAndTheIndex) {
    // The reach member is a plain function pointer, so its lambdas can capture nothing and each
    // builds its own container. The text in said is a pattern, which is why literal brackets are
    // escaped.
    struct Case {
        const char* name;
        void (*reach)();
        const char* said;
    };
    const Case cases[] = {
        {"one past a list's end",
         [] {
             NodeList<Node> list;
             list.pushBack(Node::create());
             list.at(1);
         },
         "refcount_test.cpp:[0-9]+: NodeList of 1 has no index 1"},
        {"a list's [] with -1",
         [] {
             NodeList<Node> list;
             // The index is unsigned, so -1 wraps to 2^64 - 1, and that is the number in the
             // message.
             list[static_cast<size_t>(-1)];
         },
         "NodeList of 0 has no index 18446744073709551615"},
        {"one past a fixed array's end",
         [] {
             // The array is named by the string given here, not by its variable, as the next case
             // shows with homes and toolHomePos.
             FixedArray<Node*, 20> whiteDust("whiteDust");
             whiteDust[20] = nullptr;
         },
         "whiteDust\\[20\\] has no index 20"},
        {"a fixed array's -1",
         [] {
             const FixedArray<Vec2, 30> homes("toolHomePos");
             int k = -1;
             (void)homes[k].x;
         },
         "toolHomePos\\[30\\] has no index 18446744073709551615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call runs in a child process, so its stop ends neither the loop nor the test run.
        EXPECT_DEATH(c.reach(), c.said);
    }
    // The last good index is good.
    FixedArray<int, 3> last("last");
    last[2] = 7;
    EXPECT_EQ(last[2], 7);
    EXPECT_EQ(*(last.end() - 1), 7);
}

}  // namespace
}  // namespace enginetest
