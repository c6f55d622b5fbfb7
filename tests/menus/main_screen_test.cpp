// The title screen driven by touches and keys: its set-up, the debounced buttons, the play tap's
// global input hold, the host buttons, the first-hit order and the back key.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "app/globals.h"
#include "engine/layer.h"
#include "engine/random.h"
#include "engine/transition.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/menus/menu_world.h"

namespace {

class MainScreenTest : public ::testing::Test {
protected:
    MainScreen* open() {
        m.world.run(MainScreen::createScene());
        return m.completeScreen<MainScreen>();
    }
    // Past the 2 s without listeners; the entrance jumps are over by then.
    MainScreen* openReady() {
        MainScreen* s = open();
        m.world.wait(2.05f);
        return s;
    }
    // A point on the visible part of the title, which hangs from y 800 above the top edge.
    static eng::Vec2 onTitle(const MainScreen* s) {
        const eng::Rect r = s->title->getBoundingBox();
        return {r.getMidX(), std::max(r.getMinY() + 5, std::min(r.getMidY(), 740.0f))};
    }
    MenuWorld m;
};

// "pos[N]=Vec2(x,y);" for the line with index n; false when there is none.
bool positionLine(const GameWorld& w, int n, float& x, float& y) {
    const std::string prefix = "pos[" + std::to_string(n) + "]=Vec2(";
    for (const std::string& line : w.log())
        if (line.rfind(prefix, 0) == 0) return std::sscanf(line.c_str() + prefix.size(), "%f,%f", &x, &y) == 2;
    return false;
}

TEST(MainScreenLayout, ResetsTheLevelAndTakesTheWideLayoutInBothWindowShapes) {
    struct Case {
        int width, height;
        float layerScaleX, layerScaleY;
    };
    for (const Case& c : {Case{1024, 768, 0.8f, 1}, Case{768, 1024, 1, 0.8f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameWorld::Options o;
        o.width = c.width;
        o.height = c.height;
        MenuWorld m(o);
        whichLevel = 3;
        m.world.run(MainScreen::createScene());
        MainScreen* s = m.completeScreen<MainScreen>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(whichLevel, 0);
        EXPECT_EQ(s->wideOffset, 130);
        EXPECT_FLOAT_EQ(s->getScaleX(), c.layerScaleX);
        EXPECT_FLOAT_EQ(s->getScaleY(), c.layerScaleY);
        ASSERT_NE(s->background, nullptr);
        EXPECT_FLOAT_EQ(s->background->getScaleX(), 1.27f);
        ASSERT_NE(s->toolPicture5, nullptr);
        EXPECT_EQ(s->toolPicture5->getPosition(), eng::Vec2(1083, 500));
        // The title and the play button drop in from far above and land within 0.8 s.
        ASSERT_NE(s->title, nullptr);
        ASSERT_NE(s->playButton, nullptr);
        EXPECT_GT(s->title->getPositionY(), 768) << "still above the top edge after one frame";
        m.world.wait(0.85f);
        EXPECT_EQ(s->title->getPosition(), eng::Vec2(512, 800));
        EXPECT_EQ(s->playButton->getPosition(), eng::Vec2(522, 291));
        EXPECT_EQ(s->toolPicture4->getParent(), s->title);
        EXPECT_EQ(s->soapBubbles->getParent(), s->toolPicture4);
    }
}

TEST_F(MainScreenTest, TouchesAndTheBackKeyInTheFirstTwoSecondsDoNothing) {
    MainScreen* s = open();
    ASSERT_NE(s, nullptr);
    m.world.wait(1.0f);
    m.tapOn(s->playButton);
    m.tapOn(s->soundButton);
    m.world.runner().key(eng::KeyCode::Back);
    m.world.wait(0.9f);
    EXPECT_EQ(MenuWorld::played("sparkle.mp3"), 0);
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(m.quits, 0);
    EXPECT_EQ(m.world.runner().countLinesContaining("pos["), 0);
    // The same tap once the listeners are there does act.
    m.world.wait(0.2f);
    m.tapOn(s->soundButton);
    EXPECT_EQ(Music, 0);
}

TEST_F(MainScreenTest, SoundSwitchesOffAndOnWithTapsMoreThanHalfASecondApart) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    const int tapSounds = MenuWorld::played("TapButton63.mp3");

    m.tapOn(s->soundButton);
    EXPECT_EQ(Music, 0);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_EQ(audio.getEffectsVolume(), 0);
    EXPECT_EQ(s->soundButton->getTexture()->name(), "Sound-OFF.png");
    EXPECT_EQ(MenuWorld::played("TapButton63.mp3"), tapSounds) << "switching off makes no tap sound";

    // During the fade-in the button reads 254 and ignores taps.
    m.world.wait(0.25f);
    EXPECT_EQ(s->soundButton->getOpacity(), 254);
    m.tapOn(s->soundButton);
    EXPECT_EQ(Music, 0);

    m.world.wait(0.3f);
    EXPECT_EQ(s->soundButton->getOpacity(), 255);
    m.tapOn(s->soundButton);
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
    EXPECT_EQ(audio.getEffectsVolume(), 1);
    EXPECT_EQ(s->soundButton->getTexture()->name(), "Sound-On.png");
    EXPECT_EQ(MenuWorld::played("TapButton63.mp3"), tapSounds + 1);
}

TEST_F(MainScreenTest, OpensMutedWhenTheSoundWasSwitchedOff) {
    Music = 0;
    MainScreen* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(eng::AudioEngine::getInstance().getBackgroundMusicVolume(), 0);
    EXPECT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 0);
    EXPECT_EQ(s->soundButton->getTexture()->name(), "Sound-OFF.png");
}

TEST_F(MainScreenTest, TitleTakesATapEveryTwoSeconds) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    m.world.tap(onTitle(s));
    EXPECT_EQ(MenuWorld::played("Sparkle86.mp3"), 1);
    m.world.wait(1.0f);
    m.world.tap(onTitle(s));
    EXPECT_EQ(MenuWorld::played("Sparkle86.mp3"), 1) << "a second tap within 2 s";
    m.world.wait(1.0f);
    EXPECT_EQ(s->title->getOpacity(), 255);
    m.world.tap(onTitle(s));
    EXPECT_EQ(MenuWorld::played("Sparkle86.mp3"), 2);
}

// The hold outlives the title screen; the transition is what brings input back.
TEST_F(MainScreenTest, PlayHoldsAllInputAndOpensTheLevelScreenAfterHalfASecond) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    m.tapOn(s->playButton);
    EXPECT_EQ(MenuWorld::played("sparkle.mp3"), 1);
    EXPECT_FALSE(MenuWorld::inputOn());
    EXPECT_EQ(m.world.runner().countLinesContaining("pos["), 0) << "the play tap's own lift is not heard";

    m.world.wait(0.2f);
    m.tapOn(s->soundButton);
    m.world.runner().key(eng::KeyCode::Back);
    EXPECT_EQ(Music, 1);
    EXPECT_EQ(m.quits, 0);

    m.world.wait(0.2f);
    EXPECT_FALSE(MenuWorld::inTransition());
    m.world.wait(0.1f);
    ASSERT_TRUE(MenuWorld::inTransition());
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), 1.0f);
    m.world.wait(1.05f);
    EXPECT_FALSE(MenuWorld::inTransition());
    EXPECT_NE(m.screen<LevelScreen>(), nullptr);
    EXPECT_TRUE(MenuWorld::inputOn());
}

TEST_F(MainScreenTest, BackKeyIsIgnoredWhileTheMoveToTheLevelScreenIsPending) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    m.tapOn(s->playButton);
    ASSERT_GT(s->background->getNumberOfRunningActions(), 0);
    // Input is off anyway; the screen's own rule holds even if the key got through.
    s->onKeyReleased(eng::KeyCode::Back, nullptr);
    EXPECT_EQ(m.quits, 0);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    // So it does once the delay is over and the fade has started: the screen has left already.
    m.world.wait(0.55f);
    ASSERT_TRUE(MenuWorld::inTransition());
    ASSERT_EQ(s->background->getNumberOfRunningActions(), 0);
    s->onKeyReleased(eng::KeyCode::Back, nullptr);
    EXPECT_EQ(m.quits, 0);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
}

TEST_F(MainScreenTest, BackKeyQuitsAtOnceWhenIdle) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    m.world.runner().key(eng::KeyCode::Enter);
    EXPECT_EQ(m.quits, 0);
    m.world.runner().key(eng::KeyCode::Back);
    EXPECT_EQ(m.quits, 1);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(s->background->getNumberOfRunningActions(), 1);
}

TEST_F(MainScreenTest, DraggingMovesTheCornerToolAndEachLiftIsLogged) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    const eng::Vec2 from(150, 200), to(600, 450);
    for (const eng::Node* b : {s->playButton, s->moreAppsButton, s->shareButton, s->soundButton, s->title})
        ASSERT_FALSE(b->getBoundingBox().containsPoint(from)) << "the drag must start on no button";
    m.world.drag(from, to);
    EXPECT_NEAR(s->toolPicture5->getPositionX(), to.x, 0.05f);
    EXPECT_NEAR(s->toolPicture5->getPositionY(), to.y, 0.05f);
    float x = 0, y = 0;
    ASSERT_TRUE(positionLine(m.world, 0, x, y));
    EXPECT_NEAR(x, to.x, 0.01f);
    EXPECT_NEAR(y, to.y, 0.01f);
    m.world.tap(from);
    ASSERT_TRUE(positionLine(m.world, 1, x, y));
    EXPECT_NEAR(x, from.x, 0.01f);
    EXPECT_EQ(s->logCount, 2);
}

TEST_F(MainScreenTest, MoreAppsAndShareCallTheHostAndHoldInputForHalfASecond) {
    MainScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    m.tapOn(s->moreAppsButton);
    EXPECT_EQ(m.host.count("openURL"), 1);
    EXPECT_FALSE(MenuWorld::inputOn());
    m.world.wait(0.45f);
    EXPECT_FALSE(MenuWorld::inputOn());
    m.world.wait(0.1f);
    EXPECT_TRUE(MenuWorld::inputOn());

    // A banner squeeze of this layer is undone for the picture and put back afterwards.
    s->setScaleY(0.9f);
    m.tapOn(s->shareButton);
    EXPECT_EQ(m.host.count("openShare"), 1);
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.9f);
    EXPECT_TRUE(std::filesystem::exists(m.world.dataDir() + "/imageNameToSave.png"));
    EXPECT_EQ(m.host.count("openURL"), 1);
}

// Where two buttons overlap, the first row of the touch table acts and the others do not.
TEST(MainScreenHitOrder, TheFirstButtonUnderTheFingerWins) {
    struct Case {
        const char* name;
        eng::Sprite* MainScreen::*moved;
        eng::Sprite* MainScreen::*onto;
        const char* expectedSound;  // played by the winner
        const char* hostCall;       // made by the winner, or null
        const char* notCalled;      // the loser's host call, or null
    };
    const Case cases[] = {
        {"share under play", &MainScreen::shareButton, &MainScreen::playButton, "sparkle.mp3", nullptr, "openShare"},
        {"share under more apps", &MainScreen::shareButton, &MainScreen::moreAppsButton, "TapButton63.mp3", "openURL",
         "openShare"},
        {"sound under share", &MainScreen::soundButton, &MainScreen::shareButton, "TapButton63.mp3", "openShare",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld m;
        m.world.run(MainScreen::createScene());
        MainScreen* s = m.completeScreen<MainScreen>();
        ASSERT_NE(s, nullptr);
        m.world.wait(2.05f);
        (s->*c.moved)->setPosition((s->*c.onto)->getPosition());
        m.tapOn(s->*c.onto);
        EXPECT_EQ(MenuWorld::played(c.expectedSound), 1);
        if (c.hostCall) {
            EXPECT_EQ(m.host.count(c.hostCall), 1);
        }
        if (c.notCalled) {
            EXPECT_EQ(m.host.count(c.notCalled), 0);
        }
        EXPECT_EQ(Music, 1) << "the sound button never reacts below another button";
    }
}

// Draws alternate between the lowest and the highest value. Angles come before durations in
// each wobble, so every angle draws the low end and every duration the high end; drawn the other
// way round the buttons would tilt several times further within the first second.
TEST_F(MainScreenTest, WobblesDrawTheirAngleBeforeTheirDuration) {
    bool high = false;
    eng::setRandomSource([&high] {
        high = !high;
        return high ? 0u : 0xFFFFFFFFu;
    });
    MainScreen* s = open();
    ASSERT_NE(s, nullptr);
    m.world.wait(0.5f - 1.0f / 60);  // run() stepped one frame already
    // More apps: to +1 degree over 1 + 1 s; share and sound: to +1 degree over 0.2 + 0.8 s.
    EXPECT_NEAR(s->moreAppsButton->getRotation(), 0.25f, 0.01f);
    EXPECT_NEAR(s->shareButton->getRotation(), 0.5f, 0.01f);
    EXPECT_NEAR(s->soundButton->getRotation(), 0.5f, 0.01f);
    m.world.wait(0.5f);
    EXPECT_NEAR(s->shareButton->getRotation(), 1.0f, 0.01f);
    EXPECT_NEAR(s->moreAppsButton->getRotation(), 0.5f, 0.01f);
}

}  // namespace

// Without its background picture the title still leaves for the level screen after a play tap:
// the pending move is timed on its empty background picture.
TEST(MainScreenWithoutBackground, PlayStillOpensTheLevelScreen) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / "sparkle-no-title-background";
    fs::remove_all(assets);
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(SPARKLE_ASSET_DIR))
        if (entry.is_regular_file() && entry.path().filename() != "MS_background.png")
            fs::copy_file(entry.path(), assets / entry.path().filename());
    GameWorld::Options o;
    o.assetDir = assets.string();
    MenuWorld m(o);
    m.world.run(MainScreen::createScene());
    MainScreen* s = m.screen<MainScreen>();
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(hasPicture(s->background));
    ASSERT_TRUE(hasPicture(s->playButton));
    m.world.wait(2.05f);
    m.tapOn(s->playButton);
    m.world.runner().key(eng::KeyCode::Back);
    EXPECT_EQ(m.quits, 0) << "the pending move keeps the back key from quitting";
    m.world.wait(1.7f);
    EXPECT_NE(m.screen<LevelScreen>(), nullptr);
    fs::remove_all(assets);
}

// The list a host decodes ahead of the title is the set of pictures its set-up shows, with the
// sound button's as the sound stands: a picture missing from it would be decoded during set-up
// after all, one too many would be decoded for nothing.
TEST_F(MainScreenTest, ItsPictureListIsWhatItsSetUpShows) {
    for (int music : {1, 0}) {
        SCOPED_TRACE("Music " + std::to_string(music));
        Music = music;
        const std::vector<std::string> listed = MainScreen::pictureFiles();
        MainScreen* s = open();
        ASSERT_NE(s, nullptr);
        std::set<std::string> shown;
        std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
            if (auto* sprite = dynamic_cast<const eng::Sprite*>(n); sprite && sprite->getTexture())
                shown.insert(sprite->getTexture()->name());
            for (const eng::Node* child : n->getChildren()) walk(child);
        };
        walk(s);
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), shown);
        EXPECT_EQ(listed.size(), shown.size()) << "a picture listed twice";
    }
}
