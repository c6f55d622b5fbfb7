// What makes each room its own, played by touch in one test over the five rooms: the size of
// stage 1, the panel's last page, the bathroom's pick threshold, arrow order, completion checks
// and reward condition, the kitchen's panel from below, the repeated pictures with targets of
// their own, the hall's mirrored ornament, the silhouette depths, the build log lines, the
// first touch-end index, and where the dustbin, the tools and the first ornaments stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "engine/settings.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

struct RoomRules {
    const char* name;
    eng::Scene* (*make)();
    int rubbish;
    int ornaments;
    int lastPage;
    std::vector<int> lastPageItems;
    float pickThreshold;         // an ornament is taken only above this scale
    bool arrowsBeforeOrnaments;  // a press on an arrow and an ornament pages instead of picking
    bool checkAfterEachBin;      // the completion check (with its log lines) runs after each bin
    bool rewardNeedsFloorDust;
    float panelWaits;            // the decoration panel's height before it slides in
    float panelBarY;
    std::vector<std::pair<int, int>> twins;  // ornaments showing the same picture
    std::vector<int> mirrored;
    int silhouetteDepth;
    std::map<int, int> ownDepths;  // silhouettes at another depth
    bool buildLines;               // "zorbel1" and "zorbel2"
    int firstLiftIndex;
    // Where things stand once built (wideOffset 130 taken off the document's x).
    eng::Vec2 dustbinHome;
    eng::Vec2 tapHome, soapHome, sprayHome;  // where each tool stands once slid in
    std::vector<float> startScales;          // ornaments 0 to 2 in the panel at set-up
    int ownSlot;                             // an ornament off the three-slot pattern, or -1
    eng::Vec2 ownSlotAt;
};

void PrintTo(const RoomRules& r, std::ostream* os) { *os << r.name; }

const RoomRules kRooms[] = {
    {"Room", &Room::createScene, 20, 17, 5, {15, 16}, 0, false, false, false, 1000, 688, {}, {}, 10,
     {{2, 6}, {5, 6}, {16, 7}}, false, 1, {-60, 80}, {-84, 5}, {-84, 65}, {-84, 345}, {0.3f, 0.5f, 0.8f}, 16,
     {580, 694}},
    {"Bathroom", &Bathroom::createScene, 9, 12, 3, {9, 10, 11}, 0.3f, true, true, true, 1000, 688, {}, {}, 3,
     {{5, 4}}, false, 1, {-60, 80}, {-84, 5}, {-64, 65}, {-84, 325}, {0.5f, 0.5f, 0.5f}, -1, {}},
    {"Kitchen", &Kitchen::createScene, 15, 15, 4, {12, 13, 14}, 0, false, false, false, -1000, 68, {}, {}, 10, {},
     false, 1, {-60, 80}, {-84, 5}, {-84, 65}, {-84, 345}, {0.3f, 1.3f, 1.3f}, -1, {}},
    {"FoodTable", &FoodTable::createScene, 15, 19, 6, {18}, 0, false, false, false, 1000, 688, {{10, 17}, {12, 18}},
     {}, 10, {{1, 1}, {10, 1}, {17, 1}}, false, 0, {-60, 80}, {-84, 5}, {-84, 65}, {-84, 345}, {0.4f, 0.2f, 1},
     -1, {}},
    {"Hall", &Hall::createScene, 15, 20, 6, {18, 19}, 0, false, false, false, 1000, 688, {{4, 7}, {10, 13}}, {13}, 1,
     {{4, 3}, {7, 3}, {9, 2}, {10, 3}, {11, 2}, {13, 2}, {18, 2}}, true, 1, {-60, 80}, {-84, 5}, {-84, 65},
     {-84, 345}, {1, 1, 1}, -1, {}},
};

class RoomRulesTest : public ::testing::TestWithParam<RoomRules> {
protected:
    bool contains(const std::vector<int>& v, int x) const { return std::find(v.begin(), v.end(), x) != v.end(); }
    // The index of the first "...[N]=Vec2(...);" line, or -1.
    int firstLiftIndex() const {
        for (const std::string& line : w.log()) {
            const size_t at = line.find("]=Vec2(");
            const size_t open = line.find('[');
            if (at != std::string::npos && open < at) return std::stoi(line.substr(open + 1, at - open - 1));
        }
        return -1;
    }
    void press(eng::Vec2 p) {
        w.down(p);
        w.runner().step();
    }
    void lift(eng::Vec2 p) {
        w.up(p);
        w.runner().step();
    }
    static eng::Vec2 mid(const eng::Node* n) {
        const eng::Rect r = n->getBoundingBox();
        return {r.getMidX(), r.getMidY()};
    }
    GameWorld w;
};

TEST_P(RoomRulesTest, PlayedThroughByTouchTheRoomKeepsItsOwnRules) {
    const RoomRules& r = GetParam();
    w.run(r.make());
    RoomPlayer player(w);
    CleaningScene* s = player.scene();
    ASSERT_NE(s, nullptr);
    const RoomView room(*s);
    ASSERT_EQ(room.ornamentCount(), r.ornaments);

    // Built content.
    EXPECT_EQ(w.countLines("zorbel1"), r.buildLines ? 1 : 0);
    EXPECT_EQ(w.countLines("zorbel2"), r.buildLines ? 1 : 0);
    EXPECT_EQ(room.panel()->getPositionY(), r.panelWaits);
    EXPECT_EQ(room.panelBar()->getPositionY(), r.panelBarY);
    for (int i = 0; i < r.ornaments; ++i) {
        auto own = r.ownDepths.find(i);
        EXPECT_EQ(room.silhouette(i)->getLocalZOrder(), own == r.ownDepths.end() ? r.silhouetteDepth : own->second)
            << "silhouette " << i;
        const bool mirrored = contains(r.mirrored, i);
        EXPECT_EQ(room.silhouette(i)->isFlippedX(), mirrored) << "silhouette " << i;
        EXPECT_EQ(room.ornament(i)->isFlippedX(), mirrored) << "panel picture " << i;
        EXPECT_EQ(room.ornamentCopy(i)->isFlippedX(), mirrored) << "drag copy " << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(room.ornament(i)->getScale(), r.startScales[i]) << "ornament " << i;
    if (r.ownSlot >= 0) {
        EXPECT_EQ(room.ornament(r.ownSlot)->getPosition(), r.ownSlotAt) << "own slot";
    }
    w.wait(2.05f);
    EXPECT_EQ(room.tool(cleaning::kDustbinSlot)->getPosition(), r.dustbinHome) << "dustbin home";

    // Stage 1: the tap tool comes only after the last piece; some rooms check completion each time.
    int earlyTool = 0, checksMissing = 0;
    player.afterEachBin = [&](int binned) {
        if (w.countLines("item count" + std::to_string(binned)) != (r.checkAfterEachBin ? 1 : 0)) ++checksMissing;
        const eng::Sprite* tap = room.tool(cleaning::kTapSlot);
        if (binned < r.rubbish && (tap->getNumberOfRunningActions() > 0 || tap->getPositionX() > -500)) ++earlyTool;
    };
    ASSERT_TRUE(player.binAllRubbish()) << player.failure();
    EXPECT_EQ(room.binned(), r.rubbish);
    EXPECT_EQ(earlyTool, 0);
    EXPECT_EQ(checksMissing, 0);
    EXPECT_EQ(firstLiftIndex(), r.firstLiftIndex);

    EXPECT_EQ(room.tool(cleaning::kTapSlot)->getPosition(), r.tapHome) << "tap tool home";
    ASSERT_TRUE(player.tapWhiteDust()) << player.failure();
    EXPECT_EQ(room.tool(cleaning::kSoapSlot)->getPosition(), r.soapHome) << "soap tool home";
    ASSERT_TRUE(player.rubWallDust()) << player.failure();
    EXPECT_EQ(room.tool(cleaning::kSpraySlot)->getPosition(), r.sprayHome) << "spray tool home";
    EXPECT_EQ(room.panel()->getPositionY(), r.panelWaits) << "the panel waits until the floor is clean";
    ASSERT_TRUE(player.sprayFloorDust()) << player.failure();
    EXPECT_EQ(room.panel()->getPositionY(), 0);

    // The pick threshold: an ornament at exactly that scale cannot be taken, a little above it can.
    // The test rescales and moves these two itself, so it takes them from the scene, not the view.
    eng::Sprite* first = s->fixItems.at(0);
    ASSERT_TRUE(player.waitUntil([&] { return first->getNumberOfRunningActions() == 0 && player.takesTouches(); }, 3));
    const float shownScale = first->getScale();
    first->setScale(r.pickThreshold);
    press(first->getPosition());
    EXPECT_EQ(room.heldOrnament(), -1) << "taken at the threshold scale";
    lift(first->getPosition());
    first->setScale(r.pickThreshold + 0.05f);
    press(first->getPosition());
    EXPECT_EQ(room.heldOrnament(), 0) << "not taken just above the threshold scale";
    lift(first->getPosition());
    ASSERT_TRUE(player.waitUntil([&] { return first->getNumberOfRunningActions() == 0 && player.takesTouches(); }, 3));
    first->setScale(shownScale);

    // An ornament under the next arrow: one order pages only, the other takes it and pages as well.
    eng::Sprite* second = s->fixItems.at(1);
    second->setPosition(room.nextArrow()->getPosition());
    press(mid(room.nextArrow()));
    EXPECT_EQ(room.panelPage(), 1);
    EXPECT_EQ(room.heldOrnament(), r.arrowsBeforeOrnaments ? -1 : 1);
    lift(mid(room.nextArrow()));
    second->setPosition(room.boxItemPos(1));
    ASSERT_TRUE(player.turnPageTo(0)) << player.failure();

    // Ornaments that share a picture are placed only on their own targets.
    for (const auto& [a, b] : r.twins) {
        SCOPED_TRACE("ornament " + std::to_string(b) + " onto the target of " + std::to_string(a));
        const int placed = room.placedCount();
        ASSERT_TRUE(player.carryOrnament(b, room.silhouette(a)->getPosition())) << player.failure();
        EXPECT_EQ(room.silhouette(a)->getTag(), -1);
        EXPECT_EQ(room.silhouette(b)->getTag(), -1);
        EXPECT_EQ(room.placedCount(), placed);
    }

    // The last page shows its own ornaments and leads nowhere further.
    ASSERT_TRUE(player.turnPageTo(r.lastPage)) << player.failure();
    ASSERT_TRUE(player.waitUntil([&] { return room.nextArrow()->getNumberOfRunningActions() == 0; }, 3));
    std::vector<int> shown;
    for (int i = 0; i < r.ornaments; ++i)
        if (room.ornament(i)->getScaleX() > 0) shown.push_back(i);
    EXPECT_EQ(shown, r.lastPageItems);
    EXPECT_EQ(room.nextArrow()->getOpacity(), 150);
    ASSERT_TRUE(player.waitUntil([&] { return player.takesTouches(); }, 3));
    w.tap(mid(room.nextArrow()));
    EXPECT_EQ(room.panelPage(), r.lastPage);

    // All but the last ornament; then the reward, which in one room also wants the floor clean.
    for (int i = 0; i + 1 < r.ornaments; ++i) ASSERT_TRUE(player.placeOrnament(i)) << player.failure();
    EXPECT_EQ(room.layer().getTag(), -1) << "rewarded before the last ornament";
    s->floorDustCount = 1;  // a floor dust back by hand: only the reward that wants the floor clean waits
    ASSERT_TRUE(player.placeOrnament(r.ornaments - 1)) << player.failure();
    EXPECT_EQ(room.placedCount(), r.ornaments);
    EXPECT_EQ(room.layer().getTag(), r.rewardNeedsFloorDust ? -1 : 1);
    EXPECT_EQ(eng::Settings::getInstance().getBool("VideoLock_5"), !r.rewardNeedsFloorDust);
    for (int i : r.mirrored) EXPECT_TRUE(room.silhouette(i)->isFlippedX()) << "placed ornament " << i;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomRulesTest, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<RoomRules>& info) { return std::string(info.param.name); });

}  // namespace
