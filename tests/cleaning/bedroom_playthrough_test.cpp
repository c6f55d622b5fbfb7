// The bedroom played from its first frame to the reward and out, by touch only.
#include <gtest/gtest.h>

#include "app/globals.h"
#include <cstdlib>

#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "menus/level_screen.h"
#include "tests/cleaning/room_moves.h"

using namespace room_moves;
using cleaning::Stage;
using cleaning::kDustbinSlot;
using cleaning::kSoapSlot;
using cleaning::kSpraySlot;
using cleaning::kTapSlot;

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

void stageOneBinsEverything(GameWorld& w, const RoomView& room) {
    for (int binned = 0; binned < 20; ++binned) {
        int next = -1;
        for (int i = 0; i < 20 && next < 0; ++i)
            if (room.rubbish(i)->getScaleX() > 0 && room.rubbish(i)->getNumberOfRunningActions() == 0) next = i;
        ASSERT_GE(next, 0);
        int picked = binRubbish(w, next);
        ASSERT_NE(picked, -1) << "a press on item " << next << " took nothing";
        EXPECT_EQ(room.binned(), binned + 1);
        EXPECT_TRUE(w.hasLine("ItemCount " + std::to_string(binned + 1)));
        if (binned < 19) {
            EXPECT_EQ(room.stage(), Stage::Rubbish);
            EXPECT_LT(room.tool(kTapSlot)->getPositionX(), -500) << "tap tool came early";
        }
        w.wait(0.6f);
    }
    EXPECT_EQ(room.heldRubbish(), -1);
}

}  // namespace

TEST(Bedroom, PlayedThroughByTouchOnly) {
    GameWorld w(playOptions());
    w.run(Room::createScene());
    CleaningScene* s = scene(w);
    ASSERT_NE(s, nullptr);
    const RoomView room(*s);
    EXPECT_EQ(whichLevel, 5);
    for (int i = 0; i < room.rubbishCount(); ++i) ASSERT_NE(room.rubbish(i), nullptr) << i;
    for (int i = 0; i < room.ornamentCount(); ++i) ASSERT_NE(room.ornament(i), nullptr) << i;
    w.wait(2.1f);

    shot("bedroom-1-rubbish");
    // Stage 1: twenty pieces of rubbish into the bin; the dustbin leaves, the tap tool comes.
    stageOneBinsEverything(w, room);
    ASSERT_EQ(room.binned(), 20);
    EXPECT_EQ(room.stage(), Stage::WhiteDust);
    w.wait(1.6f);
    const eng::Sprite* tapTool = room.tool(kTapSlot);
    EXPECT_EQ(tapTool->getPosition(), room.toolHome(kTapSlot));
    EXPECT_LT(room.tool(kDustbinSlot)->getPositionX(), -500);

    shot("bedroom-2-tap");
    // Stage 2: the tap tool onto each white dust; touch is held for 2 s after each tap.
    for (int k = 1; k <= 2; ++k) {
        eng::Vec2 grip(room.toolHome(kTapSlot).x, room.toolHome(kTapSlot).y + 40);
        w.down(grip);
        w.runner().step();
        ASSERT_EQ(room.heldTool(), kTapSlot);
        eng::Vec2 dust = room.whiteDust(k)->getPosition();
        moveAlong(w, grip, fingerFor({dust.x, dust.y - 60}), 6);
        w.up(fingerFor({dust.x, dust.y - 60}));
        w.wait(2.2f);
        EXPECT_EQ(room.whiteDust(k)->getScaleX(), 0);
        EXPECT_EQ(room.whiteDustCleared(), k);
    }
    EXPECT_EQ(room.stage(), Stage::WallDust);
    w.wait(1.2f);
    const eng::Sprite* soap = room.tool(kSoapSlot);
    ASSERT_EQ(soap->getPosition(), room.toolHome(kSoapSlot));
    EXPECT_EQ(room.heldTool(), -1);

    shot("bedroom-3-soap");
    // Stage 3: rub the eight wall stains with the soap; 45 rubs leave 30, the 46th clears.
    w.down(room.toolHome(kSoapSlot));
    w.runner().step();
    ASSERT_EQ(room.heldTool(), kSoapSlot);
    for (int k = 1; k <= 8; ++k) {
        const eng::Sprite* dust = room.wallDust(k);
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
    EXPECT_EQ(room.wallDustCleared(), 8);
    EXPECT_EQ(room.stage(), Stage::FloorDust);
    EXPECT_TRUE(w.hasLine("walldust 8"));
    w.up(room.toolHome(kSoapSlot));
    w.wait(1.2f);

    shot("bedroom-4-spray");
    // Stage 4: spray both floor dusts; the panel slides to y 0.
    const eng::Sprite* spray = room.tool(kSpraySlot);
    ASSERT_EQ(spray->getPosition(), room.toolHome(kSpraySlot));
    eng::Vec2 grip(room.toolHome(kSpraySlot).x, room.toolHome(kSpraySlot).y - 40);
    w.down(grip);
    w.runner().step();
    ASSERT_EQ(room.heldTool(), kSpraySlot);
    for (int k = 1; k <= 2; ++k) {
        eng::Vec2 dust = room.floorDust(k)->getPosition();
        rub(w, {dust.x, dust.y + 200}, 50);
        EXPECT_EQ(room.floorDust(k)->getOpacity(), 0);
    }
    EXPECT_EQ(room.floorDustCleared(), 2);
    EXPECT_EQ(room.stage(), Stage::Ornaments);
    w.up(grip);
    w.wait(1.2f);
    ASSERT_EQ(room.panel()->getPositionY(), 0);

    shot("bedroom-5-ornaments");
    // Stage 5: all seventeen ornaments through the page arrows.
    const int m = room.ornamentCount();
    ASSERT_EQ(m, 17);
    for (int page = 0; page * 3 < m; ++page) {
        if (page > 0) {
            w.tap(room.nextArrow()->getPosition());
            w.wait(0.5f);
            ASSERT_EQ(room.panelPage(), page);
        }
        for (int i = page * 3; i < m && i < page * 3 + 3; ++i) {
            eng::Vec2 slot = room.boxItemPos(i);
            eng::Vec2 target = room.silhouette(i)->getPosition();
            w.down(slot);
            w.runner().step();
            ASSERT_EQ(room.heldOrnament(), i) << "ornament " << i;
            eng::Vec2 finger = (i == 0) ? target : fingerFor(target);
            moveAlong(w, slot, finger, 6);
            if (i == 7) shot("bedroom-5-carrying");
            w.up(finger);
            w.runner().step();
            EXPECT_TRUE(room.placed(i)) << "ornament " << i;
            w.wait(0.6f);
        }
    }
    EXPECT_TRUE(w.hasLine("Start15 end16"));
    EXPECT_EQ(room.nextArrow()->getOpacity(), 150);
    EXPECT_EQ(room.placedCount(), 17);
    EXPECT_EQ(room.stage(), Stage::Complete);
    EXPECT_TRUE(room.rewarded());
    EXPECT_TRUE(eng::Settings::getInstance().getBool("VideoLock_5"));
    EXPECT_EQ(w.countLines("BoxItemCount count17"), 1);

    w.wait(1.0f);
    shot("bedroom-6-reward");
    // Out through the menu button: a 1 s fade to the level screen.
    w.tap(room.menuButton()->getPosition());
    w.wait(0.45f);
    ASSERT_TRUE(eng::Director::getInstance()->isInTransition());
    w.wait(1.1f);
    eng::Scene* now = eng::Director::getInstance()->getRunningScene();
    ASSERT_FALSE(now->getChildren().empty());
    EXPECT_NE(dynamic_cast<LevelScreen*>(now->getChildren().front()), nullptr);
}
