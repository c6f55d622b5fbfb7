// The application shell: launch set-up, background and foreground, the start-up hook.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/globals.h"
#include "app/startup.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "menus/main_screen.h"
#include "tests/bridge/window_options.h"

namespace {

eng::Director* director() { return eng::Director::getInstance(); }
eng::AudioEngine& audio() { return eng::AudioEngine::getInstance(); }

// A window size in pixels and the design size the launch must choose for it: 1024x768 when the
// width is greater, 768x1024 otherwise.
struct WindowCase {
    int width, height;
    float designWidth, designHeight;
};

class LaunchOnWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LaunchOnWindow, SetsUpTheViewAndRunsTheTitleScreen) {
    const WindowCase c = GetParam();
    GameWorld world(windowOf(c.width, c.height));
    eng::DisplayView* hostView = director()->getView();
    // Cleared by hand because it is a global: a true left by an earlier case would let the check
    // below pass without run() having set it.
    isIphone5 = false;

    GameApp app;
    ASSERT_TRUE(app.run());

    EXPECT_EQ(director()->getView(), hostView) << "a view the host supplied is kept";
    EXPECT_EQ(hostView->getDesignResolutionSize().width, c.designWidth);
    EXPECT_EQ(hostView->getDesignResolutionSize().height, c.designHeight);
    // The design size keeps its 4:3 shape even where the window does not: 1920x1080 still gets
    // 1024x768.
    EXPECT_EQ(hostView->getResolutionPolicy(), eng::ResolutionPolicy::ExactFit);
    EXPECT_TRUE(isIphone5);

    // Looking at front() rather than searching the list means the looping title music must be the
    // very first sound recorded; anything played ahead of it fails the test.
    const std::vector<eng::AudioEvent>& events = audio().recorder()->events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, eng::AudioEvent::Kind::PlayMusic);
    EXPECT_EQ(events.front().file, "SparklehomeBackground.mp3");
    EXPECT_TRUE(events.front().loop);

    world.runner().step();
    eng::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<MainScreen*>(scene->getChildren().front()), nullptr);
}

// A square window counts as portrait; the pixel size does not matter, only which side is longer.
INSTANTIATE_TEST_SUITE_P(Windows, LaunchOnWindow,
                         ::testing::Values(WindowCase{1024, 768, 1024, 768}, WindowCase{768, 1024, 768, 1024},
                                           WindowCase{800, 800, 768, 1024}, WindowCase{1920, 1080, 1024, 768},
                                           WindowCase{1080, 1081, 768, 1024}));

TEST(Launch, CreatesGameViewOnlyWhenTheHostHasNone) {
    GameWorld world;
    // Takes away the view that GameWorld supplied, so run() has to make its own.
    director()->setView(nullptr);
    GameApp app;
    app.run();
    ASSERT_NE(director()->getView(), nullptr);
    EXPECT_EQ(director()->getView()->getName(), "gameView");
}

// Each pass writes an old ratio to disk, launches, then drops the settings held in memory so the
// value is read from the file. The fallback of -1 tells a missing key apart from a stored 1.
TEST(Launch, ResetsTheStoredAdScaleRatioOnEveryLaunch) {
    GameWorld world;
    eng::Settings& settings = eng::Settings::getInstance();
    GameApp app;
    for (float left : {0.5f, 0.25f}) {
        settings.setFloat(kAdScaleRatio, left);
        settings.flush();
        app.run();
        settings.reset();  // read back what reached the disk
        EXPECT_EQ(settings.getFloat(kAdScaleRatio, -1.0f), 1.0f) << "left from before: " << left;
    }
}

TEST(Launch, AsksForAnEightBitSurfaceWithDepthAndStencil) {
    // Starts from default attributes, so values set earlier in the same process cannot satisfy the
    // checks.
    eng::DisplayView::setSurfaceAttrs(eng::SurfaceAttrs{});
    GameApp app;
    app.initSurfaceAttrs();
    const eng::SurfaceAttrs a = eng::DisplayView::getSurfaceAttrs();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
}

// A value for the global Music (1 is on, 0 is off) and the volume expected for both music and
// effects after coming back.
struct SoundCase {
    int music;
    float volumeOnReturn;
};

class BackgroundAndBack : public ::testing::TestWithParam<SoundCase> {};

TEST_P(BackgroundAndBack, SilencesAndRestoresOnlyWhenSoundIsOn) {
    const SoundCase c = GetParam();
    GameWorld world;
    GameApp app;
    app.run();
    world.runner().step();
    // Set after the launch and its first frame, so the case's value is the one in force when the
    // app goes to the background.
    Music = c.music;

    // Twice in a row is harmless: still paused, still silent.
    for (int i = 0; i < 2; ++i) {
        app.applicationDidEnterBackground();
        EXPECT_TRUE(director()->isPaused());
        EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
        EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    }
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director()->isPaused());
    // With Music at 1 both volumes go from 0 back to 1; with Music at 0 they stay at 0 although
    // the director resumes.
    EXPECT_EQ(audio().getBackgroundMusicVolume(), c.volumeOnReturn);
    EXPECT_EQ(audio().getEffectsVolume(), c.volumeOnReturn);
    // Silencing must work through the volumes alone: if it changed Music, the return could not
    // tell whether the player had sound on.
    EXPECT_EQ(Music, c.music);
}

INSTANTIATE_TEST_SUITE_P(Music, BackgroundAndBack, ::testing::Values(SoundCase{1, 1.0f}, SoundCase{0, 0.0f}));

TEST(StartUpHook, LogsItsNameAndMakesOneApp) {
    GameWorld world;
    GameApp* first = sparkle_app_init(nullptr);
    GameApp* second = sparkle_app_init(nullptr);
    // Checked before the comparison, since two null results would also be equal.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The name is logged on each call, while the app is made only on the first.
    EXPECT_EQ(world.countLines("sparkle_app_init"), 2);
}

}  // namespace
