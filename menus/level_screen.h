// The level screen: the five rooms as pulsing pictures, a home button, and the way into a room.
#pragma once
#include "engine/events.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/node_list.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "menus/menu_layer.h"

class LevelScreen : public MenuLayer {
public:
    static eng::Scene* createScene();
    static LevelScreen* create();

    bool init() override;
    // Opens the room of `whichLevel` with a 1 s fade; any other number stays here.
    void LevelRedirect();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // touchPoint comes from TouchLayer.
    float wideOffset = 0;
    int logCount = 0;
    eng::Sprite* background = nullptr;
    eng::Sprite* homeButton = nullptr;
    // Entry i opens level i + 1.
    eng::NodeList<eng::Sprite> levelPictures;

private:
    void buildLevelPictures();
    void buildHomeButton();
    // Decodes the chosen room's pictures a few at a time, each frame until LevelRedirect.
    void warmRoomPictures(int level);
};
