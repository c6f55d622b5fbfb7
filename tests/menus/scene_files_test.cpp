// A scene whose files have not arrived yet (a web page still fetching a room) is not built: the
// screen that asked for it stays as it is until the host says the files are here, and then the
// scene opens as it would have at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_files.h"
#include "cleaning/rooms.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/menus/menu_world.h"

namespace {

// Files of every scene but `absent` are here; every question is kept.
class AbsentScene {
public:
    explicit AbsentScene(std::string absent) : absent_(std::move(absent)) {
        scene_files::setCheck([this](const std::string& scene) {
            asked.push_back(scene);
            return scene != absent_;
        });
    }
    ~AbsentScene() {
        scene_files::setCheck(nullptr);
        scene_files::openWaiting();  // nothing left waiting for the next test
    }
    std::vector<std::string> asked;

private:
    std::string absent_;
};

eng::Node* incomingLayer() {
    eng::TransitionScene* t = eng::Director::getInstance()->getTransition();
    if (!t || !t->getInScene() || t->getInScene()->getChildren().empty()) return nullptr;
    return t->getInScene()->getChildren().front();
}

TEST(SceneFiles, WithoutAHostCheckEveryOpenRunsAtOnce) {
    int opened = 0;
    scene_files::openWhenHere("Room", [&] { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(scene_files::waiting(), "");
    EXPECT_FALSE(scene_files::openWaiting());
}

TEST(SceneFiles, ALaterWaitReplacesTheEarlierOne) {
    AbsentScene absent("Hall");
    std::vector<int> opened;
    scene_files::openWhenHere("Hall", [&] { opened.push_back(1); });
    scene_files::openWhenHere("Hall", [&] { opened.push_back(2); });
    EXPECT_EQ(scene_files::waiting(), "Hall");
    EXPECT_TRUE(scene_files::openWaiting());
    EXPECT_EQ(opened, std::vector<int>{2});
    EXPECT_EQ(scene_files::waiting(), "");
    EXPECT_FALSE(scene_files::openWaiting());
}

TEST(SceneFiles, ARoomWhoseFilesAreAwayWaitsOnTheLevelScreenThenOpens) {
    MenuWorld m;
    AbsentScene absent("Bathroom");
    m.world.run(LevelScreen::createScene());
    LevelScreen* s = m.completeScreen<LevelScreen>();
    ASSERT_NE(s, nullptr);
    m.world.wait(2.05f);
    m.tapOn(s->levelPictures.at(1));
    m.world.wait(0.6f);
    EXPECT_EQ(absent.asked, std::vector<std::string>{"Bathroom"});
    EXPECT_EQ(scene_files::waiting(), "Bathroom");
    EXPECT_FALSE(MenuWorld::inTransition());
    EXPECT_EQ(m.screen<LevelScreen>(), s);
    EXPECT_TRUE(scene_files::openWaiting());
    m.world.wait(1.0f / 60);
    ASSERT_TRUE(MenuWorld::inTransition());
    EXPECT_NE(dynamic_cast<Bathroom*>(incomingLayer()), nullptr);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getTransition()->getDuration(), 1.0f);
    m.world.wait(1.1f);
    EXPECT_FALSE(MenuWorld::inTransition());
}

TEST(SceneFiles, TheLevelScreenWhoseFilesAreAwayWaitsOnTheTitleThenOpens) {
    MenuWorld m;
    AbsentScene absent("LevelScreen");
    m.world.run(MainScreen::createScene());
    MainScreen* s = m.completeScreen<MainScreen>();
    ASSERT_NE(s, nullptr);
    m.world.wait(2.05f);
    m.tapOn(s->playButton);
    m.world.wait(0.6f);
    EXPECT_EQ(absent.asked, std::vector<std::string>{"LevelScreen"});
    EXPECT_FALSE(MenuWorld::inTransition());
    EXPECT_EQ(m.screen<MainScreen>(), s);
    EXPECT_TRUE(scene_files::openWaiting());
    m.world.wait(1.0f / 60);
    ASSERT_TRUE(MenuWorld::inTransition());
    EXPECT_NE(dynamic_cast<LevelScreen*>(incomingLayer()), nullptr);
    m.world.wait(1.1f);
    EXPECT_NE(m.screen<LevelScreen>(), nullptr);
}

}  // namespace
