// Looks a room's table up by its level number.
#include "rooms/room_content.h"

std::vector<std::string> roomPictures(const RoomContent& room) {
    std::vector<std::string> names;
    if (room.background) names.push_back(room.background);
    for (const RubbishEntry& r : room.rubbish)
        if (r.picture) names.push_back(r.picture);
    for (const OrnamentEntry& o : room.ornaments)
        if (o.picture) names.push_back(o.picture);
    for (const char* shared :
         {"Indication1.png", "Decorationpenal.png", "setting_next.png", "setting_Menu.png", "video ads.png",
          "Setting_Camera.png", "B_PanelItem1.png", "B_PanelItem2.png", "B_PanelItem3.png", "B_PanelItem4.png",
          "B_PanelItem5.png", "B_PanelItem1_1.png", "BathroomFloorDust1.png", "BathroomFloorDust2.png",
          "BathroomFloorDust3.png", "BathroomFloorDust4.png", "BathroomFloorDust5.png", "BedWallDust1.png",
          "BedWallDust2.png", "Kids_WallDust2.png", "BedWhiteDust1.png", "BedWhiteDust2.png", "BedFloorDust1.png",
          "BedFloorDust2.png"})
        names.push_back(shared);
    return names;
}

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
