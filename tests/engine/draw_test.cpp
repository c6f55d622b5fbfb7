// Drawing through a recording renderer: order by z and insertion, own opacity and cascaded
// colour, sprite quads, and nothing drawn for invisible subtrees.
#include "test_support.h"

namespace enginetest {
namespace {

// Supplies the pictures and their sizes for sprites placed on the stage scene. A name passed to
// sprite() needs an entry in this table, because creating a sprite from an unknown picture returns
// null.
class DrawTest : public StageTest {
protected:
    DrawTest()
        : textures({{"P.png", {10, 10}}, {"neg2.png", {10, 10}}, {"neg1.png", {10, 10}}, {"a.png", {10, 10}},
                    {"b.png", {10, 10}}, {"top.png", {10, 10}}, {"g.png", {10, 10}}, {"pic.png", {20, 10}}}) {}
    // The returned pointer is borrowed: the parent's child list keeps the sprite alive.
    Sprite* sprite(const std::string& name, Node* parent, int z) {
        Sprite* s = Sprite::create(name + ".png");
        parent->addChild(s, z);
        return s;
    }
    // Uses a new recorder for each call, so the result covers exactly one frame and calls can be
    // compared before and after a change.
    std::vector<std::string> drawn() {
        RecordingRenderer r;
        Director::getInstance()->drawScene(r);
        return r.textureOrder();
    }
    FakeTextures textures;
};

// Children with negative z are drawn before their parent and the others after it, in rising z. The
// z value competes among siblings only: g has z 3 but hangs under neg1, so it is drawn with neg1's
// subtree, before P.
TEST_F(DrawTest, NegativeZBehindParentEqualZInInsertionOrder) {
    Sprite* p = sprite("P", scene, 0);
    sprite("top", p, 5);
    sprite("a", p, 0);
    Sprite* neg1 = sprite("neg1", p, -1);
    sprite("b", p, 0);
    sprite("neg2", p, -2);
    sprite("g", neg1, 3);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"neg2.png", "neg1.png", "g.png", "P.png", "a.png", "b.png", "top.png"}));
}

// Assigning the z a node already has must not count as a new arrival. A real change puts the node
// behind the siblings already at that z, so b ends up over a once both are at 1.
TEST_F(DrawTest, ChangingZReordersAndSameZKeepsThePlace) {
    Sprite* a = sprite("a", scene, 0);
    Sprite* b = sprite("b", scene, 0);
    a->setLocalZOrder(0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a.png", "b.png"}));
    a->setLocalZOrder(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"b.png", "a.png"}));
    b->setLocalZOrder(1);  // raised later than a: drawn over it
    EXPECT_EQ(drawn(), (std::vector<std::string>{"a.png", "b.png"}));
}

// The sprite a is still flagged visible itself; it is skipped because the walk stops at its hidden
// parent.
TEST_F(DrawTest, InvisibleNodesHideTheirWholeSubtree) {
    Sprite* p = sprite("P", scene, 0);
    sprite("a", p, 1);
    sprite("b", scene, 1);
    p->setVisible(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"b.png"}));
}

// A node's opacity is its own: a rubbed-down stain at 30 does not dim the pointer on it. Colour
// multiplies down the tree; opacity does too where a node asks for it.
TEST_F(DrawTest, OpacityIsANodesOwnUnlessItCascadesColourMultiplies) {
    Sprite* p = sprite("P", scene, 0);
    Sprite* c = sprite("a", p, 0);
    Sprite* g = sprite("g", c, 0);
    p->setOpacity(30);
    c->setOpacity(255);
    g->setOpacity(128);
    p->setColor(Color3B(255, 0, 128));
    c->setColor(Color3B(128, 255, 255));
    struct Case {
        bool parentCascades;
        uint8_t child, grandchild;
    };
    // The recorded calls come in the order p, c, g, each child following its parent. With the
    // parent cascading, the child gets 255 * 30 / 255 = 30, while the grandchild stays at 128
    // because c does not cascade. The child's colour is the product per channel: red 255 * 128 /
    // 255 = 128, green 0, blue 128.
    for (const Case& k : {Case{false, 255, 128}, Case{true, 30, 128}}) {
        SCOPED_TRACE(k.parentCascades);
        p->setCascadeOpacityEnabled(k.parentCascades);
        RecordingRenderer r;
        Director::getInstance()->drawScene(r);
        ASSERT_EQ(r.calls.size(), 3u);
        EXPECT_EQ(r.calls[0].vertices[0].a, 30);
        EXPECT_EQ(r.calls[1].vertices[0].a, k.child);
        EXPECT_EQ(r.calls[2].vertices[0].a, k.grandchild) << "the child does not pass its parent's opacity on";
        EXPECT_EQ(r.calls[1].vertices[0].r, 128);
        EXPECT_EQ(r.calls[1].vertices[0].g, 0);
        EXPECT_EQ(r.calls[1].vertices[0].b, 128);
    }
    // Now only the middle node cascades, so the grandchild gets 128 * 128 / 255, about 64, with no
    // share of p's 30.
    c->setOpacity(128);
    c->setCascadeOpacityEnabled(true);
    p->setCascadeOpacityEnabled(false);
    RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[2].vertices[0].a, 64) << "cascading multiplies";
}

TEST_F(DrawTest, SpriteIsOneQuadOverItsBoundingBox) {
    Sprite* s = sprite("pic", scene, 0);
    s->setPosition(100, 100);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        // Flipping swaps the u coordinates and leaves the corners in place, so the extents checked
        // below are the same in both passes: a 20 x 10 picture centred on (100, 100) covers x 90
        // to 110 and y 95 to 105.
        s->setFlippedX(flipped);
        RecordingRenderer r;
        Director::getInstance()->drawScene(r);
        ASSERT_EQ(r.calls.size(), 1u);
        const DrawCall& call = r.calls[0];
        EXPECT_EQ(call.vertices.size(), 4u);
        EXPECT_EQ(call.indices.size(), 6u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vertex& v : call.vertices) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
            // The left edge shows u = 0 unless mirrored; the top edge shows v = 0.
            EXPECT_EQ(v.u, (v.x < 100) != flipped ? 0.0f : 1.0f);
            EXPECT_EQ(v.v, v.y > 100 ? 0.0f : 1.0f);
        }
        EXPECT_EQ(Rect(minX, minY, maxX - minX, maxY - minY).origin, Vec2(90, 95));
        EXPECT_EQ(maxX, 110);
        EXPECT_EQ(maxY, 105);
    }
}

// A sprite without a texture stays in the tree but issues no draw call. Giving it a picture later
// also sets its content size.
TEST_F(DrawTest, SpriteWithoutAPictureIsNullAndBlankSpritesDrawNothing) {
    EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
    Sprite* blank = Sprite::create();
    scene->addChild(blank);
    EXPECT_TRUE(drawn().empty());
    blank->setTexture("pic.png");
    EXPECT_EQ(blank->getContentSize(), Size(20, 10));
    blank->setTexture("still-nowhere.png");  // a missing picture keeps the old one
    EXPECT_EQ(blank->getTexture()->name(), "pic.png");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"pic.png"}));
}

// Rendering reports false while no renderer is set. Stepping advances the frames without drawing,
// so a test can run time forward and then draw a single frame.
TEST_F(DrawTest, HeadlessRunnerDrawsOnlyWhenAsked) {
    sprite("a", scene, 0);
    EXPECT_FALSE(runner.render());
    RecordingRenderer r;
    runner.setRenderer(&r);
    runner.step(10);
    EXPECT_TRUE(r.calls.empty()) << "stepping never draws";
    EXPECT_TRUE(runner.render());
    EXPECT_EQ(r.calls.size(), 1u);
}

}  // namespace
}  // namespace enginetest
