// The title screen: animated title, play button, character, and the share, more-apps and sound buttons.
#pragma once
#include "engine/events.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class MainScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static MainScreen* create();

    bool init() override;
    // Adds the touch and key listeners; runs once, 2 s after set-up.
    void setTouchRegister();
    // Makes the whole application deaf for `seconds`; a newer hold replaces a pending one.
    void HoldTouchOFF(float seconds);
    // These flip the engine's global input switch, so every scene is affected.
    void DisableTouch();
    void EnableTouch();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    eng::Vec2 touchPoint;
    float wideOffset = 0;
    int logCount = 0;
    eng::Sprite* background = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* moreAppsButton = nullptr;
    eng::Sprite* shareButton = nullptr;
    eng::Sprite* soundButton = nullptr;
    eng::Sprite* toolPicture3 = nullptr;
    eng::Sprite* toolPicture5 = nullptr;
    eng::Sprite* toolPicture4 = nullptr;
    eng::Sprite* character = nullptr;
    eng::Sprite* rays = nullptr;
    eng::ParticleSystem* soapBubbles = nullptr;

private:
    void buildTitleAndPlay();
    void buildSmallButtons();
    void buildPictures();
    void startIdles();
    void convertTouch(eng::Touch* touch);
    void play();
    void share();
    void switchSound();
    void bounceTitle();
};
