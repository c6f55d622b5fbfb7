// The decoration panel paged by its arrows, in each room: out to the last page and back to the
// first, each page shows its three ornaments at the room's page scales, the arrows dim at the
// ends, and the room writes its own paging line (or none).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

// Each row of a table holds what one room should show, and a single parameterised test runs once
// per row. The test builds the room, does the four cleaning jobs through RoomPlayer, then turns
// the pages one by one. After each turn it compares ornaments, arrows and newly logged lines with
// the row. RoomPlayer acts on the scene while RoomView reads that same scene.
enum class PagingLine { EveryPage, WhenNextDims, None };

struct Paging {
    const char* name;
    eng::Scene* (*make)();
    int ornaments;
    // Counted from 0 and tied to ornaments at three a page: 17 ornaments give (17 - 1) / 3 = 5.
    int lastPage;
    // Scale of ornament i while its page is shown; a plain function pointer, so the lambdas in the
    // table must not capture.
    float (*pageScale)(int i);
    PagingLine line;
};

bool in(int i, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), i) != set.end(); }

const Paging kRooms[] = {
    {"Room", &Room::createScene, 17, 5,
     [](int i) {
         if (i == 0) return 0.3f;
         if (in(i, {1, 11, 12, 16})) return 0.5f;
         if (in(i, {3, 4})) return 0.8f;
         if (i >= 6 && i <= 10) return 1.4f;
         return 1.0f;
     },
     PagingLine::EveryPage},
    {"Bathroom", &Bathroom::createScene, 12, 3, [](int i) { return i <= 2 ? 0.5f : i == 3 ? 0.7f : 1.3f; },
     PagingLine::None},
    {"Kitchen", &Kitchen::createScene, 15, 4, [](int i) { return i == 0 ? 0.3f : i <= 9 ? 1.4f : 1.0f; },
     PagingLine::EveryPage},
    {"FoodTable", &FoodTable::createScene, 19, 6,
     [](int i) {
         if (in(i, {10, 17})) return 0.5f;
         if (i == 0) return 0.4f;
         if (i == 1) return 0.2f;
         return 1.0f;
     },
     PagingLine::WhenNextDims},
    {"Hall", &Hall::createScene, 20, 6,
     [](int i) {
         if (in(i, {12, 17})) return 0.5f;
         if (i >= 3 && i <= 8) return 1.4f;
         if (in(i, {11, 14, 16})) return 0.3f;
         return 1.0f;
     },
     PagingLine::WhenNextDims},
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as Paging.
void PrintTo(const Paging& r, std::ostream* os) { *os << r.name; }

class PanelPaging : public ::testing::TestWithParam<Paging> {};

TEST_P(PanelPaging, EachPageShowsItsOrnamentsAtTheirScalesWithTheArrowsAndLineOfTheRoom) {
    const Paging& r = GetParam();
    GameWorld w;
    w.run(r.make());
    RoomPlayer player(w);
    ASSERT_NE(player.scene(), nullptr);
    const RoomView room(*player.scene());
    ASSERT_EQ(room.ornamentCount(), r.ornaments);
    // The room takes no touches for its first 2 s.
    w.wait(2.05f);
    ASSERT_TRUE(player.binAllRubbish()) << player.failure();
    ASSERT_TRUE(player.tapWhiteDust()) << player.failure();
    ASSERT_TRUE(player.rubWallDust()) << player.failure();
    ASSERT_TRUE(player.sprayFloorDust()) << player.failure();

    std::vector<int> walk;  // out to the last page, then back to the first
    // With lastPage 3 the walk is 1, 2, 3, 2, 1, 0, so page 0 is checked only on the way back.
    for (int p = 1; p <= r.lastPage; ++p) walk.push_back(p);
    for (int p = r.lastPage - 1; p >= 0; --p) walk.push_back(p);
    for (int page : walk) {
        SCOPED_TRACE("page " + std::to_string(page));
        // Marks the end of the log before the turn, so that only lines written by this turn are
        // compared.
        const size_t logged = w.log().size();
        ASSERT_TRUE(player.turnPageTo(page)) << player.failure();
        ASSERT_TRUE(player.waitUntil(
            [&] {
                // Scales are compared exactly below, so every ornament's actions must have ended
                // first.
                for (int i = 0; i < r.ornaments; ++i)
                    if (room.ornament(i)->getNumberOfRunningActions() > 0) return false;
                return true;
            },
            2));
        // The last page may be short: with 17 ornaments page 5 runs from 15 to min(17, 16) = 16.
        const int first = 3 * page, last = std::min(3 * page + 2, r.ornaments - 1);
        for (int i = 0; i < r.ornaments; ++i) {
            const bool onPage = i >= first && i <= last;
            EXPECT_EQ(room.ornament(i)->getScaleX(), onPage ? r.pageScale(i) : 0.0f) << "ornament " << i;
            EXPECT_EQ(room.ornament(i)->getScaleY(), onPage ? r.pageScale(i) : 0.0f) << "ornament " << i;
        }
        const bool lastShown = page == r.lastPage;
        EXPECT_EQ(room.nextArrow()->getOpacity(), lastShown ? 150 : 255);
        EXPECT_EQ(room.prevArrow()->getOpacity(), page == 0 ? 150 : 255);

        std::vector<std::string> lines;
        for (size_t k = logged; k < w.log().size(); ++k) {
            const std::string& l = w.log()[k];
            // Keeps lines that begin with either paging prefix; other log lines are ignored.
            if (l.rfind("Start", 0) == 0 || l.rfind("end ", 0) == 0) lines.push_back(l);
        }
        std::vector<std::string> expected;
        // Page 1 expects "Start3 end5".
        if (r.line == PagingLine::EveryPage)
            expected.push_back("Start" + std::to_string(first) + " end" + std::to_string(last));
        // With 19 ornaments page 6 expects "end 18"; other pages, and rooms with None, expect no
        // paging line.
        if (r.line == PagingLine::WhenNextDims && lastShown) expected.push_back("end " + std::to_string(last));
        EXPECT_EQ(lines, expected);
    }
}

// The room name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rooms, PanelPaging, ::testing::ValuesIn(kRooms),
                         [](const ::testing::TestParamInfo<Paging>& info) { return std::string(info.param.name); });

}  // namespace
