// The title screen: animated title, play button, character, and the share, more-apps and sound buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "menus/menu_layer.h"

class MainScreen : public MenuLayer {
public:
    static eng::Scene* createScene();
    static MainScreen* create();
    // The pictures set-up builds the screen from, the sound button's as `Music` stands now: a host
    // may decode them ahead, a few at a time, so that set-up does not decode them all at once.
    static std::vector<std::string> pictureFiles();

    bool init() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // touchPoint comes from TouchLayer.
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
    void play();
    void share();
    void switchSound();
    void bounceTitle();
};
