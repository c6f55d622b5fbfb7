// Looks a room's table up by its level number.
#include "rooms/room_content.h"

const RoomContent* roomContent(int level) {
    switch (level) {
        case 1: return &bedroomContent();
        case 2: return &bathroomContent();
        case 3: return &kitchenContent();
        case 4: return &foodTableContent();
        case 5: return &hallContent();
        default: return nullptr;
    }
}
