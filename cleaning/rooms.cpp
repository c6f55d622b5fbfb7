// Opens a room by its level number.
#include "cleaning/rooms.h"

eng::Scene* createRoomScene(int level) {
    switch (level) {
        case 1: return Room::createScene();
        case 2: return Bathroom::createScene();
        case 3: return Kitchen::createScene();
        case 4: return FoodTable::createScene();
        case 5: return Hall::createScene();
        default: return nullptr;
    }
}
