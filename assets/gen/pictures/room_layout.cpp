// Placement tables of the five rooms (see room_layout.h), read from the game's own room tables.
#include "room_layout.h"

#include <cmath>

#include "rooms/room_content.h"

namespace gen {

namespace {

// The tables hold single-precision scales; the art is sized from the decimal each was written as
// (0.3, not 0.30000001192...), which every page scale is to three places.
double writtenScale(float scale) { return std::round(static_cast<double>(scale) * 1000) / 1000; }

RoomLayout layoutOf(const RoomContent& room) {
    RoomLayout layout{room.className, room.background, {}, {}, {}};
    for (const OrnamentEntry& o : room.ornaments)
        layout.ornaments.push_back(
            {o.picture, o.target.x, o.target.y, o.silhouetteDepth, writtenScale(o.pageScale), o.mirrored});
    for (const RubbishEntry& r : room.rubbish) layout.rubbish.push_back({r.picture, r.home.x, r.home.y, room.rubbishDepth});
    auto dust = [&layout](const char* name, eng::Vec2 at) { layout.dust.push_back({name, at.x, at.y, kDustDepth}); };
    for (int e = 0; e < kWhiteDustPieces; ++e) dust(kWhiteDustPictures[e], room.whiteDust[e]);
    for (int e = 0; e < kWallDustPieces; ++e) dust(kWallDustPictures[e], room.wallDust[e]);
    for (int e = 0; e < kFloorDustPieces; ++e) dust(kFloorDustPictures[e], room.floorDust[e]);
    return layout;
}

std::vector<RoomLayout> build() {
    std::vector<RoomLayout> rooms;
    for (const RoomContent& room : allRooms()) rooms.push_back(layoutOf(room));
    return rooms;
}

}  // namespace

const std::vector<RoomLayout>& roomLayouts() {
    static const std::vector<RoomLayout> rooms = build();
    return rooms;
}

double ornamentLongPx(const std::string& name) {
    for (const RoomLayout& r : roomLayouts())
        for (const Placed& p : r.ornaments)
            if (p.name == name) return 120.0 / p.pageScale;
    return 120.0;
}

}  // namespace gen
