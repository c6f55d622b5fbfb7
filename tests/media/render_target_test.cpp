// Off-screen render targets: 1:1 world-to-pixel drawing, read-back the right way up, PNG files.
#include <gtest/gtest.h>

#include "draw_support.h"
#include "engine/files.h"
#include "engine/render_target.h"
#include "engine/sprite.h"
#include "test_support.h"

using eng::Color4B;
using mediatest::pixelIs;

namespace {

const Color4B kRed(255, 0, 0, 255), kClear(0, 0, 0, 0);

// A scene with one red 4 × 4 picture centred at (10, 24), as the share picture draws a scene.
struct TargetScene {
    // The stage is 200 × 100, larger than the 64 × 32 target. World y counts up while image rows
    // count down, so the centre at y = 24 is row 100 - 24 = 76 on the canvas but row 32 - 24 = 8
    // in the target.
    mediatest::DrawStage stage{200, 100, 200, 100};
    TargetScene() {
        eng::Sprite* s = eng::Sprite::createWithTexture(mediatest::solidTexture(4, 4, kRed));
        // With the anchor in the middle, the picture spans x 8 to 12 and y 22 to 26, which is
        // columns 8 to 11 and rows 6 to 9 of the target.
        s->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        s->setPosition(10, 24);
        stage.scene->addChild(s);
    }
    // Draws the scene into a 64 × 32 target placed at its centre.
    eng::RenderTarget* drawn() {
        eng::RenderTarget* rt = eng::RenderTarget::create(64, 32);
        // Half of 64 × 32: a target centred here has its lower left corner at the world origin, so
        // target columns equal world x. Another position would shift every pixel the tests look
        // up.
        rt->setPosition(32, 16);
        eng::flushRenderer();
        // The visit has to lie between begin and end to land in the target, and the closing flush
        // comes before the return because callers read or save the pixels at once.
        rt->begin();
        rt->visitNode(stage.scene);
        rt->end();
        eng::flushRenderer();
        return rt;
    }
};

}  // namespace

TEST(RenderTarget, DrawsWorldOneToOneAndReadsBackTopRowFirst) {
    TargetScene t;
    eng::Image img = t.drawn()->readPixels();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    EXPECT_TRUE(pixelIs(img, 10, 32 - 24, kRed));
    // A second point inside the red square, up and to the left of its centre, so a picture shifted
    // by a few pixels is noticed.
    EXPECT_TRUE(pixelIs(img, 9, 7, kRed));
    EXPECT_TRUE(pixelIs(img, 10, 24, kClear)) << "an upside-down read would put the picture here";
    EXPECT_TRUE(pixelIs(img, 40, 20, kClear)) << "untouched pixels stay transparent";
}

TEST(RenderTarget, PngRoundTripKeepsSizeAlphaAndOrientation) {
    TargetScene t;
    mediatest::TempDir tmp;
    std::string path = tmp.file("imageNameToSave.png");
    ASSERT_TRUE(t.drawn()->saveToFile(path, true));
    std::string bytes = mediatest::readAll(path);
    // Guards the index 25 used below, where the IHDR chunk keeps its colour type.
    ASSERT_GT(bytes.size(), 26u);
    // Byte 0 of the signature is 0x89, so the letters start at 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes[25], 6) << "RGBA colour type";
    eng::Image back;
    ASSERT_TRUE(eng::decodeImage(bytes, back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 32);
    EXPECT_TRUE(pixelIs(back, 10, 8, kRed));
    EXPECT_TRUE(pixelIs(back, 10, 24, kClear));
}

TEST(RenderTarget, BareNameGoesIntoTheWritableDirectory) {
    TargetScene t;
    mediatest::TempDir tmp;
    // The writable path is shared by the whole process. The checks that follow are EXPECTs, which
    // don't leave the test on failure, so the line that sets it back to empty is still reached.
    eng::setWritablePath(tmp.path());
    EXPECT_TRUE(t.drawn()->saveToFile("saveImage.png", true));
    eng::Image back;
    EXPECT_TRUE(eng::decodeImage(mediatest::readAll(tmp.file("saveImage.png")), back));
    eng::setWritablePath("");
}

TEST(RenderTarget, FailedSavesReturnFalseAndWarn) {
    TargetScene t;
    mediatest::TempDir tmp;
    mediatest::writeAll(tmp.file("file"), "x");
    eng::RenderTarget* rt = t.drawn();
    // The same target is saved to each path in turn: a missing folder, a regular file in a
    // folder's place, and an existing directory.
    for (const std::string& p : {tmp.file("missing/saveImage.png"), tmp.file("file/saveImage.png"), tmp.path()}) {
        mediatest::WarnCapture warnings;
        EXPECT_FALSE(rt->saveToFile(p, true)) << p;
        EXPECT_FALSE(warnings.lines().empty()) << p;
    }
    // Nothing is asserted about this capture; it keeps the expected warning off stderr.
    mediatest::WarnCapture warnings;
    EXPECT_FALSE(rt->saveToFile("..", true));
}

// The one-call picture of a node (the share picture, the room photograph) is the picture a target
// draws and reads back, written with its alpha channel; a size or path it cannot use says so.
TEST(RenderTarget, DrawNodeToPngWritesWhatTheTargetDraws) {
    TargetScene t;
    mediatest::TempDir tmp;
    const std::string path = tmp.file("saveImage.png");
    ASSERT_TRUE(eng::drawNodeToPng(t.stage.scene, 64, 32, path));
    eng::Image back;
    ASSERT_TRUE(eng::decodeImage(mediatest::readAll(path), back));
    // Drawn separately from the call that wrote the file, so two independent drawings of the same
    // scene are compared byte for byte.
    const eng::Image drawn = t.drawn()->readPixels();
    EXPECT_EQ(back.width, drawn.width);
    EXPECT_EQ(back.height, drawn.height);
    EXPECT_TRUE(back.rgba == drawn.rgba) << "the file holds the target's own pixels, alpha included";
    EXPECT_TRUE(pixelIs(back, 10, 8, kRed));
    EXPECT_TRUE(pixelIs(back, 10, 24, kClear));

    mediatest::writeAll(tmp.file("file"), "x");
    struct Refused {
        int width, height;
        std::string path;
    };
    // The first two have a usable path and fail on size alone (zero width, then a height of
    // 100000); the last two have a good size and fail on the path alone.
    for (const Refused& r : {Refused{0, 32, tmp.file("a.png")}, Refused{64, 100000, tmp.file("b.png")},
                             Refused{64, 32, tmp.file("file/c.png")}, Refused{64, 32, tmp.file("missing/d.png")}}) {
        mediatest::WarnCapture warnings;
        EXPECT_FALSE(eng::drawNodeToPng(t.stage.scene, r.width, r.height, r.path)) << r.path;
        EXPECT_FALSE(warnings.lines().empty()) << r.path;
    }
}

TEST(RenderTarget, ImpossibleSizesGiveNull) {
    // One capture spans all three calls, so the count of 3 below means one warning for each
    // refused size: zero, negative and too large.
    mediatest::WarnCapture warnings;
    EXPECT_EQ(eng::RenderTarget::create(0, 10), nullptr);
    EXPECT_EQ(eng::RenderTarget::create(10, -1), nullptr);
    EXPECT_EQ(eng::RenderTarget::create(100000, 10), nullptr);
    EXPECT_EQ(warnings.lines().size(), 3u);
}

TEST(RenderTarget, SameTextureDrawsInTwoRenderers) {
    TargetScene t;
    // The order matters: the canvas draws the texture first, the target then draws the same one,
    // and a second canvas frame shows that the first renderer can still use it.
    eng::Image onCanvas = t.stage.frame();
    EXPECT_TRUE(pixelIs(onCanvas, 10, 100 - 24, kRed));
    EXPECT_TRUE(pixelIs(t.drawn()->readPixels(), 10, 8, kRed));
    EXPECT_TRUE(pixelIs(t.stage.frame(), 10, 100 - 24, kRed)) << "the canvas copy survives the target's";
}
