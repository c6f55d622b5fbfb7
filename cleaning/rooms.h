// The five rooms: each is the one cleaning scene fed by its own content table.
#pragma once
#include "cleaning/cleaning_scene.h"

#define SPARKLE_ROOM_CLASS(Name, contentFn)                         \
    class Name : public CleaningScene {                             \
    public:                                                         \
        Name() : CleaningScene(contentFn()) {}                      \
        static eng::Scene* createScene() { return makeRoomScene<Name>(); } \
        static Name* create() { return createLayer<Name>(); }      \
    };

SPARKLE_ROOM_CLASS(Room, bedroomContent)
SPARKLE_ROOM_CLASS(Bathroom, bathroomContent)
SPARKLE_ROOM_CLASS(Kitchen, kitchenContent)
SPARKLE_ROOM_CLASS(FoodTable, foodTableContent)
SPARKLE_ROOM_CLASS(Hall, hallContent)

#undef SPARKLE_ROOM_CLASS

// The cleaning scene of a level number 1..5; null for any other number.
eng::Scene* createRoomScene(int level);
