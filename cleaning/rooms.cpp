// Opens a room by its level number or its class name.
#include "cleaning/rooms.h"

eng::Scene* createRoomScene(int level) {
    switch (level) {
#define SPARKLE_ROOM_FACTORY(number, Name, make) \
    case number: return Name::createScene();
        SPARKLE_ROOMS(SPARKLE_ROOM_FACTORY)
#undef SPARKLE_ROOM_FACTORY
        default: return nullptr;
    }
}

eng::Scene* createRoomScene(const std::string& className) {
    const RoomContent* room = roomContentNamed(className);
    return room ? createRoomScene(room->level) : nullptr;
}
