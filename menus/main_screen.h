// The title screen: animated title, play button, character, and the share, more-apps and sound buttons.
#pragma once
#include "engine/layer.h"
#include "engine/scene.h"

class MainScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static MainScreen* create();
};
