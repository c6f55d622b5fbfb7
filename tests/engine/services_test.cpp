// Texture cache, log, random source, main-thread tasks and the headless runner's helpers.
#include <cstdio>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include "test_support.h"

namespace enginetest {
namespace {

// Checks the engine's process-wide services through their public calls: the texture cache, the log
// and warning sinks, the random source, the director, the application hooks and the headless
// runner. These services outlive a single test, so tests that change them put them back:
// FakeTextures purges the cache when built and when destroyed, and sinks, console output and
// random sources are restored by hand. Cache tests set search paths and density before asking for
// a picture, then compare the loader's recorded paths with what came back. Director tests build a
// HeadlessRunner first and step it, so time passes in fixed frames.
TEST(TextureCacheTest, OneTexturePerFileResolvedAgainstSearchPathsInOrder) {
    FakeTextures tex({{"first/a.png", {10, 20}}, {"second/a.png", {30, 40}}, {"second/b.png", {5, 6}}});
    TextureCache& c = TextureCache::instance();
    // One folder ends in a slash and the other does not; both must join to the file name with
    // exactly one.
    c.setSearchPaths({"first", "second/"});
    TexturePtr a = c.addImage("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 10);
    EXPECT_EQ(a->name(), "a.png");
    EXPECT_EQ(c.addImage("a.png"), a);
    TexturePtr b = c.addImage("b.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->height(), 6);
    // Two loads for three requests: the repeated a.png came from the cache, and second/a.png was
    // never tried because the first folder already had it.
    EXPECT_EQ(tex.loads, (std::vector<std::string>{"first/a.png", "second/b.png"}));
    EXPECT_EQ(c.fullPathFor("b.png"), "second/b.png");
    EXPECT_EQ(c.fullPathFor("c.png"), "");
}

TEST(TextureCacheTest, MissingPictureWarnsOncePerNameAndGivesNull) {
    FakeTextures tex({});
    std::vector<std::string> warnings;
    int sink = addWarnSink([&](const std::string& l) { warnings.push_back(l); });
    setWarnToStderr(false);
    EXPECT_EQ(TextureCache::instance().addImage("gone.png"), nullptr);
    // Sprite creation goes through the same cache, so it returns null too and adds no second
    // warning for gone.png.
    EXPECT_EQ(Sprite::create("gone.png"), nullptr);
    EXPECT_EQ(Sprite::create("other.png"), nullptr);
    setWarnToStderr(true);
    removeWarnSink(sink);
    EXPECT_EQ(warnings, (std::vector<std::string>{"[texture] missing picture \"gone.png\"",
                                                  "[texture] missing picture \"other.png\""}));
}

TEST(TextureCacheTest, DefaultLoaderReadsPngSizes) {
    TextureCache::instance().purge();
    // mkdtemp overwrites the X characters in place, so this must be a writable array, not a
    // pointer to a literal.
    char dir[] = "/tmp/engine_png_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/tiny.png";
    // Nothing follows these 29 bytes, so the size has to come from the header alone, without
    // decoding any pixels.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x01, 0x2C, 0, 0, 0, 0x4B, 8, 6, 0, 0, 0};
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
    std::string junk = std::string(dir) + "/junk.png";
    f = std::fopen(junk.c_str(), "wb");
    // At 32 bytes this is longer than the header above, so it must be refused for its content and
    // not for being short.
    std::fputs("not a picture at all, not at all", f);
    std::fclose(f);

    TextureCache::instance().addSearchPath(dir);
    setWarnToStderr(false);
    TexturePtr t = TextureCache::instance().addImage("tiny.png");
    EXPECT_EQ(TextureCache::instance().addImage("junk.png"), nullptr);
    setWarnToStderr(true);
    ASSERT_TRUE(t);
    // The width bytes 0x01, 0x2C give 1 * 256 + 44 = 300, and the height byte 0x4B gives 75.
    EXPECT_EQ(t->width(), 300);
    EXPECT_EQ(t->height(), 75);

    // Twins: 600 x 150 is tiny.png at two pixels a unit; 601 x 150 is no twin at all.
    const std::string sharpDir = std::string(dir) + "/2x";
    ASSERT_EQ(mkdir(sharpDir.c_str(), 0755), 0);
    auto writeHeader = [&](const std::string& file, int w, int h) {
        unsigned char twin[sizeof header];
        std::copy(std::begin(header), std::end(header), twin);
        // Splits each size into a high and a low byte: 600 becomes 2 and 88, since 2 * 256 + 88 =
        // 600. The two bytes above them stay zero from the copied header, so sizes up to 65535
        // fit.
        twin[18] = uint8_t(w >> 8), twin[19] = uint8_t(w), twin[22] = uint8_t(h >> 8), twin[23] = uint8_t(h);
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(twin, 1, sizeof twin, out);
        std::fclose(out);
    };
    writeHeader(sharpDir + "/tiny.png", 600, 150);
    writeHeader(std::string(dir) + "/odd.png", 300, 75);
    writeHeader(sharpDir + "/odd.png", 601, 150);
    // Forgets the plain tiny.png loaded above so that the next request loads it again at the new
    // density. The search path is not set again, so it has to survive this call.
    TextureCache::instance().removeAll();
    TextureCache::instance().setDensity(2);
    TexturePtr sharp = TextureCache::instance().addImage("tiny.png");
    // A twin must be exactly twice the plain size; 601 is not 2 * 300, so the plain file is used
    // at density 1.
    TexturePtr odd = TextureCache::instance().addImage("odd.png");
    ASSERT_TRUE(sharp && odd);
    EXPECT_EQ(sharp->width(), 300);
    EXPECT_EQ(sharp->height(), 75);
    EXPECT_EQ(sharp->density(), 2);
    EXPECT_EQ(odd->width(), 300);
    EXPECT_EQ(odd->density(), 1);
    TextureCache::instance().purge();
    // rmdir removes only empty folders, so the files go first and the 2x folder goes before the
    // one that holds it.
    for (const std::string& f : {sharpDir + "/tiny.png", sharpDir + "/odd.png", std::string(dir) + "/odd.png"})
        std::remove(f.c_str());
    rmdir(sharpDir.c_str());
    std::remove(path.c_str());
    std::remove(junk.c_str());
    rmdir(dir);
}

// One request and its expected result. Width and height are content units; the pixel size is those
// multiplied by texDensity.
struct DensityCase {
    int density;
    const char* file;
    const char* loads;  // the file the loader is given
    int width, height, texDensity;
};

TEST(TextureCacheTest, TheSharpSetGivesTwinsOfTheSameContentSizeAndFallsBackToThePlainPicture) {
    const DensityCase cases[] = {
        {1, "a.png", "first/a.png", 10, 20, 1},
        {2, "a.png", "first/2x/a.png", 10, 20, 2},
        {2, "b.png", "second/b.png", 5, 6, 1},  // no twin
        {1, "c.png", "second/c.png", 7, 9, 1},  // a twin, not asked for
        {2, "d.png", "first/d.png", 3, 4, 1},   // a twin in another folder is not this picture's
    };
    for (const DensityCase& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " at " + std::to_string(k.density));
        // A new table for each case purges the cache and starts an empty load list, so no case is
        // answered by an earlier one's texture.
        FakeTextures tex({{"first/a.png", {10, 20}}, {"first/2x/a.png", {20, 40}}, {"second/b.png", {5, 6}},
                          {"second/c.png", {7, 9}}, {"second/2x/c.png", {14, 18}}, {"first/d.png", {3, 4}},
                          {"second/2x/d.png", {8, 8}}});
        TextureCache& c = TextureCache::instance();
        c.setSearchPaths({"first", "second/"});
        c.setDensity(k.density);
        TexturePtr t = c.addImage(k.file);
        ASSERT_TRUE(t);
        // Exactly one path: the choice between twin and plain picture is made before loading, so
        // the unused file is never read.
        EXPECT_EQ(tex.loads, std::vector<std::string>{k.loads});
        EXPECT_EQ(t->width(), k.width);
        EXPECT_EQ(t->height(), k.height);
        EXPECT_EQ(t->density(), k.texDensity);
        // Four bytes a pixel, counted in real pixels: a.png at density 2 is 20 * 40 * 4 = 3200
        // bytes, although its content size stays 10 x 20.
        EXPECT_EQ(t->pixelBytes(), size_t(k.width * k.texDensity) * size_t(k.height * k.texDensity) * 4);
    }
}

TEST(TextureCacheTest, SharpeningSwapsPixelsUnderTheNodesShowingThem) {
    FakeTextures tex({{"a.png", {10, 20}}, {"2x/a.png", {20, 40}}, {"b.png", {5, 6}}});
    TextureCache& c = TextureCache::instance();
    Sprite* shown = Sprite::create("a.png");
    ASSERT_TRUE(shown);
    // Sprite::create leaves its result to the autorelease pool, so this reference keeps the sprite
    // alive for the whole test.
    RefPtr<Sprite> hold(shown);
    TexturePtr before = shown->getTexture();
    ASSERT_TRUE(c.addImage("b.png"));
    EXPECT_EQ(c.textureBytes(), size_t(10 * 20 + 5 * 6) * 4);
    c.setDensity(2);
    // Changing the density leaves loaded pictures as they are; only sharpen() goes back over them.
    EXPECT_EQ(c.countAtDensity(2), 0u);
    EXPECT_EQ(c.sharpen(), 1);  // b.png has no twin
    EXPECT_EQ(c.countAtDensity(2), 1u);
    EXPECT_EQ(c.countAtDensity(1), 1u);
    // The texture object is the same one, now with denser pixels, so nodes that hold it need no
    // update and keep their content size.
    EXPECT_EQ(shown->getTexture(), before);
    EXPECT_EQ(before->density(), 2);
    EXPECT_EQ(shown->getContentSize().width, 10);
    EXPECT_EQ(shown->getContentSize().height, 20);
    // Was (200 + 30) * 4 = 920 bytes; now a.png counts 20 * 40 pixels, so the total is (800 + 30)
    // * 4 = 3320.
    EXPECT_EQ(c.textureBytes(), size_t(20 * 40 + 5 * 6) * 4);
    EXPECT_EQ(c.sharpen(), 0);
}

TEST(TextureCacheTest, PicturesNobodyShowsAreLetGo) {
    FakeTextures tex({{"a.png", {10, 20}}, {"b.png", {5, 6}}});
    TextureCache& c = TextureCache::instance();
    RefPtr<Sprite> shown(Sprite::create("a.png"));
    // The returned pointer is dropped at once, leaving the cache as the only holder of b.png,
    // which is what makes it unused.
    ASSERT_TRUE(c.addImage("b.png"));
    EXPECT_EQ(c.removeUnusedTextures(), 1);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(c.getTextureForKey("a.png"), shown->getTexture());
    shown = nullptr;
    AutoreleasePool::instance().drain();  // the sprite goes, and with it its hold on a.png
    EXPECT_EQ(c.removeUnusedTextures(), 1);
    EXPECT_EQ(c.textureBytes(), 0u);
}

struct ScreenCase {
    float designW, designH, pixelW, pixelH;
    int density;
};

// The smaller of pixelW / designW and pixelH / designH decides, and 1.5 itself is enough. 1536 x
// 1152 gives 1.5 on both axes, so 2; 2048 x 1100 gives 2 across but about 1.43 up, so 1; 1535
// across just misses. An empty design size gives 1.
TEST(TextureCacheTest, AScreenWantsTheSharpSetFromOneAndAHalfPixelsPerUnitOnItsScarcerAxis) {
    const ScreenCase cases[] = {
        {1024, 768, 1024, 768, 1},   {1024, 768, 1536, 1152, 2}, {1024, 768, 2560, 1600, 2},
        {1024, 768, 2048, 1100, 1},  // tall enough across, not up
        {1024, 768, 1535, 1200, 1},  {768, 1024, 1536, 2048, 2}, {1024, 768, 1280, 800, 1},
        {0, 0, 2048, 1536, 1},
    };
    for (const ScreenCase& k : cases)
        EXPECT_EQ(densityForScreen(k.designW, k.designH, k.pixelW, k.pixelH), k.density)
            << k.pixelW << "x" << k.pixelH << " showing " << k.designW << "x" << k.designH;
}

TEST(LogTest, LinesGoToSinksVerbatimAndWarningsCarryTheirTag) {
    std::vector<std::string> lines, warnings;
    int a = addLogSink([&](const std::string& l) { lines.push_back(l); });
    int b = addWarnSink([&](const std::string& l) { warnings.push_back(l); });
    setLogToStdout(false);
    setWarnToStderr(false);
    log("pos[%d]=Vec2(%0.2f,%0.2f);", 3, 12.345f, -0.5f);
    // A long line must reach the sink whole, not cut to the size of some formatting buffer.
    log("%s", std::string(600, 'x').c_str());
    warn("particles", "bad file %s", "x.plist");
    setLogToStdout(true);
    setWarnToStderr(true);
    // The sinks write to vectors local to this test, so they must be removed before those go out
    // of scope.
    removeLogSink(a);
    removeWarnSink(b);
    log("after removal");
    // Two lines only: the warning did not reach the log sink, and neither did the line logged
    // after removal.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "pos[3]=Vec2(12.35,-0.50);");
    EXPECT_EQ(lines[1].size(), 600u);
    EXPECT_EQ(warnings, (std::vector<std::string>{"[particles] bad file x.plist"}));
    EXPECT_EQ(format("ItemCount %d", 9), "ItemCount 9");
}

TEST(RandomTest, SeededSourceRepeatsAndDiffersBySeed) {
    auto draw = [](uint32_t seed) {
        useSeededRandom(seed);
        std::vector<uint32_t> v;
        for (int i = 0; i < 8; ++i) v.push_back(random32());
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    // Zero is a special case because some simple generators stay stuck at zero when seeded with
    // it.
    std::vector<uint32_t> zero = draw(0);
    EXPECT_NE(zero[0], zero[1]);
    uint32_t next = 7;
    setRandomSource([&] { return next++; });
    EXPECT_EQ(random32(), 7u);
    EXPECT_EQ(random32(), 8u);
    // The source above refers to the local variable next, so it must be replaced before the test
    // returns.
    useSystemRandom();
}

TEST(DirectorTest, TasksFromOtherThreadsRunOnTheMainThreadAtTheNextFrame) {
    HeadlessRunner r(100, 100);
    // Both flags start at the opposite of the expected value, so a lambda that never ran would
    // fail the test.
    bool ranOnMain = false, workerIsMain = true;
    std::thread worker([&] {
        workerIsMain = Director::getInstance()->isMainThread();
        Director::getInstance()->runOnMainThread([&] { ranOnMain = Director::getInstance()->isMainThread(); });
    });
    // Once joined, the worker has finished queueing, and its writes can be read here without a
    // race. The task itself must still be waiting, since no frame has been stepped.
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_FALSE(ranOnMain);
    r.step(1);
    EXPECT_TRUE(ranOnMain);
}

TEST(DirectorTest, EndStopsTheMainLoopAndResetClearsIt) {
    HeadlessRunner r(100, 100);
    Scene* s = Scene::create();
    Director::getInstance()->runWithScene(s);
    int ticks = 0;
    // An interval of 0 means a call on every frame, so ticks counts the frames the scene really
    // played.
    s->schedule([&](float) { ++ticks; }, 0, "t");
    r.step(3);
    Director::getInstance()->end();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    // After end() these ten steps do nothing: both the scene's ticks and the runner's frame count
    // stay at 3.
    r.step(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(r.frames(), 3u);
    Director::getInstance()->reset();
    EXPECT_FALSE(Director::getInstance()->isEnded());
    EXPECT_EQ(Director::getInstance()->getView(), nullptr);
}

// The host's wishes (a frame interval, the statistics, the projection) change neither the step
// the director plays nor what it draws.
TEST(DirectorTest, TheHostsWishesLeaveTheFixedStepAndTheDrawingAlone) {
    // Holds a plain function pointer, which works because the lambdas in the table capture
    // nothing.
    struct Wish {
        const char* name;
        void (*ask)(Director*);
    };
    const Wish wishes[] = {{"nothing asked", [](Director*) {}},
                           {"half a second a frame", [](Director* d) { d->setAnimationInterval(0.5f); }},
                           {"30 frames a second", [](Director* d) { d->setAnimationInterval(1.0f / 30); }},
                           {"statistics on", [](Director* d) { d->setDisplayStats(true); }},
                           {"orthographic", [](Director* d) { d->setOrthographicProjection(); }}};
    FakeTextures textures({{"square.png", {10, 10}}});
    // Filled by the first case, which asks for nothing, so that case must stay first to be the
    // baseline for the others.
    std::vector<Vertex> drawnFirst;
    for (const Wish& w : wishes) {
        SCOPED_TRACE(w.name);
        HeadlessRunner r(100, 100);
        Director* d = Director::getInstance();
        Scene* scene = Scene::create();
        d->runWithScene(scene);
        w.ask(d);
        Sprite* square = Sprite::create("square.png");
        ASSERT_NE(square, nullptr);
        scene->addChild(square);
        square->runAction(MoveBy::create(1.0f, {60, 0}));
        // A step is 1/60 s, so a one-second move is still running after 59 steps and ends on the
        // 60th. If the half-second interval were used as the step, it would be over after two.
        r.step(59);
        EXPECT_EQ(square->getNumberOfRunningActions(), 1) << "the second ran out before 60 steps";
        r.step(1);
        EXPECT_EQ(square->getNumberOfRunningActions(), 0);
        EXPECT_EQ(square->getPositionX(), 60.0f);
        RecordingRenderer drawn;
        d->drawScene(drawn);
        // Also stops the test here when nothing was drawn, because the lines below index the first
        // call.
        ASSERT_EQ(drawn.calls.size(), 1u) << "something besides the square was drawn";
        if (drawnFirst.empty()) drawnFirst = drawn.calls[0].vertices;
        ASSERT_EQ(drawn.calls[0].vertices.size(), drawnFirst.size());
        for (size_t i = 0; i < drawnFirst.size(); ++i) {
            EXPECT_EQ(drawn.calls[0].vertices[i].x, drawnFirst[i].x) << "vertex " << i;
            EXPECT_EQ(drawn.calls[0].vertices[i].y, drawnFirst[i].y) << "vertex " << i;
        }
        // Resets the director while this round's runner still exists, so the next wish starts with
        // a fresh runner and scene.
        d->reset();
    }
}

TEST(DirectorTest, TheSurfaceAttributesAndTheHostsViewAreKept) {
    HeadlessRunner r(100, 100);
    Director* d = Director::getInstance();
    DisplayView::setSurfaceAttrs({8, 8, 8, 8, 24, 8});
    EXPECT_EQ(DisplayView::getSurfaceAttrs().depthBits, 24);
    EXPECT_EQ(d->getView(), r.view());
    // The attributes are static and would otherwise carry over into later tests.
    DisplayView::setSurfaceAttrs({});
}

TEST(ApplicationTest, RunLaunchesThroughTheHooksInOrder) {
    // Records the hooks as they are called. Constructing the object is enough to make it the
    // instance that Application::getInstance() returns.
    struct App : Application {
        std::vector<std::string> calls;
        void initSurfaceAttrs() override { calls.push_back("attrs"); }
        bool applicationDidFinishLaunching() override {
            calls.push_back("launched");
            return true;
        }
    };
    App app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched"}));
}

TEST(HeadlessRunnerTest, CapturesLogLinesAndStepsFixedFrames) {
    HeadlessRunner r(1024, 768);
    setLogToStdout(false);
    Scene* s = Scene::create();
    Director::getInstance()->runWithScene(s);
    s->schedule([](float) { log("itemcount%d", 1); }, 0.25f, "log");
    // Half a second at 60 frames a second is 30 frames, and the 0.25 s timer fires twice in it, at
    // 0.25 and at 0.5.
    r.advance(0.5f);
    EXPECT_EQ(r.frames(), 30u);
    log("walldust %d", 8);
    setLogToStdout(true);
    EXPECT_EQ(r.countLines("itemcount1"), 2);
    EXPECT_TRUE(r.hasLine("walldust 8"));
    // hasLine compares whole lines, so a part of one does not match; countLinesContaining is the
    // search for parts.
    EXPECT_FALSE(r.hasLine("walldust"));
    EXPECT_EQ(r.countLinesContaining("walldust"), 1);
    r.clearLog();
    EXPECT_TRUE(r.logLines().empty());
}

}  // namespace
}  // namespace enginetest
