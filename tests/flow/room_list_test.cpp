// The list of rooms: each level number and each class name finds the same room, both ways, and
// nothing outside the list finds one.
#include <gtest/gtest.h>

#include <string>

#include "cleaning/rooms.h"
#include "tests/support/game_world.h"

namespace {

TEST(RoomList, LevelAndClassNameFindTheSameRoomAndItsScene) {
    GameWorld w;
    const std::vector<RoomContent>& rooms = allRooms();
    ASSERT_EQ(rooms.size(), 5u);
    for (size_t i = 0; i < rooms.size(); ++i) {
        const RoomContent& room = rooms[i];
        SCOPED_TRACE(room.className);
        EXPECT_EQ(room.level, static_cast<int>(i) + 1);
        EXPECT_EQ(roomContent(room.level), &room);
        EXPECT_EQ(roomContentNamed(room.className), &room);
        // Each scene is run as soon as it is made: the next frame releases whatever nothing holds.
        for (bool byName : {false, true}) {
            w.run(byName ? createRoomScene(std::string(room.className)) : createRoomScene(room.level));
            auto* layer = dynamic_cast<CleaningScene*>(w.layer());
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(&layer->content(), &room);
        }
    }
}

TEST(RoomList, NamesAndNumbersOutsideTheListFindNothing) {
    for (int level : {0, 6, -1}) {
        EXPECT_EQ(roomContent(level), nullptr) << level;
        EXPECT_EQ(createRoomScene(level), nullptr) << level;
    }
    for (const char* name : {"", "room", "MainScreen", "LevelScreen", "Scene", "Hall "}) {
        EXPECT_EQ(roomContentNamed(name), nullptr) << name;
        EXPECT_EQ(createRoomScene(std::string(name)), nullptr) << name;
    }
}

}  // namespace
