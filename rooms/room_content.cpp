// The list of rooms made into tables, and the lookups by level and by class name.
#include "rooms/room_content.h"

// Turns the SPARKLE_ROOMS list into one vector, built on first use, and answers lookups from it.
// The lookups return pointers into that vector, which is never changed afterwards, so they stay
// valid until the program ends. The dust pictures are defined here once and added to each room's
// picture list.
const char* const kWhiteDustPictures[kWhiteDustPieces] = {"BedWhiteDust1.png", "BedWhiteDust2.png"};
const char* const kWallDustPictures[kWallDustPieces] = {"BathroomFloorDust1.png", "BathroomFloorDust2.png",
                                          "BathroomFloorDust3.png", "BathroomFloorDust4.png",
                                          "BathroomFloorDust5.png", "BedWallDust1.png",
                                          "BedWallDust2.png",       "Kids_WallDust2.png"};
const char* const kFloorDustPictures[kFloorDustPieces] = {"BedFloorDust1.png", "BedFloorDust2.png"};

// Names are not made unique: a picture used by two ornaments appears twice, so a caller that wants
// a set must reduce the list itself. Entries with a null picture are skipped, since a std::string
// cannot be made from null.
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
          "B_PanelItem5.png", "B_PanelItem1_1.png"})
        names.push_back(shared);
    for (const char* wall : kWallDustPictures) names.push_back(wall);
    for (const char* white : kWhiteDustPictures) names.push_back(white);
    for (const char* floor : kFloorDustPictures) names.push_back(floor);
    return names;
}

namespace {

// Takes the table by value, so the builder's result is stamped without touching anything shared.
RoomContent listed(RoomContent content, int level, const char* className) {
    content.level = level;
    content.className = className;
    return content;
}

}  // namespace

const std::vector<RoomContent>& allRooms() {
    static const std::vector<RoomContent> rooms = {
#define SPARKLE_ROOM_TABLE(level, className, make) listed(make(), level, #className),
        SPARKLE_ROOMS(SPARKLE_ROOM_TABLE)
#undef SPARKLE_ROOM_TABLE
    };
    return rooms;
}

const RoomContent* roomContent(int level) {
    const std::vector<RoomContent>& rooms = allRooms();
    // Relies on the list running from level 1 without gaps: level 3 reads index 2, the kitchen,
    // while 0 and 6 give null.
    if (level < 1 || level > static_cast<int>(rooms.size())) return nullptr;
    return &rooms[static_cast<size_t>(level - 1)];
}

const RoomContent* roomContentNamed(const std::string& className) {
    for (const RoomContent& room : allRooms())
        if (className == room.className) return &room;
    return nullptr;
}
