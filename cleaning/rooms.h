// The five rooms: each is the one cleaning scene fed by its own content table, one class per
// entry of the list of rooms (rooms/room_content.h).
#pragma once
#include <string>
#include "cleaning/cleaning_scene.h"

#define SPARKLE_ROOM_CLASS(level, Name, make)                          \
    class Name : public CleaningScene {                                \
    public:                                                            \
        Name() : CleaningScene(*roomContent(level)) {}                 \
        static eng::Scene* createScene() { return makeRoomScene<Name>(); } \
        static Name* create() { return createLayer<Name>(); }         \
    };
SPARKLE_ROOMS(SPARKLE_ROOM_CLASS)
#undef SPARKLE_ROOM_CLASS

// The cleaning scene of a level number 1..5; null for any other number.
eng::Scene* createRoomScene(int level);
// The cleaning scene of a room class name ("Room", "Bathroom"...); null for any other name.
eng::Scene* createRoomScene(const std::string& className);
