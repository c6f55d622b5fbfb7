// The SDL_image loader in the texture cache: one texture per file, silent misses, sizes, and a
// picture sharpened in place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "draw_support.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/sdl/sdl_texture.h"
#include "engine/texture_loader.h"
#include "test_support.h"

using eng::Color4B;

namespace {

// Each test here writes small one-colour PNGs into a scratch directory, points the asset root at
// it and checks what the SDL loader, the texture cache and sprites make of them. The cache is one
// object shared by the whole process, so it is purged before and after each test; a texture left
// over under the same name would upset the counts and pixels. Later tests add larger twins under
// 2x/ and swap them in, at once or from a background decoder. The last test leaves pictures aside
// and checks SDL's memory functions.
struct LoaderFixture : ::testing::Test {
    mediatest::TempDir assets;
    void SetUp() override {
        eng::TextureCache::instance().purge();
        eng::savePng(mediatest::solidImage(8, 6, Color4B(255, 0, 0, 255)), assets.file("red.png"), true);
        eng::savePng(mediatest::solidImage(30, 5, Color4B(0, 0, 255, 255)), assets.file("wide.png"), true);
        // The eight bytes of the PNG signature are right and the rest is not, so the file passes
        // for a PNG at first sight and fails only once it is decoded.
        mediatest::writeAll(assets.file("broken.png"), "\x89PNG\r\n\x1a\nnot really");
        eng::installSdlTextureLoader();
        eng::setAssetRoot(assets.path());
    }
    void TearDown() override { eng::TextureCache::instance().purge(); }
};

}  // namespace

TEST_F(LoaderFixture, OneTexturePerFileWithItsPixels) {
    mediatest::DrawStage stage(20, 20, 20, 20);
    eng::Sprite* a = eng::Sprite::create("red.png");
    eng::Sprite* b = eng::Sprite::create("red.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getTexture().get(), b->getTexture().get());
    EXPECT_EQ(eng::TextureCache::instance().size(), 1u);
    EXPECT_EQ(a->getContentSize(), eng::Size(8, 6));
    eng::Image pixels = eng::textureImage(*a->getTexture());
    // (7, 5) is the last pixel of an 8 x 6 picture, so a decode that stops short shows here.
    EXPECT_TRUE(mediatest::pixelIs(pixels, 7, 5, Color4B(255, 0, 0, 255)));
}

TEST_F(LoaderFixture, MissingOrBrokenPicturesGiveNullAndOneWarningEach) {
    mediatest::DrawStage stage(20, 20, 20, 20);
    mediatest::WarnCapture warnings;
    EXPECT_EQ(eng::Sprite::create("nothere.png"), nullptr);
    // The repeat is deliberate: three failed creations over two names must leave two lines, not
    // three.
    EXPECT_EQ(eng::Sprite::create("nothere.png"), nullptr);
    EXPECT_EQ(eng::Sprite::create("broken.png"), nullptr);
    ASSERT_EQ(warnings.lines().size(), 2u) << "the cache warns once per name; the loader adds nothing";
    EXPECT_TRUE(warnings.any("nothere.png"));
    EXPECT_TRUE(warnings.any("broken.png"));
}

TEST_F(LoaderFixture, SwappingThePictureUpdatesContentSize) {
    mediatest::DrawStage stage(20, 20, 20, 20);
    eng::Sprite* s = eng::Sprite::create("red.png");
    ASSERT_NE(s, nullptr);
    // Both dimensions differ between the pictures, 8 x 6 against 30 x 5, so a size kept from the
    // old texture cannot pass.
    s->setTexture(eng::TextureCache::instance().addImage("wide.png"));
    EXPECT_EQ(s->getContentSize(), eng::Size(30, 5));
}

TEST_F(LoaderFixture, SizesAreKnownWithoutAnyRenderer) {
    // The loader is called directly, past the cache and with no stage. It takes the full path to
    // read and, separately, the name the texture will carry.
    eng::TexturePtr t = eng::loadTextureFile(assets.file("wide.png"), "wide.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 30);
    EXPECT_EQ(t->height(), 5);
    EXPECT_EQ(t->name(), "wide.png");
    EXPECT_EQ(eng::loadTextureFile(assets.file("broken.png"), "broken.png"), nullptr);
    EXPECT_EQ(eng::textureFromBytes("junk", "junk"), nullptr);
}

// A picture on screen that takes its sharp twin's pixels stays the same node at the same size,
// and the very next frame draws the new pixels (the renderer's old copy goes with the swap).
TEST_F(LoaderFixture, SharpeningDrawsTheTwinsPixelsAtTheSameSize) {
    std::filesystem::create_directories(assets.file("2x"));
    eng::savePng(mediatest::solidImage(16, 12, Color4B(0, 255, 0, 255)), assets.file("2x/red.png"), true);
    // Twice 30 x 5 is 60 x 10: the height fits and only the width is one pixel off.
    eng::savePng(mediatest::solidImage(61, 10, Color4B(0, 255, 0, 255)), assets.file("2x/wide.png"), true);
    mediatest::DrawStage stage(20, 20, 20, 20);
    eng::Sprite* s = eng::Sprite::create("red.png");
    ASSERT_NE(s, nullptr);
    // Anchored at its bottom left corner and left at the origin, the 8 x 6 picture covers columns
    // 0 to 7 and, counted from the top of the 20-pixel frame, rows 14 to 19.
    s->setAnchorPoint(eng::Vec2(0, 0));
    stage.scene->addChild(s);
    eng::TexturePtr before = s->getTexture();
    EXPECT_TRUE(mediatest::pixelIs(stage.frame(), 4, 17, Color4B(255, 0, 0, 255)));

    eng::TextureCache& cache = eng::TextureCache::instance();
    ASSERT_TRUE(cache.addImage("wide.png"));
    // The density is raised only after both pictures are loaded, so sharpen() finds two plain
    // textures to work on.
    cache.setDensity(2);
    mediatest::WarnCapture warnings;
    EXPECT_EQ(cache.sharpen(), 1) << "wide.png's twin is 61 pixels wide: no twin";
    EXPECT_EQ(s->getTexture(), before);
    EXPECT_EQ(before->density(), 2);
    EXPECT_EQ(s->getContentSize(), eng::Size(8, 6));
    EXPECT_EQ(eng::textureImage(*before).width, 16);
    const eng::Image after = stage.frame();
    EXPECT_TRUE(mediatest::pixelIs(after, 4, 17, Color4B(0, 255, 0, 255)));
    // This is the picture's top right pixel; the next check, one column further right, fails if
    // the 16 x 12 pixels were drawn one to one.
    EXPECT_TRUE(mediatest::pixelIs(after, 7, 14, Color4B(0, 255, 0, 255)));
    EXPECT_FALSE(mediatest::pixelIs(after, 8, 14, Color4B(0, 255, 0, 255))) << "drawn bigger than 8 x 6";
    EXPECT_EQ(cache.getTextureForKey("wide.png")->density(), 1);
}

// A window's sharp screen: the picture is drawn from the plain set first, its twin is decoded on
// the decoder's thread and drawn from a later frame on, at the same size; a twin that is no twin
// (61 pixels for 30 units) leaves the plain picture; a picture no renderer drew waits for its draw.
TEST_F(LoaderFixture, TheBackgroundDecoderSharpensAPictureAfterItsFirstFrame) {
    std::filesystem::create_directories(assets.file("2x"));
    eng::savePng(mediatest::solidImage(16, 12, Color4B(0, 255, 0, 255)), assets.file("2x/red.png"), true);
    eng::savePng(mediatest::solidImage(61, 10, Color4B(0, 255, 0, 255)), assets.file("2x/wide.png"), true);
    eng::savePng(mediatest::solidImage(4, 4, Color4B(0, 0, 255, 255)), assets.file("blue.png"), true);
    eng::savePng(mediatest::solidImage(8, 8, Color4B(255, 255, 0, 255)), assets.file("2x/blue.png"), true);
    eng::TextureCache& cache = eng::TextureCache::instance();
    cache.setDensity(2);
    // This comes before any sprite is created, so that the pictures load plain despite density 2
    // and their twins are left to the decoder.
    cache.setSharpenLater(true, eng::makeBackgroundTwinDecoder());
    mediatest::DrawStage stage(20, 20, 20, 20);
    eng::Sprite* s = eng::Sprite::create("red.png");
    eng::Sprite* w = eng::Sprite::create("wide.png");
    eng::Sprite* hidden = eng::Sprite::create("blue.png");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(hidden, nullptr);
    s->setAnchorPoint(eng::Vec2(0, 0));
    stage.scene->addChild(s);
    w->setPosition(eng::Vec2(15, 18));  // along the top, clear of red.png
    stage.scene->addChild(w);
    hidden->setVisible(false);
    // Centred here, the 4 x 4 picture covers columns 14 to 17 and rows 10 to 13: the pixel (16,
    // 12) read below lies inside it, and red.png lies outside.
    hidden->setPosition(eng::Vec2(16, 8));
    stage.scene->addChild(hidden);
    eng::TexturePtr red = s->getTexture();
    EXPECT_TRUE(mediatest::pixelIs(stage.frame(), 4, 17, Color4B(255, 0, 0, 255))) << "the first frame is plain";
    mediatest::WarnCapture warnings;
    int frames = 1;
    eng::Image after;
    // Frames must keep running for the twin to be taken in. The bound turns a twin that never
    // comes into a failure after about three seconds instead of a hang.
    for (; frames < 600 && red->density() == 1; ++frames) {
        after = stage.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(red->density(), 2) << "no twin came in " << frames << " frames";
    // The density may have changed too late for the loop's last frame to show it, so one more is
    // drawn before its pixels are read.
    after = stage.frame();
    EXPECT_EQ(s->getTexture(), red);
    EXPECT_EQ(eng::textureImage(*red).width, 16);
    EXPECT_EQ(s->getContentSize(), eng::Size(8, 6));
    EXPECT_TRUE(mediatest::pixelIs(after, 4, 17, Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(mediatest::pixelIs(after, 7, 14, Color4B(0, 255, 0, 255)));
    EXPECT_FALSE(mediatest::pixelIs(after, 8, 14, Color4B(0, 255, 0, 255))) << "drawn bigger than 8 x 6";
    // These frames give the decoder at least 100 ms to turn down wide.png's twin, and would also
    // expose a twin wrongly fetched for the hidden picture.
    for (int i = 0; i < 20; ++i) {
        stage.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(w->getTexture()->density(), 1);
    EXPECT_TRUE(warnings.any("wide.png")) << "the twin that is no twin is named";
    EXPECT_EQ(hidden->getTexture()->density(), 1) << "a picture never drawn keeps its plain pixels";
    // Only blue.png is still waiting: red.png has its twin, and the refused wide.png no longer
    // counts.
    EXPECT_EQ(cache.twinsWaiting(), 1u);
    hidden->setVisible(true);
    EXPECT_TRUE(mediatest::pixelIs(stage.frame(), 16, 12, Color4B(0, 0, 255, 255))) << "first drawn plain";
    for (frames = 0; frames < 600 && hidden->getTexture()->density() == 1; ++frames) {
        stage.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(hidden->getTexture()->density(), 2);
    EXPECT_TRUE(mediatest::pixelIs(stage.frame(), 16, 12, Color4B(255, 255, 0, 255)));
    EXPECT_EQ(cache.twinsWaiting(), 0u);
}

// Stopping the decoder with twins still asked for waits for the one being decoded and leaks none.
TEST_F(LoaderFixture, StoppingTheDecoderWithTwinsAskedForEndsAtOnce) {
    std::filesystem::create_directories(assets.file("2x"));
    eng::savePng(mediatest::solidImage(16, 12, Color4B(0, 255, 0, 255)), assets.file("2x/red.png"), true);
    for (int round = 0; round < 20; ++round) {
        auto decoder = eng::makeBackgroundTwinDecoder();
        for (int i = 0; i < 50; ++i) decoder->ask("red.png", assets.file("2x/red.png"), 2);
        // Even rounds go on at once; odd ones pause from 0.2 ms in round 1 to 3.8 ms in round 19,
        // so the decoder is stopped at different points of its work.
        if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        auto done = decoder->takeFinished();
        // How many twins are ready depends on timing, and none is a valid result, so only those
        // that came are checked.
        for (auto& [name, twin] : done) {
            EXPECT_EQ(name, "red.png");
            ASSERT_TRUE(twin);
            // Width is in units, not pixels: 16 pixels at density 2 make 8.
            EXPECT_EQ(twin->width(), 8);
            EXPECT_EQ(twin->density(), 2);
        }
        // The twins already taken are still held in done, so they outlive the decoder that made
        // them.
        decoder.reset();
    }
}

// SDL's blocks keep what they hold through every growth and shrink across the size from which they
// get a lead, calloc's come zeroed, and the lead before a large block is the block's own memory
// (the address sanitizer names a read outside any block).
TEST(SdlMemory, BlocksKeepTheirBytesAndLargeOnesHaveTheirLead) {
    ASSERT_TRUE(eng::sdlMemoryHasLeads());
    // The steps pass 65536 one byte at a time, fall from 1 MiB to 100 bytes and jump to 3 MiB, so
    // the block is moved between small and large in both directions.
    const size_t sizes[] = {16, 65535, 65536, 1 << 20, 100, 3 << 20};
    unsigned char* p = static_cast<unsigned char*>(SDL_malloc(8));
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(i + 1);
    size_t kept = 8;
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        p = static_cast<unsigned char*>(SDL_realloc(p, size));
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < std::min<size_t>(kept, 8); ++i) EXPECT_EQ(p[i], i + 1);
        kept = size;
    }
    SDL_free(p);
    unsigned char* zeroed = static_cast<unsigned char*>(SDL_calloc(1024, 1024));
    ASSERT_NE(zeroed, nullptr);
    unsigned sum = 0;
    // A stride just under 4096 reads every 4 KiB stretch of the block at a shifting offset. The
    // 257 bytes cannot overflow the sum, so zero means each of them was zero.
    for (size_t i = 0; i < 1024 * 1024; i += 4093) sum += zeroed[i];
    EXPECT_EQ(sum, 0u);
    volatile unsigned char before = 0;
    // Reads back from 1 to 32705 bytes before the block. The cast comes before the minus because
    // negating a size_t would wrap to a huge index, and the volatile target keeps the reads from
    // being optimised away.
    for (size_t back = 1; back <= 32768; back += 511) before = before + zeroed[-static_cast<ptrdiff_t>(back)];
    (void)before;
    SDL_free(zeroed);
    // The product does not fit in size_t, so the call must fail rather than allocate a wrapped
    // size.
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
}
