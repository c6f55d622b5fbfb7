// The level screen: the five rooms as pulsing pictures, a home button, and the way into a room.
#pragma once
#include "engine/events.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/node_list.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class LevelScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static LevelScreen* create();

    bool init() override;
    // Adds the touch and key listeners; runs once, 2 s after set-up.
    void setTouchRegister();
    // Makes the whole application deaf for `seconds`; a newer hold replaces a pending one.
    void HoldTouchOFF(float seconds);
    // These flip the engine's global input switch, so every scene is affected.
    void DisableTouch();
    void EnableTouch();
    // Opens the room of `whichLevel` with a 1 s fade; any other number stays here.
    void LevelRedirect();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    eng::Vec2 touchPoint;
    float wideOffset = 0;
    int logCount = 0;
    eng::Sprite* background = nullptr;
    eng::Sprite* homeButton = nullptr;
    // Entry i opens level i + 1.
    eng::NodeList<eng::Sprite> levelPictures;

private:
    void buildLevelPictures();
    void buildHomeButton();
    void convertTouch(eng::Touch* touch);
};
