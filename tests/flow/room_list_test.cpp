// The list of rooms and the table of scenes: each level number and each class name finds the same
// room, both ways; every scene is made by its name and named by it; nothing outside the lists
// finds one.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes.h"
#include "cleaning/rooms.h"
#include "engine/layer.h"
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
    for (const char* name : {"", "mainscreen", "Scene", "CleaningScene", "Hall "})
        EXPECT_EQ(createSceneNamed(name), nullptr) << name;
}

// The names come in the order a child meets the scenes: title, level screen, rooms 1 to 5.
TEST(SceneTable, ListsTheTitleTheLevelScreenAndTheRoomsInOrder) {
    std::vector<std::string> expected = {"MainScreen", "LevelScreen"};
    for (const RoomContent& room : allRooms()) expected.push_back(room.className);
    EXPECT_EQ(gameSceneNames(), expected);
    ASSERT_EQ(gameScenes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gameScenes()[i].name, expected[i]);
        EXPECT_EQ(gameScenes()[i].level, i < 2 ? 0 : static_cast<int>(i) - 1) << expected[i];
    }
}

// Whichever way a scene is made, the running scene is named by the name it was made by.
TEST(SceneTable, EverySceneMadeIsNamedByItsName) {
    GameWorld w;
    struct Made {
        std::string name;
        eng::Scene* (*make)();
    };
    std::vector<Made> ways = {{"MainScreen", createTitleScene}, {"LevelScreen", createLevelScene}};
    for (const GameScene& scene : gameScenes()) ways.push_back({scene.name, scene.create});
    for (const Made& way : ways) {
        SCOPED_TRACE(way.name);
        w.run(way.make());
        EXPECT_EQ(sceneNameOf(w.layer()), way.name);
        w.run(createSceneNamed(way.name));
        EXPECT_EQ(sceneNameOf(w.layer()), way.name);
    }
    for (const RoomContent& room : allRooms()) {
        w.run(createRoomScene(room.level));
        EXPECT_EQ(sceneNameOf(w.layer()), room.className);
    }
    EXPECT_EQ(sceneNameOf(nullptr), "Scene");
    eng::Layer* plain = eng::Layer::create();
    EXPECT_EQ(sceneNameOf(plain), "Scene");
}

}  // namespace
