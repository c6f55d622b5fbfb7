// The level screen: the five rooms as pulsing pictures, a home button, and the way into a room.
#pragma once
#include "engine/layer.h"
#include "engine/scene.h"

class LevelScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static LevelScreen* create();
};
