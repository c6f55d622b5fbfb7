// The level screen: its layout, the ad request of every opening, home before the rooms, the
// half-second hold before a room opens with a 1 s fade, overlapping pictures and the back key.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "cleaning/rooms.h"
#include "engine/random.h"
#include "engine/transition.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/menus/menu_world.h"

namespace {

class LevelScreenTest : public ::testing::Test {
protected:
    LevelScreen* open() {
        m.world.run(LevelScreen::createScene());
        return m.completeScreen<LevelScreen>();
    }
    LevelScreen* openReady() {
        LevelScreen* s = open();
        m.world.wait(2.05f);
        return s;
    }
    // The scene the running transition brings in, or null.
    static eng::Node* incomingLayer() {
        eng::TransitionScene* t = eng::Director::getInstance()->getTransition();
        if (!t || !t->getInScene() || t->getInScene()->getChildren().empty()) return nullptr;
        return t->getInScene()->getChildren().front();
    }
    MenuWorld m;
};

TEST(LevelScreenLayout, PicturesAndHomeStandAtTheirWideScreenPlacesInBothWindowShapes) {
    for (bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        GameWorld::Options o;
        o.width = landscape ? 1024 : 768;
        o.height = landscape ? 768 : 1024;
        MenuWorld m(o);
        m.world.run(LevelScreen::createScene());
        LevelScreen* s = m.completeScreen<LevelScreen>();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(landscape ? s->getScaleX() : s->getScaleY(), 0.8f);
        const eng::Vec2 places[5] = {{192, 820}, {204, 412}, {570, 770}, {943, 770}, {953, 412}};
        ASSERT_EQ(s->levelPictures.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            eng::Sprite* p = s->levelPictures.at(i);
            EXPECT_EQ(p->getPosition(), places[i]) << "entry " << i;
            EXPECT_EQ(p->getTag(), 1);
            EXPECT_EQ(p->getAnchorPoint(), eng::Vec2(0.5f, 1));
        }
        EXPECT_EQ(s->homeButton->getPosition(), eng::Vec2(-40, landscape ? 678 : 934));
        EXPECT_FLOAT_EQ(s->background->getScaleX(), 1.27f);
        EXPECT_EQ(m.host.count("ShowFullScreenAd"), 1);
    }
}

// Draws alternate between the lowest and the highest value, in the order each pulse reads (grow,
// shrink, rest): the first picture grows over 0.1 s, the second over 0.1 + 0.4 s.
TEST_F(LevelScreenTest, PulsesDrawGrowShrinkAndRestInThatOrder) {
    bool high = false;
    eng::setRandomSource([&high] {
        high = !high;
        return high ? 0u : 0xFFFFFFFFu;
    });
    LevelScreen* s = open();
    ASSERT_NE(s, nullptr);
    m.world.wait(0.1f - 1.0f / 60);
    EXPECT_NEAR(s->levelPictures.at(0)->getScale(), 1.05f, 0.001f);
    EXPECT_NEAR(s->levelPictures.at(1)->getScale(), 1.01f, 0.001f);
    // The first picture shrinks back over 0.1 + 0.4 s, then rests 2 s before the next pulse.
    m.world.wait(0.5f);
    EXPECT_NEAR(s->levelPictures.at(0)->getScale(), 1.0f, 0.001f);
    m.world.wait(1.9f);
    EXPECT_NEAR(s->levelPictures.at(0)->getScale(), 1.0f, 0.001f);
    m.world.wait(0.2f);
    EXPECT_GT(s->levelPictures.at(0)->getScale(), 1.0f);
}

TEST_F(LevelScreenTest, ComingBackFromARoomLogsTheLevelBeforeLast) {
    open();
    EXPECT_EQ(m.world.runner().countLinesContaining("next"), 0);
    whichLevel = 5;
    open();
    EXPECT_TRUE(m.world.hasLine("next4"));
    EXPECT_EQ(m.host.count("ShowFullScreenAd"), 2) << "one ad request per opening";
}

TEST_F(LevelScreenTest, ARoomTapInTheFirstTwoSecondsDoesNothing) {
    LevelScreen* s = open();
    ASSERT_NE(s, nullptr);
    m.world.wait(1.0f);
    m.tapOn(s->levelPictures.at(2));
    m.world.wait(1.5f);
    EXPECT_EQ(whichLevel, 0);
    EXPECT_FALSE(MenuWorld::inTransition());
    EXPECT_EQ(m.screen<LevelScreen>(), s);
}

TEST_F(LevelScreenTest, EachRoomPictureHoldsInputAndOpensItsRoomAfterHalfASecond) {
    struct Case {
        int level;
        bool (*isRoom)(const eng::Node*);
    };
    const Case cases[] = {
        {1, [](const eng::Node* n) { return dynamic_cast<const Room*>(n) != nullptr; }},
        {2, [](const eng::Node* n) { return dynamic_cast<const Bathroom*>(n) != nullptr; }},
        {3, [](const eng::Node* n) { return dynamic_cast<const Kitchen*>(n) != nullptr; }},
        {4, [](const eng::Node* n) { return dynamic_cast<const FoodTable*>(n) != nullptr; }},
        {5, [](const eng::Node* n) { return dynamic_cast<const Hall*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelScreen* s = openReady();
        ASSERT_NE(s, nullptr);
        const int stops = MenuWorld::stopsOfAllEffects();
        m.tapOn(s->levelPictures.at(c.level - 1));
        EXPECT_EQ(whichLevel, c.level);
        EXPECT_FALSE(MenuWorld::inputOn());
        // Held: neither home nor the back key is heard.
        m.world.wait(0.2f);
        m.tapOn(s->homeButton);
        m.world.runner().key(eng::KeyCode::Back);
        m.world.wait(0.2f);
        EXPECT_FALSE(MenuWorld::inTransition());
        m.world.wait(0.1f);
        ASSERT_TRUE(MenuWorld::inTransition());
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), 1.0f);
        EXPECT_TRUE(c.isRoom(incomingLayer()));
        EXPECT_EQ(MenuWorld::stopsOfAllEffects(), stops + 1);
        m.world.wait(1.05f);
        EXPECT_FALSE(MenuWorld::inTransition());
        EXPECT_TRUE(c.isRoom(m.world.layer()));
        EXPECT_EQ(whichLevel, 5) << "every room sets level 5";
        whichLevel = 0;
    }
}

// The half-second hold ends in the very frame LevelRedirect asks for the room, and the fade
// starts only at the next frame: a tap given in between must not reach the level screen
// (home would take the child back to the title, another picture would open a second room).
TEST_F(LevelScreenTest, ATapInTheFrameTheRoomIsAskedForReachesNoScreen) {
    struct Case {
        const char* name;
        int picture;  // tapped in that frame: -1 for home
    };
    for (const Case& c : {Case{"home", -1}, Case{"another room", 3}}) {
        SCOPED_TRACE(c.name);
        LevelScreen* s = openReady();
        ASSERT_NE(s, nullptr);
        const eng::Node* second =
            c.picture < 0 ? static_cast<eng::Node*>(s->homeButton) : s->levelPictures.at(c.picture);
        // Down and up between two frames, as the runner's own tap gives them.
        auto tapBetweenFrames = [this](const eng::Node* n) {
            const eng::Vec2 v = m.world.toView(MenuWorld::mid(n));
            m.world.runner().tap(v.x, v.y);
        };
        const int stops = MenuWorld::stopsOfAllEffects();
        tapBetweenFrames(s->levelPictures.at(1));
        int frames = 0;
        while (MenuWorld::stopsOfAllEffects() == stops && frames < 60) {
            m.world.runner().step();
            ++frames;
        }
        ASSERT_EQ(frames, 30) << "LevelRedirect runs half a second after the tap";
        ASSERT_FALSE(MenuWorld::inTransition());
        const size_t lines = m.world.log().size();
        tapBetweenFrames(second);
        m.world.runner().key(eng::KeyCode::Back);
        EXPECT_EQ(m.world.log().size(), lines) << "no lift was logged";
        m.world.runner().step();
        ASSERT_TRUE(MenuWorld::inTransition());
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), 1.0f);
        EXPECT_NE(dynamic_cast<Bathroom*>(incomingLayer()), nullptr);
        m.world.wait(1.1f);
        EXPECT_NE(dynamic_cast<Bathroom*>(m.world.layer()), nullptr);
        whichLevel = 0;
    }
}

TEST_F(LevelScreenTest, HomeIsTestedBeforeTheRoomPictures) {
    LevelScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    s->levelPictures.at(0)->setPosition(s->homeButton->getPosition());
    m.tapOn(s->homeButton);
    EXPECT_EQ(whichLevel, 0);
    EXPECT_EQ(MenuWorld::played("buttonup.mp3"), 1);
    ASSERT_TRUE(MenuWorld::inTransition());
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), 1.0f);
    EXPECT_NE(dynamic_cast<MainScreen*>(incomingLayer()), nullptr);
    m.world.wait(1.05f);
    EXPECT_NE(m.screen<MainScreen>(), nullptr);
}

// Both pictures react; the later one names the level and the redirect still runs once.
TEST_F(LevelScreenTest, OverlappingPicturesBothReactAndTheLaterOneWins) {
    LevelScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    s->levelPictures.at(3)->setPosition(s->levelPictures.at(1)->getPosition());
    const size_t children = s->getChildrenCount();
    m.tapOn(s->levelPictures.at(1));
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(s->getChildrenCount(), children + 2) << "one burst per picture";
    m.world.wait(0.55f);
    ASSERT_TRUE(MenuWorld::inTransition());
    EXPECT_NE(dynamic_cast<FoodTable*>(incomingLayer()), nullptr);
    m.world.wait(1.1f);
    EXPECT_FALSE(MenuWorld::inTransition());
    EXPECT_NE(dynamic_cast<FoodTable*>(m.world.layer()), nullptr);
}

TEST_F(LevelScreenTest, BackKeyGoesHomeWithAHalfSecondFade) {
    openReady();
    whichLevel = 3;
    m.world.runner().key(eng::KeyCode::Back);
    m.world.runner().step();
    ASSERT_TRUE(MenuWorld::inTransition());
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), 0.5f);
    m.world.wait(0.55f);
    EXPECT_NE(m.screen<MainScreen>(), nullptr);
    EXPECT_EQ(whichLevel, 0);
}

// The screen leaves once, by the first way out that starts. The director takes no input once a
// scene change is asked for, so the second way out is handed to the screen directly, as a key
// or a delayed call that got through would reach it.
TEST_F(LevelScreenTest, ItLeavesOnceByTheFirstWayOut) {
    enum class Way { Home, Back, Room };
    struct Case {
        const char* name;
        Way first, second;
        float fade;
        bool toRoom;  // else to the title screen
    };
    const Case cases[] = {
        {"home, then the back key", Way::Home, Way::Back, 1.0f, false},
        {"the back key, then home", Way::Back, Way::Home, 0.5f, false},
        {"a room, then the back key", Way::Room, Way::Back, 1.0f, true},
        {"the back key, then the room's redirect", Way::Back, Way::Room, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen* s = openReady();
        ASSERT_NE(s, nullptr);
        eng::Touch onHome;
        onHome.begin(0, m.world.toView(MenuWorld::mid(s->homeButton)), {});
        auto take = [&](Way way, bool first) {
            if (way == Way::Back) return first ? m.world.runner().key(eng::KeyCode::Back)
                                               : s->onKeyReleased(eng::KeyCode::Back, nullptr);
            if (way == Way::Home) return first ? m.tapOn(s->homeButton) : void(s->onTouchBegan(&onHome, nullptr));
            if (!first) return (void)(whichLevel = 2), s->LevelRedirect();
            m.tapOn(s->levelPictures.at(1));
            m.world.wait(0.5f);  // the redirect asks for the room half a second after the tap
        };
        take(c.first, true);
        const int stops = MenuWorld::stopsOfAllEffects();
        take(c.second, false);
        EXPECT_EQ(MenuWorld::stopsOfAllEffects(), stops) << "a later way out does nothing";
        m.world.runner().step();
        ASSERT_TRUE(MenuWorld::inTransition());
        EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), c.fade);
        eng::Node* incoming = incomingLayer();
        EXPECT_EQ(dynamic_cast<Bathroom*>(incoming) != nullptr, c.toRoom);
        EXPECT_EQ(dynamic_cast<MainScreen*>(incoming) != nullptr, !c.toRoom);
        m.world.wait(c.fade + 0.05f);
        EXPECT_FALSE(MenuWorld::inTransition());
        EXPECT_EQ(m.world.layer(), incoming);
        m.world.wait(1.1f);
        EXPECT_FALSE(MenuWorld::inTransition()) << "no second scene follows the first";
        EXPECT_EQ(m.world.layer(), incoming);
        whichLevel = 0;
    }
}

TEST_F(LevelScreenTest, ARedirectToAnUnknownLevelOnlyStopsTheEffects) {
    LevelScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    const int stops = MenuWorld::stopsOfAllEffects();
    whichLevel = 9;
    s->LevelRedirect();
    m.world.runner().step();
    EXPECT_FALSE(MenuWorld::inTransition());
    EXPECT_EQ(m.screen<LevelScreen>(), s);
    EXPECT_EQ(MenuWorld::stopsOfAllEffects(), stops + 1);
}

TEST_F(LevelScreenTest, EachLiftIsLoggedFromZero) {
    LevelScreen* s = openReady();
    ASSERT_NE(s, nullptr);
    const eng::Vec2 free(600, 120);
    for (eng::Sprite* p : s->levelPictures) ASSERT_FALSE(p->getBoundingBox().containsPoint(free));
    m.world.tap(free);
    m.world.tap(free);
    EXPECT_EQ(m.world.runner().countLinesContaining("pos[0]=Vec2("), 1);
    EXPECT_EQ(m.world.runner().countLinesContaining("pos[1]=Vec2("), 1);
}

}  // namespace
