// The bedroom played from its first frame to the reward and out, by touch only.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "cleaning/rooms.h"
#include <cstdlib>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "menus/level_screen.h"
#include "tests/cleaning/room_moves.h"

using namespace room_moves;

namespace {

// With SPARKLE_SHOT_DIR set, the playthrough leaves a picture of each stage there for review.
const char* shotDir() { return std::getenv("SPARKLE_SHOT_DIR"); }

void shot(const char* name) {
    if (!shotDir()) return;
    eng::SoftwareCanvas canvas;
    if (!canvas.create(1024, 768)) return;
    canvas.draw(*eng::Director::getInstance());
    canvas.savePng(std::string(shotDir()) + "/" + name + ".png");
}

GameWorld::Options playOptions() {
    GameWorld::Options o;
    o.realPictures = shotDir() != nullptr;
    return o;
}

// Steps until the condition holds or the time runs out; true when it held.
template <class Cond>
bool waitFor(GameWorld& w, Cond cond, float maxSeconds) {
    for (int f = 0; f < static_cast<int>(maxSeconds * 60); ++f) {
        if (cond()) return true;
        w.runner().step();
    }
    return cond();
}

void stageOneBinsEverything(GameWorld& w, CleaningScene* s) {
    for (int binned = 0; binned < 20; ++binned) {
        int next = -1;
        for (int i = 0; i < 20 && next < 0; ++i)
            if (s->dustbinItems.at(i)->getScaleX() > 0 && s->dustbinItems.at(i)->getNumberOfRunningActions() == 0)
                next = i;
        ASSERT_GE(next, 0);
        int picked = binRubbish(w, next);
        ASSERT_NE(picked, -1) << "a press on item " << next << " took nothing";
        EXPECT_EQ(s->itemCount, binned + 1);
        EXPECT_TRUE(w.hasLine("ItemCount " + std::to_string(binned + 1)));
        if (binned < 19) {
            EXPECT_LT(s->panelItems.at(2)->getPositionX(), -500) << "tap tool came early";
        }
        w.wait(0.6f);
    }
    EXPECT_EQ(s->selectedDustbinItem, -1);
}

}  // namespace

TEST(Bedroom, PlayedThroughByTouchOnly) {
    GameWorld w(playOptions());
    w.run(Room::createScene());
    CleaningScene* s = scene(w);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(whichLevel, 5);
    for (size_t i = 0; i < s->dustbinItems.size(); ++i) ASSERT_NE(s->dustbinItems.at(i), nullptr) << i;
    for (size_t i = 0; i < s->fixItems.size(); ++i) ASSERT_NE(s->fixItems.at(i), nullptr) << i;
    w.wait(2.1f);

    shot("bedroom-1-rubbish");
    // Stage 1: twenty pieces of rubbish into the bin; the dustbin leaves, the tap tool comes.
    stageOneBinsEverything(w, s);
    ASSERT_EQ(s->itemCount, 20);
    w.wait(1.6f);
    eng::Sprite* tapTool = s->panelItems.at(2);
    EXPECT_EQ(tapTool->getPosition(), s->toolHomePos[2]);
    EXPECT_LT(s->panelItems.at(0)->getPositionX(), -500);

    shot("bedroom-2-tap");
    // Stage 2: the tap tool onto each white dust; touch is held for 2 s after each tap.
    for (int k = 1; k <= 2; ++k) {
        eng::Vec2 grip(s->toolHomePos[2].x, s->toolHomePos[2].y + 40);
        w.down(grip);
        w.runner().step();
        ASSERT_EQ(s->activeTool, 2);
        eng::Vec2 dust = s->whiteDust[k]->getPosition();
        moveAlong(w, grip, fingerFor({dust.x, dust.y - 60}), 6);
        w.up(fingerFor({dust.x, dust.y - 60}));
        w.wait(2.2f);
        EXPECT_EQ(s->whiteDust[k]->getScaleX(), 0);
        EXPECT_EQ(s->whiteDustCount, k);
    }
    w.wait(1.2f);
    eng::Sprite* soap = s->panelItems.at(3);
    ASSERT_EQ(soap->getPosition(), s->toolHomePos[3]);
    EXPECT_EQ(s->activeTool, -1);

    shot("bedroom-3-soap");
    // Stage 3: rub the eight wall stains with the soap; 45 rubs leave 30, the 46th clears.
    w.down(s->toolHomePos[3]);
    w.runner().step();
    ASSERT_EQ(s->activeTool, 3);
    for (int k = 1; k <= 8; ++k) {
        eng::Sprite* dust = s->wallDust[k];
        if (dust->getOpacity() == 0) continue;  // cleared already while rubbing a neighbour
        eng::Vec2 finger = fingerFor(dust->getPosition());
        w.move(finger);
        w.runner().step();
        int before = dust->getOpacity();
        if (k == 4) shot("bedroom-3-soap-rubbing");
        if (before == 250) {  // the first rub of an untouched stain: the rule in full
            rub(w, finger, 44);
            EXPECT_EQ(dust->getOpacity(), 30) << "stain " << k;
            rub(w, finger, 1);
            EXPECT_EQ(dust->getOpacity(), 0) << "stain " << k;
        } else {
            rub(w, finger, 50);
        }
        EXPECT_EQ(dust->getOpacity(), 0);
    }
    EXPECT_EQ(s->wallDustCount, 8);
    EXPECT_TRUE(w.hasLine("walldust 8"));
    w.up(s->toolHomePos[3]);
    w.wait(1.2f);

    shot("bedroom-4-spray");
    // Stage 4: spray both floor dusts; the panel slides to y 0.
    eng::Sprite* spray = s->panelItems.at(4);
    ASSERT_EQ(spray->getPosition(), s->toolHomePos[4]);
    eng::Vec2 grip(s->toolHomePos[4].x, s->toolHomePos[4].y - 40);
    w.down(grip);
    w.runner().step();
    ASSERT_EQ(s->activeTool, 4);
    for (int k = 1; k <= 2; ++k) {
        eng::Vec2 dust = s->floorDust[k]->getPosition();
        rub(w, {dust.x, dust.y + 200}, 50);
        EXPECT_EQ(s->floorDust[k]->getOpacity(), 0);
    }
    EXPECT_EQ(s->floorDustCount, 2);
    w.up(grip);
    w.wait(1.2f);
    ASSERT_EQ(s->decorationPanel->getPositionY(), 0);

    shot("bedroom-5-ornaments");
    // Stage 5: all seventeen ornaments through the page arrows.
    const int m = static_cast<int>(s->fixItems.size());
    ASSERT_EQ(m, 17);
    for (int page = 0; page * 3 < m; ++page) {
        if (page > 0) {
            w.tap(s->nextArrow->getPosition());
            w.wait(0.5f);
            ASSERT_EQ(s->panelPage, page);
        }
        for (int i = page * 3; i < m && i < page * 3 + 3; ++i) {
            eng::Vec2 slot = s->BoxItemPos[i];
            eng::Vec2 target = s->fixItemSpots.at(i)->getPosition();
            w.down(slot);
            w.runner().step();
            ASSERT_EQ(s->selectedFixItem, i) << "ornament " << i;
            eng::Vec2 finger = (i == 0) ? target : fingerFor(target);
            moveAlong(w, slot, finger, 6);
            if (i == 7) shot("bedroom-5-carrying");
            w.up(finger);
            w.runner().step();
            EXPECT_EQ(s->fixItemSpots.at(i)->getTag(), 2) << "ornament " << i;
            w.wait(0.6f);
        }
    }
    EXPECT_TRUE(w.hasLine("Start15 end16"));
    EXPECT_EQ(s->nextArrow->getOpacity(), 150);
    EXPECT_EQ(s->boxItemCount, 17);
    EXPECT_EQ(s->getTag(), 1);
    EXPECT_TRUE(eng::Settings::getInstance().getBool("VideoLock_5"));
    EXPECT_EQ(w.countLines("BoxItemCount count17"), 1);

    w.wait(1.0f);
    shot("bedroom-6-reward");
    // Out through the menu button: a 1 s fade to the level screen.
    w.tap(s->menuButton->getPosition());
    w.wait(0.45f);
    ASSERT_TRUE(eng::Director::getInstance()->isInTransition());
    w.wait(1.1f);
    eng::Scene* now = eng::Director::getInstance()->getRunningScene();
    ASSERT_FALSE(now->getChildren().empty());
    EXPECT_NE(dynamic_cast<LevelScreen*>(now->getChildren().front()), nullptr);
}
