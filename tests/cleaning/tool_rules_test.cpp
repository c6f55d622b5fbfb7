// The tools' finer rules on the bedroom: what the tap tool puts out when it meets a dust, when the
// hints come back after a tool is let go, how far below the finger the spray reaches, and that a
// finished room is rewarded once however often the completion check runs.
#include <gtest/gtest.h>

#include <vector>

#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "cleaning/stages.h"
#include "engine/settings.h"
#include "tests/cleaning/room_moves.h"
#include "tests/support/room_player.h"

using namespace room_moves;

namespace {

eng::Vec2 mid(const eng::Node* n) {
    const eng::Rect box = n->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

// A bedroom played by the autoplay's moves up to the start of `stage`, the stage's tool at rest.
struct ToolStage {
    GameWorld w;
    RoomPlayer player;
    CleaningScene* s = nullptr;

    explicit ToolStage(cleaning::Stage stage) : player(runBedroom(w)) {
        s = player.scene();
        if (!s) return;
        w.wait(2.05f);
        bool ok = player.binAllRubbish();
        if (ok && stage > cleaning::Stage::WhiteDust) ok = player.tapWhiteDust();
        if (ok && stage > cleaning::Stage::WallDust) ok = player.rubWallDust();
        EXPECT_TRUE(ok) << player.failure();
        const int slot = toolFor(stage);
        EXPECT_TRUE(player.waitUntil(
            [&] { return s->panelItems.at(slot)->getNumberOfRunningActions() == 0 && player.takesTouches(); }, 5));
    }
    static GameWorld& runBedroom(GameWorld& w) {
        w.run(Room::createScene());
        return w;
    }
    static int toolFor(cleaning::Stage stage) {
        return stage == cleaning::Stage::WhiteDust ? cleaning::kTapSlot
               : stage == cleaning::Stage::WallDust ? cleaning::kSoapSlot
                                                    : cleaning::kSpraySlot;
    }
};

// The frames at which the hint schedule ran, seen as ornament 0's pointer taking one more turn.
std::vector<uint64_t> hintFrames(GameWorld& w, const eng::Sprite* pointer, float seconds) {
    std::vector<uint64_t> frames;
    int before = pointer->getNumberOfRunningActions();
    const uint64_t end = w.runner().frames() + static_cast<uint64_t>(seconds * 60);
    while (w.runner().frames() < end) {
        w.runner().step();
        const int now = pointer->getNumberOfRunningActions();
        if (now > before) frames.push_back(w.runner().frames());
        before = now;
    }
    return frames;
}

}  // namespace

TEST(TapTool, PutsOutBothWhiteDustPointersAsItMeetsADust) {
    ToolStage t(cleaning::Stage::WhiteDust);
    ASSERT_NE(t.s, nullptr);
    const RoomView room(*t.s);
    const eng::Vec2 home = mid(room.tool(cleaning::kTapSlot));
    t.w.down(home);
    t.w.runner().step();
    ASSERT_EQ(room.heldTool(), cleaning::kTapSlot);
    for (int k = 1; k <= kWhiteDustPieces; ++k)
        ASSERT_EQ(t.s->whiteDustPointers[k]->getOpacity(), 255) << "white dust pointer " << k << " on the pick";

    moveAlong(t.w, home, fingerFor(room.whiteDust(1)->getPosition()), 6);
    ASSERT_GT(room.whiteDust(1)->getNumberOfRunningActions(), 0) << "the tool never met the dust";
    for (int k = 1; k <= kWhiteDustPieces; ++k)
        EXPECT_EQ(t.s->whiteDustPointers[k]->getOpacity(), 0) << "white dust pointer " << k << " still shows";
}

// After the rubbish the hints come every 3 s; letting a tool go starts them again at 3 s.
TEST(ToolRelease, PutsThePointersOutAndTheHintsComeEveryThreeSeconds) {
    struct Case {
        const char* name;
        cleaning::Stage stage;
    };
    const Case cases[] = {{"tap tool", cleaning::Stage::WhiteDust},
                          {"soap", cleaning::Stage::WallDust},
                          {"spray", cleaning::Stage::FloorDust}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolStage t(c.stage);
        ASSERT_NE(t.s, nullptr);
        const RoomView room(*t.s);
        const int slot = ToolStage::toolFor(c.stage);
        const eng::Vec2 home = mid(room.tool(slot));
        t.w.down(home);
        t.w.runner().step();
        ASSERT_EQ(room.heldTool(), slot);
        // Straight to a spot away from every dust, so the tool cleans nothing while it is held.
        const eng::Vec2 aside(700, 470);
        moveAlong(t.w, home, aside, 1);
        t.w.wait(1.0f);
        t.w.up(aside);
        t.w.runner().step();
        ASSERT_EQ(room.heldTool(), -1);
        for (int k = 1; k <= kWallDustPieces; ++k)
            EXPECT_EQ(room.wallDustPointer(k)->getOpacity(), 0) << "wall dust pointer " << k;
        for (int k = 1; k <= kFloorDustPieces; ++k)
            EXPECT_EQ(room.floorDustPointer(k)->getOpacity(), 0) << "floor dust pointer " << k;

        const std::vector<uint64_t> frames = hintFrames(t.w, room.fixItemPointer(0), 12.5f);
        ASSERT_GE(frames.size(), 3u);
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_NEAR(static_cast<double>(frames[i] - frames[i - 1]), 180, 1) << "between hint " << i << " and " << i + 1;
    }
}

// The spray's hidden box stands 200 below the finger: a floor dust just inside the box's reach
// wears down, one just outside it does not (a reach of 150 or 250 turns both rows round).
TEST(Spray, ReachesTwoHundredBelowTheFinger) {
    struct Case {
        const char* name;
        float beyondTopEdge;  // how far the box's lower edge stands above the dust's upper edge
        bool wears;
    };
    const Case cases[] = {{"box's lower edge 2 into the dust", -2, true},
                          {"box's lower edge 2 above the dust", 2, false},
                          {"box's upper edge 2 into the dust from below", 0, true},
                          {"box's upper edge 2 below the dust", 0, false}};
    ToolStage t(cleaning::Stage::FloorDust);
    ASSERT_NE(t.s, nullptr);
    const RoomView room(*t.s);
    const eng::Sprite* dust = room.floorDust(1);
    const eng::Rect dustBox = dust->getBoundingBox();
    const eng::Vec2 home = mid(room.tool(cleaning::kSpraySlot));
    const float reachHalf = room.sprayReach()->getBoundingBox().size.height / 2;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        t.w.down(home);
        t.w.runner().step();
        ASSERT_EQ(room.heldTool(), cleaning::kSpraySlot);
        float fingerY;
        if (i < 2) fingerY = dustBox.getMaxY() + c.beyondTopEdge + reachHalf + 200;
        else fingerY = dustBox.getMinY() + (c.wears ? 2 : -2) - reachHalf + 200;
        const eng::Vec2 finger(dustBox.getMidX(), fingerY);
        const int before = dust->getOpacity();
        // One move straight there: on the way the box would sweep over the dust.
        moveAlong(t.w, home, finger, 1);
        t.w.up(finger);
        t.w.runner().step();
        if (c.wears) EXPECT_LT(dust->getOpacity(), before);
        else EXPECT_EQ(dust->getOpacity(), before);
        ASSERT_TRUE(t.player.waitUntil(
            [&] { return room.tool(cleaning::kSpraySlot)->getNumberOfRunningActions() == 0 && t.player.takesTouches(); },
            3));
    }
}

// The completion check runs again after the reward (as every later stage end would make it):
// the reward's burst, its saved key and the menu button's pulse come once.
TEST(Reward, IsGivenOnceHoweverOftenTheRoomIsCheckedAfterIt) {
    GameWorld w;
    w.run(Room::createScene());
    RoomPlayer player(w);
    CleaningScene* s = player.scene();
    ASSERT_NE(s, nullptr);
    w.wait(2.05f);
    ASSERT_TRUE(player.playToReward()) << player.failure();
    const RoomView room(*s);
    ASSERT_TRUE(room.rewarded());
    w.wait(0.5f);
    const int pulses = room.menuButton()->getNumberOfRunningActions();
    const size_t children = s->getChildren().size();
    eng::Settings::getInstance().setBool("VideoLock_5", false);
    s->LevelComplete();
    s->LevelComplete();
    w.runner().step();
    EXPECT_EQ(room.menuButton()->getNumberOfRunningActions(), pulses) << "the menu button pulses twice over";
    EXPECT_EQ(s->getChildren().size(), children) << "another reward burst was added";
    EXPECT_FALSE(eng::Settings::getInstance().getBool("VideoLock_5")) << "the reward's key was set again";
}
