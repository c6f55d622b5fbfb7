// The game's scenes in one table: the title screen, the level screen and the five rooms, each with
// its name. Every scene that opens another, the launch, the player's --scene, its usage text and
// the scene trace go through here, so no scene folder includes another to make a scene.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Layer;
class Scene;
}  // namespace eng

struct GameScene {
    const char* name;                   // "MainScreen", "LevelScreen", a room's class ("Room"...)
    int level;                          // a room's level number 1..5; 0 for the two menus
    eng::Scene* (*create)();            // the scene class's own static createScene()
    bool (*runs)(const eng::Layer*);    // whether a scene's layer is one of this scene
};

// The two menus' names in the table (a room's name is its class's, from the room list).
inline constexpr const char* kTitleSceneName = "MainScreen";
inline constexpr const char* kLevelSceneName = "LevelScreen";

// Every scene, in the order a child meets them: title, level screen, rooms 1 to 5.
const std::vector<GameScene>& gameScenes();
// The names of gameScenes(), in the same order.
const std::vector<std::string>& gameSceneNames();

// A new title screen (MainScreen::createScene()).
eng::Scene* createTitleScene();
// A new level screen (LevelScreen::createScene()).
eng::Scene* createLevelScene();
// The cleaning scene of a level number 1..5; null for any other number.
eng::Scene* createRoomScene(int level);
// The cleaning scene of a room class name ("Room", "Bathroom"...); null for any other name.
eng::Scene* createRoomScene(const std::string& className);
// A new scene of one of gameSceneNames(); null for any other name.
eng::Scene* createSceneNamed(const std::string& name);

// The name of the scene a scene's layer belongs to, "Scene" for a layer of none of them.
std::string sceneNameOf(const eng::Layer* layer);
