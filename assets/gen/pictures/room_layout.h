// Where the game stands every ornament, piece of rubbish and dust in each room, in the room
// layer's coordinates (origin bottom-left, 1024 x 768 design area), taken from the game's room
// tables (rooms/). The pictures are sized from it and the review pictures are composed with it.
#pragma once
#include <string>
#include <vector>

namespace gen {

struct Placed {
    std::string name;
    double x = 0, y = 0;
    int depth = 0;            // drawing order among siblings (equal depths: list order)
    double pageScale = 1;     // ornaments: the scale the panel shows the picture at
    bool mirrored = false;
};

struct RoomLayout {
    std::string scene;        // "Room", "Bathroom", ...
    std::string background;
    std::vector<Placed> ornaments;
    std::vector<Placed> rubbish;
    std::vector<Placed> dust;  // white 1-2, wall 1-8, floor 1-2
};

const std::vector<RoomLayout>& roomLayouts();

// Longer side in pixels that makes a panel slot show the ornament at about 120 px: 120 over the
// page scale of its first use.
double ornamentLongPx(const std::string& name);

// The room background spans layer x -128..1152; these map layer points to its pixels.
inline double bgX(double layerX) { return layerX + 128; }
inline double bgY(double layerY) { return 768 - layerY; }

}  // namespace gen
