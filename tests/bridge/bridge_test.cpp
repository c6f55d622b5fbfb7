// The host bridge without a Java VM: routing to the C++ host, the banner squeeze, the share
// picture, the rewarded-video flag and the hand-off of reports from other threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "app/globals.h"
#include "bridge/bridge_class.h"
#include "bridge/host_callbacks.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "tests/bridge/recording_host.h"
#include "tests/bridge/window_options.h"

namespace {

// The settings and the director are singletons, so each test builds a GameWorld first and reads
// through these two helpers. Calling settings().reset() before a read discards the values in
// memory, so a check made after it sees what was flushed to disk.
eng::Settings& settings() { return eng::Settings::getInstance(); }
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// A layer that paints its whole content opaque red, so a picture shows what it covered.
class SolidLayer : public eng::Layer {
public:
    // The layer is handed to autorelease after init, so a caller attaches it to a parent instead
    // of deleting it.
    static SolidLayer* create() {
        auto* layer = new SolidLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // The four corners of the content go through the node's transform, so a squeezed scene yields
    // a smaller quad and leaves bare pixels at the picture's edge. The opacity and colour
    // arguments are ignored, so nothing inherited from a parent can tint the red.
    void draw(eng::Renderer& renderer, const eng::Affine& t, uint8_t, eng::Color3B) override {
        const eng::Size s = getContentSize();
        const eng::Vec2 corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({s.width, s.height}),
                                      t.apply({0, s.height})};
        eng::Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].x = corners[i].x;
            v[i].y = corners[i].y;
            // Only green and blue are cleared; red and alpha keep the values a Vertex starts with,
            // and the share picture test expects those to come out as 255.
            v[i].g = v[i].b = 0;
        }
        // Two triangles share the diagonal from corner 0 to corner 2 and together cover the quad.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(nullptr, v, 4, indices, 6, eng::BlendMode::Alpha);
    }
};

// Runs a scene whose one layer fills the design area.
void runSolidScene(GameWorld& world) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(SolidLayer::create());
    world.run(scene);
}

// The expected hostCall is kept apart from the name because they can differ: openShareDialog
// arrives at the host as openShare, and saveToGallary arrives with its argument after a colon.
struct Operation {
    const char* name;
    std::function<void()> call;
    const char* hostCall;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"openURL", [] { BridgeClass::openURL(); }, "openURL"},
        {"openRateUs", [] { BridgeClass::openRateUs(); }, "openRateUs"},
        {"openOtherGame", [] { BridgeClass::openOtherGame(); }, "openOtherGame"},
        {"openNewGame", [] { BridgeClass::openNewGame(); }, "openNewGame"},
        {"ShowFullScreenAd", [] { BridgeClass::ShowFullScreenAd(); }, "ShowFullScreenAd"},
        {"ShowRewardedVideo", [] { BridgeClass::ShowRewardedVideo(); }, "ShowRewardedVideo"},
        {"openShareDialog", [] { BridgeClass::openShareDialog(); }, "openShare"},
        {"saveToGallary", [] { BridgeClass::saveToGallary("saveImage.png"); }, "saveToGallary:saveImage.png"},
    };
    return ops;
}

// The record is cleared before each operation and compared as a whole list, so a second call or a
// call to another host method fails as surely as a missing one. A scene has to be running because
// openShareDialog draws it into a picture.
TEST(HostCall, EachOperationReachesItsHostMethodOnce) {
    GameWorld world;
    runSolidScene(world);
    RecordingHost host;
    for (const Operation& op : operations()) {
        host.calls.clear();
        op.call();
        EXPECT_EQ(host.calls, std::vector<std::string>{op.hostCall}) << op.name;
    }
}

TEST(HostCall, WithoutAnyHostEveryOperationReturnsNormally) {
    GameWorld world;
    runSolidScene(world);
    // A host left registered by an earlier test would make the loop below prove nothing, so its
    // absence is asserted first.
    ASSERT_EQ(getLocalHost(), nullptr);
    for (const Operation& op : operations()) op.call();
    // A host that appears later still receives calls, so the operations made without one left the
    // bridge usable.
    RecordingHost host;
    BridgeClass::openRateUs();
    EXPECT_EQ(host.calls, std::vector<std::string>{"openRateUs"});
}

TEST(RewardedVideo, IsMarkedOpenAndSavedBeforeTheHostIsAsked) {
    GameWorld world;
    // The opposite value is put on disk first, so reading false later proves that
    // ShowRewardedVideo wrote it and did not merely find it there.
    settings().setBool(kIsVideoClosed, true);
    settings().flush();
    RecordingHost host;
    // Starting at true makes the test fail also when the probe never runs; the default of true
    // passed to getBool does the same for a key missing from the disk.
    bool storedAtCall = true;
    host.probe = [&](const std::string&) {
        settings().reset();  // what the disk holds when the host takes over
        storedAtCall = settings().getBool(kIsVideoClosed, true);
    };
    BridgeClass::ShowRewardedVideo();
    EXPECT_FALSE(storedAtCall);
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed());
}

TEST(RewardedVideo, ClosedReportSetsTheFlagOnlyWhenTrue) {
    GameWorld world;
    // ShowRewardedVideo clears the flag even with no host, which gives both reports below a known
    // start. A false report is logged but leaves the flag as it was.
    BridgeClass::ShowRewardedVideo();
    hostCallSetRewardedVideoClosed(false);
    EXPECT_TRUE(world.hasLine("RESULT == 0"));
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed());
    hostCallSetRewardedVideoClosed(true);
    EXPECT_TRUE(world.hasLine("RESULT == 1"));
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed());
    settings().reset();
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed()) << "the flag is flushed";
}

// The ratio is 1 minus the banner's height over the design height: 1 - 90/768 = 0.8828125, and 1 -
// 75/1024 = 0.9267578125. These fractions are exact in a float, so the test can compare with
// equality. The log line holds the same number rounded to six decimals.
struct BannerCase {
    int width, height;
    bool wide;
    float ratio;
    const char* line;
};

class BannerLoaded : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerLoaded, SqueezesTheRunningSceneVertically) {
    const BannerCase c = GetParam();
    GameWorld world(windowOf(c.width, c.height));
    // The layout flag has to be set before the banner report, since the ratio is worked out when
    // the report arrives.
    isIphone5 = c.wide;
    runSolidScene(world);
    eng::Scene* scene = runningScene();

    hostCallScaleMyView(true);
    EXPECT_TRUE(world.hasLine("RESULT == 1"));
    EXPECT_TRUE(world.hasLine(c.line));
    settings().reset();
    EXPECT_TRUE(settings().getBool(kIsAdLoaded));
    EXPECT_EQ(settings().getFloat(kAdScaleRatio), c.ratio);

    // The squeeze is animated: after 0.25 s the scale must lie strictly between 1 and the ratio,
    // and by 0.75 s it must rest exactly on the ratio. Only the height changes.
    world.wait(0.25f);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    EXPECT_GT(scene->getScaleY(), c.ratio);
    world.wait(0.5f);
    EXPECT_EQ(scene->getScaleY(), c.ratio);
    EXPECT_EQ(scene->getScaleX(), 1.0f);
}

// The banner is 75 units high with the wide-screen layout, else 90.
INSTANTIATE_TEST_SUITE_P(Windows, BannerLoaded,
                         ::testing::Values(BannerCase{1024, 768, false, 0.8828125f, "Ratio : 0.882812"},
                                           BannerCase{1024, 768, true, 0.90234375f, "Ratio : 0.902344"},
                                           BannerCase{768, 1024, false, 0.912109375f, "Ratio : 0.912109"},
                                           BannerCase{768, 1024, true, 0.9267578125f, "Ratio : 0.926758"}));

TEST(BannerFailed, OnlyWritesTheLogLine) {
    GameWorld world;
    runSolidScene(world);
    hostCallScaleMyView(false);
    // The wait gives a squeeze started by mistake time to show in the scale checked below.
    world.wait(1.0f);
    EXPECT_TRUE(world.hasLine("RESULT == 0"));
    EXPECT_EQ(world.runner().countLinesContaining("Ratio"), 0);
    EXPECT_FALSE(settings().getBool(kIsAdLoaded));
    EXPECT_EQ(runningScene()->getScaleY(), 1.0f);
}

TEST(ScaleMyView, WithoutALoadedBannerKeepsTheFullHeight) {
    GameWorld world;
    runSolidScene(world);
    // Starting from half height makes the return to 1 visible; from full height the test would
    // pass even if scaleMyView did nothing to the scene.
    runningScene()->setScaleY(0.5f);
    BridgeClass::scaleMyView();
    world.wait(0.6f);
    EXPECT_TRUE(world.hasLine("Ratio : 1.000000"));
    EXPECT_EQ(settings().getFloat(kAdScaleRatio), 1.0f);
    EXPECT_EQ(runningScene()->getScaleY(), 1.0f);
}

// The report itself is still logged, but with no running scene no ratio is computed or stored.
TEST(ScaleMyView, WithNoSceneDoesNothing) {
    GameWorld world;
    settings().setFloat(kAdScaleRatio, 1.0f);
    hostCallScaleMyView(true);
    EXPECT_TRUE(world.hasLine("RESULT == 1"));
    EXPECT_EQ(world.runner().countLinesContaining("Ratio"), 0);
    EXPECT_EQ(settings().getFloat(kAdScaleRatio), 1.0f);
}

struct ShareCase {
    int width, height;
    int pictureWidth, pictureHeight;
};

class SharePicture : public ::testing::TestWithParam<ShareCase> {};

// The scene is squeezed to 0.9 beforehand. If the picture were taken in that state, the red layer
// would not reach all four corners, so red in every corner shows that the squeeze was lifted for
// the drawing.
TEST_P(SharePicture, HasTheDesignSizeAndIsDrawnUnsqueezed) {
    const ShareCase c = GetParam();
    GameWorld world(windowOf(c.width, c.height));
    runSolidScene(world);
    runningScene()->setScaleY(0.9f);
    const std::string path = eng::getWritablePath() + "imageNameToSave.png";

    RecordingHost host;
    eng::Image atShare;
    // The file is read from inside the host call, so the test fails if the picture is written only
    // after the host has been asked to share it.
    host.probe = [&](const std::string&) {
        std::string bytes;
        ASSERT_TRUE(eng::readFile(path, bytes, 64u << 20));
        ASSERT_TRUE(eng::decodeImage(bytes, atShare));
    };
    BridgeClass::openShareDialog();

    EXPECT_EQ(host.calls, std::vector<std::string>{"openShare"});
    EXPECT_TRUE(world.hasLine(path));
    EXPECT_EQ(atShare.width, c.pictureWidth);
    EXPECT_EQ(atShare.height, c.pictureHeight);
    const int w = atShare.width - 1, h = atShare.height - 1;
    for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
        EXPECT_EQ(atShare.pixel(x, y), eng::rgbaValue(255, 0, 0, 255)) << "corner " << x << "," << y;
    EXPECT_EQ(runningScene()->getScaleY(), 0.9f) << "the squeeze is back";
}

// The picture follows the design size, not the window's pixels: 2048 x 1536 still gives 1024 x
// 768. A square 600 x 600 window takes the portrait design, 768 x 1024.
INSTANTIATE_TEST_SUITE_P(Windows, SharePicture,
                         ::testing::Values(ShareCase{1024, 768, 1024, 768}, ShareCase{768, 1024, 768, 1024},
                                           ShareCase{2048, 1536, 1024, 768}, ShareCase{600, 600, 768, 1024}));

TEST(SharePicture, AFailedSaveStillOpensTheShareSheet) {
    GameWorld world;
    runSolidScene(world);
    // A folder in the picture's place makes the save fail.
    std::filesystem::create_directory(eng::getWritablePath() + "imageNameToSave.png");
    RecordingHost host;
    BridgeClass::openShareDialog();
    EXPECT_EQ(host.calls, std::vector<std::string>{"openShare"});
}

// Reports from a thread other than the engine's wait for the next frame; on the main thread
// they take effect at once.
TEST(HostReports, FromAnotherThreadApplyAtTheNextFrame) {
    GameWorld world;
    runSolidScene(world);
    BridgeClass::ShowRewardedVideo();
    std::thread host([] {
        hostCallSetRewardedVideoClosed(true);
        hostCallScaleMyView(true);
    });
    // Joining first means both reports have certainly been made, so the three checks that follow
    // show that they are held back and not just late.
    host.join();
    EXPECT_FALSE(BridgeClass::checkRewardedVideoClosed());
    EXPECT_FALSE(settings().getBool(kIsAdLoaded));
    EXPECT_FALSE(world.hasLine("RESULT == 1"));

    // One frame applies both waiting reports. Each logs the same RESULT == 1 line, hence the count
    // of two, and the ratio is 1 - 75/768 = 0.902344.
    world.runner().step();
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed());
    EXPECT_TRUE(settings().getBool(kIsAdLoaded));
    EXPECT_EQ(world.countLines("RESULT == 1"), 2);
    EXPECT_TRUE(world.hasLine("Ratio : 0.902344"));
}

// No frame is stepped between the report and the check, so a report that was queued here would
// fail.
TEST(HostReports, OnTheMainThreadApplyAtOnce) {
    GameWorld world;
    BridgeClass::ShowRewardedVideo();
    hostCallSetRewardedVideoClosed(true);
    EXPECT_TRUE(BridgeClass::checkRewardedVideoClosed());
}

}  // namespace
