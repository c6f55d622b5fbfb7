// The five rooms: each is the one cleaning scene fed by its own content table, one class per
// entry of the list of rooms (rooms/room_content.h). They are made through the table of scenes
// (app/scenes.h).
#pragma once
#include "cleaning/cleaning_scene.h"

#define SPARKLE_ROOM_CLASS(level, Name, make)                          \
    class Name : public CleaningScene {                                \
    public:                                                            \
        Name() : CleaningScene(*roomContent(level)) {}                 \
        static eng::Scene* createScene() { return sceneWithLayer<Name>(); } \
        static Name* create() { return createLayer<Name>(); }         \
    };
SPARKLE_ROOMS(SPARKLE_ROOM_CLASS)
#undef SPARKLE_ROOM_CLASS
