// View <-> world <-> node conversions for exact-fit windows, the 0.8 squeeze of scene layers,
// and bounding boxes with anchor, scale and rotation.
#include "test_support.h"

namespace enginetest {
namespace {

// Each axis is compared on its own, so a failure says whether x or y is off. The default tolerance
// absorbs float rounding; the squeeze tests pass 2e-3 because their points go through more
// multiplications.
void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Under ExactFit the axes scale independently: world x is view x * designW / frameW, and world y
// is designH - view y * designH / frameH. View y grows downwards and world y upwards, hence the
// subtraction. For view (100, 200) in a 2048 x 1536 frame with a 1024 x 768 design, that gives 50
// and 768 - 100 = 668.
TEST(ViewConversion, ExactFitScalesEachAxisAndFlipsY) {
    struct Case {
        float frameW, frameH, designW, designH;
        Vec2 view, world;
    };
    // The 1280 x 720 and 600 x 600 rows have frames of another shape than the design, so a single
    // shared factor would fail them. For view (128, 72), x uses 1024 / 1280 = 0.8 and gives 102.4,
    // while y uses 768 / 720 and gives 768 - 76.8 = 691.2.
    const Case cases[] = {
        {1024, 768, 1024, 768, {0, 0}, {0, 768}},
        {1024, 768, 1024, 768, {1024, 768}, {1024, 0}},
        {2048, 1536, 1024, 768, {2048, 0}, {1024, 768}},
        {2048, 1536, 1024, 768, {100, 200}, {50, 668}},
        {1280, 720, 1024, 768, {640, 360}, {512, 384}},
        {1280, 720, 1024, 768, {128, 72}, {102.4f, 691.2f}},
        {768, 1024, 768, 1024, {0, 1024}, {0, 0}},
        {1536, 2048, 768, 1024, {384, 512}, {192, 768}},
        {600, 600, 768, 1024, {300, 150}, {384, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " view " << c.view.x << "," << c.view.y);
        HeadlessRunner r(int(c.frameW), int(c.frameH));
        r.view()->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::ExactFit);
        // Both directions are checked against the table rather than against each other, so two
        // errors that cancel out in a round trip still show.
        expectNear(r.view()->convertViewToWorld(c.view), c.world);
        expectNear(r.view()->convertWorldToView(c.world), c.view);
    }
}

// The window size seen by the Director follows the design size, not the frame. Until a design size
// is set the two are equal, and setting one takes effect at once, without a frame being stepped.
TEST(ViewConversion, DesignSizeDefaultsToTheFrame) {
    HeadlessRunner r(800, 600);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(800, 600));
    r.view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1024, 768));
}

// A scene layer squeezed to 0.8 along the window's longer axis, about the design centre.
struct SqueezeCase {
    int frameW, frameH;
    Vec2 layerPoint;
};

// Works out the view point by hand, without the engine's transforms. k is frame pixels per design
// unit, and one k serves both axes because the frames used here are 4:3 like the design. Layer
// point (80, 688) at 2048 x 1536 has k = 2: x is (512 - 432 * 0.8) * 2 = 332.8 and y is (768 -
// 688) * 2 = 160.
Vec2 expectedLandscape(const SqueezeCase& c) {
    float k = c.frameW / 1024.0f;
    return {(512 + (c.layerPoint.x - 512) * 0.8f) * k, (768 - c.layerPoint.y) * k};
}

// The portrait counterpart squeezes y about 512 and then flips it, in that order. Layer point
// (-50, 814) at 1536 x 2048 has k = 2: x is -100, the squeezed y is 512 + 302 * 0.8 = 753.6, and
// the view y is (1024 - 753.6) * 2 = 540.8.
Vec2 expectedPortrait(const SqueezeCase& c) {
    float k = c.frameW / 768.0f;
    return {c.layerPoint.x * k, (1024 - (512 + (c.layerPoint.y - 512) * 0.8f)) * k};
}

// Several points lie outside the layer's own 0 to 1024 range on purpose. After the squeeze, layer
// x = -128 lands on the window's left edge (512 - 640 * 0.8 = 0) and x = 1152 on its right edge
// (1024), so the visible strip is wider than the layer.
TEST(ViewConversion, SqueezedLandscapeLayerMapsAboutTheCentre) {
    const SqueezeCase cases[] = {
        {1024, 768, {0, 0}}, {1024, 768, {512, 384}}, {1024, 768, {-50, 688}}, {1024, 768, {1152, 100}},
        {1024, 768, {-128, 558}}, {2048, 1536, {80, 688}}, {2048, 1536, {1000, 20}},
    };
    for (const SqueezeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << " layer " << c.layerPoint.x << "," << c.layerPoint.y);
        HeadlessRunner r(c.frameW, c.frameH);
        // The expected values pivot on x = 512, half the design width, so the design size is in
        // place before the layer is created.
        r.view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        Scene* s = Scene::create();
        Layer* layer = Layer::create();
        layer->setScaleX(0.8f);
        s->addChild(layer);
        Director::getInstance()->runWithScene(s);
        Vec2 view = r.view()->convertWorldToView(layer->convertToWorldSpace(c.layerPoint));
        expectNear(view, expectedLandscape(c), 2e-3f);
        // The way back has to undo the flip, the frame scale and the 0.8. Dividing by 0.8 enlarges
        // any rounding error, which is why the looser tolerance is used here too.
        expectNear(layer->convertToNodeSpace(r.view()->convertViewToWorld(view)), c.layerPoint, 2e-3f);
    }
}

// Here only y is squeezed. Layer point (700, 1100) is above the layer's top at 1024, yet it
// squeezes to 512 + 588 * 0.8 = 982.4 and so stays inside the window.
TEST(ViewConversion, SqueezedPortraitLayerMapsAboutTheCentre) {
    const SqueezeCase cases[] = {
        {768, 1024, {0, 0}}, {768, 1024, {384, 512}}, {768, 1024, {80, 944}}, {768, 1024, {700, 1100}},
        {1536, 2048, {-50, 814}},
    };
    for (const SqueezeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << " layer " << c.layerPoint.x << "," << c.layerPoint.y);
        HeadlessRunner r(c.frameW, c.frameH);
        r.view()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        Scene* s = Scene::create();
        Layer* layer = Layer::create();
        layer->setScaleY(0.8f);
        s->addChild(layer);
        Director::getInstance()->runWithScene(s);
        Vec2 view = r.view()->convertWorldToView(layer->convertToWorldSpace(c.layerPoint));
        expectNear(view, expectedPortrait(c), 2e-3f);
        expectNear(layer->convertToNodeSpace(r.view()->convertViewToWorld(view)), c.layerPoint, 2e-3f);
    }
}

// The scene is never run, so the conversions rest on parent links alone. The child's origin is at
// (100 + 10, -500 + 20) = (110, -480) in the world. Its scale of 2 doubles a unit step, so local
// (1, 0) ends two units below that origin and (0, 1) two units to its right.
TEST(ViewConversion, NodeSpaceFollowsTheWholeParentChain) {
    HeadlessRunner r(1024, 768);
    Scene* s = Scene::create();
    Node* panel = Node::create();
    panel->setPosition(100, -500);
    Node* child = Node::create();
    child->setPosition(10, 20);
    child->setScale(2);
    child->setRotation(90);
    panel->addChild(child);
    s->addChild(panel);
    // Clockwise 90: the child's +x points down, its +y points right.
    expectNear(child->convertToWorldSpace({1, 0}), {110, -482});
    expectNear(child->convertToWorldSpace({0, 1}), {112, -480});
    expectNear(child->convertToNodeSpace({112, -480}), {0, 1});
}

// Without rotation the box's lower-left corner is position - anchor * size * scale. For the
// per-axis scale row the 100 x 50 content becomes 50 x 150, so the corner is (200 - 25, 100 - 75)
// = (175, 25). A mirrored node still reports a positive width, and a zero scale collapses the box
// onto the position.
TEST(BoundingBox, IsTheTransformedContentRectInTheParentsSpace) {
    struct Case {
        const char* name;
        Vec2 anchor, position;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // Rotation is clockwise and turns about the anchor, and the box is the upright rectangle
    // around the result. A quarter turn about the lower-left corner sends the content's width
    // downwards, so the box covers x 200 to 250 and y 0 to 100.
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, {200, 100}, 1, 1, 0, {150, 75, 100, 50}},
        {"corner anchor", {0, 0}, {200, 100}, 1, 1, 0, {200, 100, 100, 50}},
        {"top-right anchor", {1, 1}, {200, 100}, 1, 1, 0, {100, 50, 100, 50}},
        {"top-centre anchor", {0.5f, 1}, {512, 800}, 1, 1, 0, {462, 750, 100, 50}},
        {"scaled", {0.5f, 0.5f}, {200, 100}, 2, 2, 0, {100, 50, 200, 100}},
        {"per-axis scale", {0.5f, 0.5f}, {200, 100}, 0.5f, 3, 0, {175, 25, 50, 150}},
        {"mirrored", {0.5f, 0.5f}, {200, 100}, -1, 1, 0, {150, 75, 100, 50}},
        {"scale zero", {0.5f, 0.5f}, {200, 100}, 0, 0, 0, {200, 100, 0, 0}},
        {"quarter turn", {0.5f, 0.5f}, {200, 100}, 1, 1, 90, {175, 50, 50, 100}},
        {"quarter turn about a corner", {0, 0}, {200, 100}, 1, 1, 90, {200, 0, 50, 100}},
        {"half turn about a corner", {0, 0}, {0, 0}, 1, 1, 180, {-100, -50, 100, 50}},
        {"eighth turn, scaled", {0.5f, 0.5f}, {0, 0}, 0.5f, 1, 45,
         {-35.355f, -35.355f, 70.711f, 70.711f}},  // a 50 x 50 square turned 45 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No parent holds this node, so the RefPtr is its owner for the length of the case.
        RefPtr<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.getMinX(), c.expected.getMinX(), 1e-3);
        EXPECT_NEAR(b.getMinY(), c.expected.getMinY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
    }
}

// The arrow's box covers x 880 to 920 and y 40 to 80 in panel space. If the panel's position
// leaked into it, the box would sit at y -560 to -520 for the panel at -600 and the first check
// would fail. The second probe, at y -640 or -40, is below the box in both passes.
TEST(BoundingBox, OfAChildDoesNotMoveWithItsParent) {
    // Panel pictures answer at panel coordinates wherever the panel stands.
    RefPtr<Node> panel = Node::create();
    Node* arrow = Node::create();
    arrow->setContentSize({40, 40});
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setPosition(900, 60);
    panel->addChild(arrow);
    for (float y : {-600.0f, 0.0f}) {
        panel->setPosition(0, y);
        EXPECT_TRUE(arrow->getBoundingBox().containsPoint({900, 60}));
        EXPECT_FALSE(arrow->getBoundingBox().containsPoint({900, 60 + y - 100}));
    }
}

// A layer reports a centre anchor, yet its position places its lower-left corner, so an unscaled
// layer starts at (0, 0). The anchor still serves as the pivot for scaling: at 0.8 the width is
// 819.2 and the lost 204.8 is split evenly, which moves the left edge to 102.4 and leaves y alone.
TEST(BoundingBox, LayersArePlacedByTheirOriginAndScaledAboutTheirCentre) {
    HeadlessRunner r(1024, 768);
    r.view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    RefPtr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Rect b = layer->getBoundingBox();
    EXPECT_EQ(b.origin, Vec2(0, 0));
    layer->setScaleX(0.8f);
    b = layer->getBoundingBox();
    EXPECT_NEAR(b.getMinX(), 102.4f, 1e-3);
    EXPECT_NEAR(b.size.width, 819.2f, 1e-3);
    EXPECT_EQ(b.getMinY(), 0);
}

}  // namespace
}  // namespace enginetest
