// What a small known scene looks like when drawn headless: probe pixels, no golden files.
#include <gtest/gtest.h>

#include "draw_support.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "engine/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"
#include "test_support.h"

using eng::Color4B;
using mediatest::DrawStage;
using mediatest::pixelIs;
using mediatest::solidTexture;

namespace {

// The stage tests expect kBlack wherever no sprite covers a probe, so a kBlack probe there means
// that nothing visible was drawn at that point.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

// The anchor is set to the middle, so `at` is the centre of the rectangle in the parent's own
// space. The sprite is already attached when it is returned, and callers chain further setters
// such as rotation or blend mode onto it.
eng::Sprite* solidSprite(eng::Node* parent, int w, int h, Color4B c, eng::Vec2 at, int z = 0) {
    eng::Sprite* s = eng::Sprite::createWithTexture(solidTexture(w, h, c));
    s->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

}  // namespace

TEST(Drawing, DesignAreaFillsTheCanvasExactFitWithYFlipped) {
    DrawStage stage(200, 100, 100, 100);  // x scaled by 2, y by 1
    // The centre (20, 80) lands at pixel x = 20 * 2 = 40 and y = 100 - 80 = 20. The sprite
    // therefore covers x 30..50 and y 15..25, and the probes sit a few pixels either side of those
    // edges.
    solidSprite(stage.scene, 10, 10, kRed, eng::Vec2(20, 80));
    eng::Image img = stage.frame();
    EXPECT_TRUE(pixelIs(img, 40, 20, kRed));
    EXPECT_TRUE(pixelIs(img, 31, 16, kRed)) << "10 design units wide are 20 pixels";
    EXPECT_TRUE(pixelIs(img, 48, 24, kRed));
    EXPECT_TRUE(pixelIs(img, 27, 20, kBlack));
    EXPECT_TRUE(pixelIs(img, 40, 27, kBlack)) << "10 design units tall stay 10 pixels";
    // This is where the sprite would appear if y were not flipped.
    EXPECT_TRUE(pixelIs(img, 40, 80, kBlack)) << "world y counts up from the bottom";
}

TEST(Drawing, RotatedSpriteInsideASqueezedLayer) {
    DrawStage stage(200, 200, 200, 200);
    eng::Layer* layer = eng::Layer::create();
    layer->setScaleX(0.8f);  // about the design centre (100, 100)
    stage.scene->addChild(layer);
    // The squeeze works on distances from x = 100, so the rotated edges 145 and 155 become 100 +
    // 45 * 0.8 = 136 and 100 + 55 * 0.8 = 144.
    eng::Sprite* s = solidSprite(layer, 40, 10, kRed, eng::Vec2(150, 100));
    s->setRotation(90);
    eng::Image img = stage.frame();
    // In the layer: x 145..155, y 80..120; squeezed: x 136..144.
    EXPECT_TRUE(pixelIs(img, 140, 100, kRed));
    EXPECT_TRUE(pixelIs(img, 140, 83, kRed));
    EXPECT_TRUE(pixelIs(img, 140, 117, kRed));
    // Without the squeeze the sprite would still cover x 145..155, so this probe would be red.
    EXPECT_TRUE(pixelIs(img, 147, 100, kBlack));
    EXPECT_TRUE(pixelIs(img, 133, 100, kBlack));
    EXPECT_TRUE(pixelIs(img, 126, 100, kBlack)) << "unrotated it would reach here";
}

TEST(Drawing, RotationUnderNonUniformScaleShears) {
    DrawStage stage(200, 200, 200, 200);
    eng::Layer* layer = eng::Layer::create();
    layer->setScaleX(0.5f);
    stage.scene->addChild(layer);
    // The half diagonal of a 40 unit square is 28.3, halved in x to 14.1. Squeezing the sprite's
    // width before turning it would give a 20 by 40 box at 45 degrees instead. The point 25 above
    // the centre would then lie 17.7 off the box's axis, outside its half width of 10, and the
    // first probe would be black.
    solidSprite(layer, 40, 40, kRed, eng::Vec2(100, 100))->setRotation(45);
    eng::Image img = stage.frame();
    // A diamond 28.3 wide each side in y but only 14.1 in x: a sheared square, not a rotated one.
    EXPECT_TRUE(pixelIs(img, 100, 100 - 25, kRed));
    EXPECT_TRUE(pixelIs(img, 100, 100 + 25, kRed));
    EXPECT_TRUE(pixelIs(img, 100 + 11, 100, kRed));
    EXPECT_TRUE(pixelIs(img, 100 - 17, 100, kBlack));
    // Level with the centre, 11 across is inside, but 11 up as well is not: 11 / 14.1 + 11 / 28.3
    // is about 1.17, and the diamond ends at 1.
    EXPECT_TRUE(pixelIs(img, 100 + 11, 100 - 11, kBlack));
    EXPECT_TRUE(pixelIs(img, 100 - 11, 100 + 11, kBlack));
}

TEST(Drawing, OpacityTintAndTextureColourMultiply) {
    struct Case {
        const char* name;
        Color4B texture;
        uint8_t opacity;
        eng::Color3B tint;
        // The colour read back after blending onto the black stage, which is why its alpha is 255
        // even for half transparent sprites.
        Color4B expected;
    };
    // Each channel is texture * tint / 255, then weighted by opacity / 255 over black. For "tint
    // of a colour" red is 200 * 128 / 255 = 100, and for "tint and opacity" blue is 255 * 64 / 255
    // = 64.
    const Case cases[] = {
        {"half opacity", kRed, 128, eng::Color3B::white(), Color4B(128, 0, 0, 255)},
        {"tint of white", Color4B(255, 255, 255, 255), 255, eng::Color3B(0, 255, 0), kGreen},
        {"tint of a colour", Color4B(200, 100, 50, 255), 255, eng::Color3B(128, 255, 255), Color4B(100, 100, 50, 255)},
        {"transparent picture", Color4B(255, 255, 255, 0), 255, eng::Color3B::white(), kBlack},
        {"tint and opacity", Color4B(255, 255, 255, 255), 64, eng::Color3B(0, 0, 255), Color4B(0, 0, 64, 255)},
    };
    for (const Case& c : cases) {
        // A new stage for each case keeps the previous sprite out of the picture.
        DrawStage stage(50, 50, 50, 50);
        eng::Sprite* s = solidSprite(stage.scene, 20, 20, c.texture, eng::Vec2(25, 25));
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        EXPECT_TRUE(pixelIs(stage.frame(), 25, 25, c.expected)) << c.name;
    }
}

TEST(Drawing, HorizontalFlipMirrorsThePicture) {
    DrawStage stage(40, 20, 40, 20);
    eng::Image pic = mediatest::solidImage(20, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) {
            // The picture starts all red, so turning its right half blue needs only the red and
            // blue bytes; green and alpha already fit. Pixels are four bytes in row order, so x =
            // 10, y = 0 starts at byte 40.
            uint8_t* p = &pic.rgba[size_t(y * 20 + x) * 4];
            p[0] = 0;
            p[2] = 255;
        }
    eng::Sprite* plain = eng::Sprite::createWithTexture(eng::textureFromImage(pic, "halves"));
    plain->setAnchorPoint(eng::Vec2(0, 0));
    // With a bottom-left anchor, y = 10 puts this sprite in the upper half of the 20 unit stage,
    // which is pixel rows 0..9. The flipped one is given no position and is expected in rows
    // 10..19.
    plain->setPosition(0, 10);
    eng::Sprite* flipped = eng::Sprite::createWithTexture(eng::textureFromImage(pic, "halves"));
    flipped->setAnchorPoint(eng::Vec2(0, 0));
    flipped->setFlippedX(true);
    stage.scene->addChild(plain);
    stage.scene->addChild(flipped);
    eng::Image img = stage.frame();
    EXPECT_TRUE(pixelIs(img, 5, 5, kRed));     // top row of pixels: the plain sprite
    EXPECT_TRUE(pixelIs(img, 15, 5, kBlue));
    EXPECT_TRUE(pixelIs(img, 5, 15, kBlue));   // bottom: mirrored
    EXPECT_TRUE(pixelIs(img, 15, 15, kRed));
}

TEST(Drawing, ZOrderDecidesWhatIsOnTop) {
    DrawStage stage(60, 30, 60, 30);
    // The parent covers 5..25 on both axes. The child's (10, 10) is the middle of that square, so
    // the smaller child is completely covered once the parent is drawn after it.
    eng::Sprite* parent = solidSprite(stage.scene, 20, 20, kRed, eng::Vec2(15, 15));
    // Children live in the parent's content space (origin at its bottom-left corner).
    solidSprite(parent, 10, 10, kGreen, eng::Vec2(10, 10), -1);   // behind the parent: hidden
    // Blue is added before green but has the higher z, so drawing in order of insertion would
    // leave green on top and fail the probe.
    solidSprite(stage.scene, 20, 20, kBlue, eng::Vec2(45, 15), 2);
    solidSprite(stage.scene, 20, 20, kGreen, eng::Vec2(45, 15), 1);  // added later, lower z: under blue
    eng::Image img = stage.frame();
    EXPECT_TRUE(pixelIs(img, 15, 15, kRed));
    EXPECT_TRUE(pixelIs(img, 45, 15, kBlue));
}

TEST(Drawing, AdditiveBlendAddsColours) {
    DrawStage stage(20, 20, 20, 20);
    solidSprite(stage.scene, 20, 20, kGreen, eng::Vec2(10, 10));
    // Both sprites have z 0, and the result relies on red being drawn after green. The sum is
    // (255, 255, 0), where plain alpha blending would leave pure red.
    solidSprite(stage.scene, 20, 20, kRed, eng::Vec2(10, 10))->setBlendMode(eng::BlendMode::Additive);
    EXPECT_TRUE(pixelIs(stage.frame(), 10, 10, Color4B(255, 255, 0, 255)));
}

TEST(Drawing, UntexturedTrianglesAreSolidColour) {
    // This test talks to the renderer directly, without a stage or nodes, so it fills in the
    // vertices itself.
    eng::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.create(100, 50));
    canvas.beginFrame(eng::Size(100, 50), kRed);
    // The fade overlay: two triangles over the whole design area, black at half alpha on the left half.
    eng::Vertex v[4];
    const float xs[4] = {0, 50, 0, 50}, ys[4] = {0, 0, 50, 50};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].r = v[i].g = v[i].b = 0;
        v[i].a = 128;
    }
    // Corners 1 and 2 are shared, so the two triangles meet along one diagonal and together cover
    // the rectangle.
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    // With no texture the vertex colour alone is drawn. Black at alpha 128 over red leaves 255 *
    // (255 - 128) / 255 = 127.
    canvas.renderer()->drawTriangles(nullptr, v, 4, idx, 6, eng::BlendMode::Alpha);
    // The same four vertices are moved to the right half and made opaque, so the second draw
    // covers the red completely there while the left half must keep its first result.
    for (auto& vert : v) {
        vert.x += 50;
        vert.a = 255;
    }
    canvas.renderer()->drawTriangles(nullptr, v, 4, idx, 6, eng::BlendMode::Alpha);
    eng::Image img = canvas.readPixels();
    EXPECT_TRUE(pixelIs(img, 25, 25, Color4B(127, 0, 0, 255)));
    EXPECT_TRUE(pixelIs(img, 75, 25, kBlack));
}

TEST(Drawing, SizeOnlyTexturesAreDecodedOnFirstDrawOrSkippedOnce) {
    mediatest::TempDir assets;
    // The cache is shared by the whole process, so it is emptied before the new asset folder is
    // set and again at the end.
    eng::TextureCache::instance().purge();
    eng::setAssetRoot(assets.path());
    eng::savePng(mediatest::solidImage(4, 4, kBlue), assets.file("late.png"), true);
    eng::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.create(10, 10));
    canvas.beginFrame(eng::Size(10, 10), kGreen);
    // Both textures start with only a name and a size. Just "late.png" has a file behind it.
    eng::SizedTexture late("late.png", 4, 4), fake("fake.png", 4, 4);
    eng::Vertex v[3];
    v[1].x = 10;
    v[1].u = 1;
    // The corners are (0, 0), (10, 0) and (0, 10). The probe at (2, 6) lies inside that triangle
    // whichever way y is counted.
    v[2].y = 10;
    v[2].v = 1;
    mediatest::WarnCapture warnings;
    // Without an index list the three vertices are taken in order. The second identical call
    // checks that a failed load is remembered: nothing is drawn, and there is still just one
    // warning.
    canvas.renderer()->drawTriangles(&fake, v, 3, nullptr, 0, eng::BlendMode::Alpha);
    canvas.renderer()->drawTriangles(&fake, v, 3, nullptr, 0, eng::BlendMode::Alpha);
    EXPECT_TRUE(pixelIs(canvas.readPixels(), 2, 6, kGreen));
    EXPECT_EQ(warnings.lines().size(), 1u);
    EXPECT_TRUE(warnings.any("fake.png"));
    // A texture that failed must not keep another from loading within the same frame.
    canvas.renderer()->drawTriangles(&late, v, 3, nullptr, 0, eng::BlendMode::Alpha);
    EXPECT_TRUE(pixelIs(canvas.readPixels(), 2, 6, kBlue));
    eng::TextureCache::instance().purge();
}
