// The table of scenes: the only file that knows every scene class, so it stands above the scene
// folders (menus/, cleaning/) that it includes.
#include "app/scenes.h"

#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "engine/layer.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "rooms/room_content.h"

namespace {

template <typename SceneClass>
bool layerIs(const eng::Layer* layer) {
    return dynamic_cast<const SceneClass*>(layer) != nullptr;
}

}  // namespace

const std::vector<GameScene>& gameScenes() {
    static const std::vector<GameScene> table = {
        {kTitleSceneName, 0, &MainScreen::createScene, &layerIs<MainScreen>},
        {kLevelSceneName, 0, &LevelScreen::createScene, &layerIs<LevelScreen>},
#define SPARKLE_ROOM_SCENE(level, Name, make) {#Name, level, &Name::createScene, &layerIs<Name>},
        SPARKLE_ROOMS(SPARKLE_ROOM_SCENE)
#undef SPARKLE_ROOM_SCENE
    };
    return table;
}

const std::vector<std::string>& gameSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const GameScene& scene : gameScenes()) all.push_back(scene.name);
        return all;
    }();
    return names;
}

eng::Scene* createTitleScene() { return MainScreen::createScene(); }

eng::Scene* createLevelScene() { return LevelScreen::createScene(); }

eng::Scene* createRoomScene(int level) {
    if (level <= 0) return nullptr;
    for (const GameScene& scene : gameScenes())
        if (scene.level == level) return scene.create();
    return nullptr;
}

eng::Scene* createRoomScene(const std::string& className) {
    const RoomContent* room = roomContentNamed(className);
    return room ? createRoomScene(room->level) : nullptr;
}

eng::Scene* createSceneNamed(const std::string& name) {
    for (const GameScene& scene : gameScenes())
        if (name == scene.name) return scene.create();
    return nullptr;
}

std::string sceneNameOf(const eng::Layer* layer) {
    for (const GameScene& scene : gameScenes())
        if (scene.runs(layer)) return scene.name;
    // A cleaning scene made straight from a content table (the tests') goes by its table's name.
    if (const auto* room = dynamic_cast<const CleaningScene*>(layer)) return RoomView(*room).className();
    return "Scene";
}
