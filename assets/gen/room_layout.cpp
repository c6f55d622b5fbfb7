// Placement tables of the five rooms (see room_layout.h).
#include "room_layout.h"

#include <cstdio>

namespace gen {

namespace {

// Builds a list of five rooms, each with a background picture and three lists of placed pictures:
// ornaments, rubbish and dust. Small helpers turn compact tables of positions into those lists,
// filling in the file names or the depth that a whole table shares. build() assembles the rooms in
// a fixed order, roomLayouts() keeps the result for the life of the program, and ornamentLongPx()
// searches that same result to derive a picture's size from the scale it is placed at.
std::string num(const char* pattern, int n) {
    // The pattern must hold exactly one integer conversion, as n is the only value passed. A name
    // over 95 characters would be cut short by snprintf, not written past the buffer.
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// One row of a numbered table; its file name comes from the row's place in the table. The scale
// stands before the depth here, while a Placed is written with the depth first, so rows can't move
// unchanged between the two kinds of table: {539, 89, 0.2, 1} is scale 0.2 at depth 1.
struct Target {
    double x, y, pageScale;
    int depth;
};

// The row's index plus one goes into the name, so the first row for R_FixItem%d.png is
// R_FixItem1.png. Inserting or removing a row in the middle shifts the later rows to other
// pictures.
std::vector<Placed> numbered(const char* pattern, const std::vector<Target>& t) {
    std::vector<Placed> out;
    for (size_t i = 0; i < t.size(); ++i)
        out.push_back({num(pattern, int(i) + 1), t[i].x, t[i].y, t[i].depth, t[i].pageScale});
    return out;
}

// Pairs positions and names by index, so the order of a room's table decides which picture lands
// where: the third position gets BathroomFloorDust1.png, whatever the room. The depth is 8
// throughout, and the scale is left to Placed's default.
std::vector<Placed> dust(const std::vector<std::pair<double, double>>& p) {
    static const char* names[12] = {"BedWhiteDust1.png",      "BedWhiteDust2.png",
                                    "BathroomFloorDust1.png", "BathroomFloorDust2.png",
                                    "BathroomFloorDust3.png", "BathroomFloorDust4.png",
                                    "BathroomFloorDust5.png", "BedWallDust1.png",
                                    "BedWallDust2.png",       "Kids_WallDust2.png",
                                    "BedFloorDust1.png",      "BedFloorDust2.png"};
    std::vector<Placed> out;
    // Stops at the shorter of the two lists: a thirteenth position would be dropped silently, and
    // a shorter table leaves out the last pictures.
    for (size_t i = 0; i < p.size() && i < 12; ++i) out.push_back({names[i], p[i].first, p[i].second, 8});
    return out;
}

// Takes the list by value, so it can overwrite the depth in its own copy. The tables give just
// name, x and y; a depth written in a row would be lost here.
std::vector<Placed> rubbish(std::vector<Placed> items, int depth) {
    for (Placed& p : items) p.depth = depth;
    return items;
}

// Each room starts with empty lists, is filled, and is then copied into the result, so a change
// made to it after its push_back would not show up there.
std::vector<RoomLayout> build() {
    std::vector<RoomLayout> rooms;

    RoomLayout room{"Room", "R_bg.png", {}, {}, {}};
    room.ornaments = numbered(
        "R_FixItem%d.png",
        {{555, 52, 0.3, 10},  {944, 381, 0.5, 10}, {727, 337, 1, 6},   {503, 535, 0.8, 10},
         {703, 580, 0.8, 10}, {325, 359, 1, 6},    {363, 429, 1.4, 10}, {742, 415, 1.4, 10},
         {287, 425, 1.4, 10}, {706, 392, 1.4, 10}, {949, 562, 1.4, 10}, {543, 369, 0.5, 10},
         {556, 105, 0.5, 10}, {535, 221, 1, 10},   {629, 197, 1, 10},   {445, 197, 1, 10},
         {554, 236, 0.5, 7}});
    // This room's rubbish goes at depth 10, like most of its ornaments; the other four rooms put
    // theirs at 8, the depth of the dust.
    room.rubbish = rubbish({{"B_DustbinItem1.png", 853, 262},     {"B_DustbinItem2.png", 107, 315},
                            {"B_DustbinItem4.png", 531, 231},     {"B_DustbinItem5.png", 756, 96},
                            {"B_DustbinItem6.png", 692, 235},     {"Bathroom_DustBinItem1.png", 287, 73},
                            {"Bathroom_DustBinItem2.png", 376, 273}, {"BedRoom_Toy5.png", 417, 164},
                            {"BedRoom_Toy6.png", 922, 714},       {"FoodTable_FixItem12.png", 591, 98},
                            {"FoodTable_FixItem17.png", 956, 67}, {"FoodTable_FixItem16.png", 179, 207},
                            {"GardenDustBinItem1.png", 457, 45},  {"GardenDustBinItem3.png", 287, 311},
                            {"Hall_FixItem7.png", 772, 355},      {"Hall_FixItem16.png", 956, 302},
                            {"BedRoom_Toy1.png", 651, 328},       {"BedRoom_Toy2.png", 660, 174},
                            {"BedRoom_Toy3.png", 837, 44},        {"BedRoom_Toy4.png", 255, 186}},
                           10);
    room.dust = dust({{394, 710}, {930, 710}, {96, 296}, {960, 291}, {498, 285}, {909, 134},
                      {898, 533}, {989, 576}, {322, 587}, {507, 611}, {362, 158}, {722, 133}});
    rooms.push_back(room);

    RoomLayout bath{"Bathroom", "Bathroombg.png", {}, {}, {}};
    // Bath_FixItems6.png is the one ornament here at depth 4; the rest are at 3.
    bath.ornaments = numbered(
        "Bath_FixItems%d.png",
        {{771, 188, 0.5, 3}, {499, 273, 0.5, 3}, {235, 206, 0.5, 3}, {246, 463, 0.7, 3},
         {48, 428, 1.3, 3},  {95, 356, 1.3, 4},  {54, 344, 1.3, 3},  {88, 419, 1.3, 3},
         {89, 496, 1.3, 3},  {49, 505, 1.3, 3},  {832, 472, 1.3, 3}, {279, 305, 1.3, 3}});
    bath.rubbish = rubbish({{"Bathroom_DustBinItem1.png", 438, 157}, {"Bathroom_DustBinItem2.png", 635, 183},
                            {"Bathroom_DustBinItem3.png", 854, 167}, {"B_DustbinItem2.png", 292, 104},
                            {"B_DustbinItem5.png", 483, 185},        {"B_DustbinItem7.png", 69, 406},
                            {"B_DustbinItem6.png", 475, 85},         {"GardenDustBinItem1.png", 769, 45},
                            {"GardenDustBinItem3.png", 984, 141}},
                           8);
    bath.dust = dust({{153, 635}, {855, 660}, {176, 285}, {378, 590}, {664, 572}, {339, 273},
                      {263, 540}, {934, 689}, {351, 579}, {561, 575}, {422, 49}, {799, 61}});
    rooms.push_back(bath);

    RoomLayout kitchen{"Kitchen", "K_bg.png", {}, {}, {}};
    kitchen.ornaments = numbered(
        "K_FixItem%d.png",
        {{886, 397, 0.3, 10}, {441, 535, 1.4, 10}, {374, 533, 1.4, 10}, {302, 536, 1.4, 10},
         {435, 583, 1.4, 10}, {358, 585, 1.4, 10}, {295, 583, 1.4, 10}, {431, 632, 1.4, 10},
         {343, 634, 1.4, 10}, {287, 634, 1.4, 10}, {636, 405, 1, 10},   {529, 411, 1, 10},
         {369, 388, 1, 10},   {267, 392, 1, 10},   {456, 395, 1, 10}});
    kitchen.rubbish = rubbish({{"B_DustbinItem1.png", 194, 368},     {"B_DustbinItem2.png", 321, 387},
                               {"B_DustbinItem4.png", 424, 528},     {"B_DustbinItem5.png", 357, 641},
                               {"B_DustbinItem6.png", 289, 583},     {"Bathroom_DustBinItem1.png", 465, 584},
                               {"Bathroom_DustBinItem2.png", 313, 530}, {"BedRoom_Toy5.png", 560, 383},
                               {"BedRoom_Toy6.png", 886, 583},       {"FoodTable_FixItem12.png", 532, 85},
                               {"FoodTable_FixItem17.png", 279, 151}, {"FoodTable_FixItem16.png", 406, 51},
                               {"GardenDustBinItem1.png", 863, 104}, {"GardenDustBinItem3.png", 766, 232},
                               {"Hall_FixItem7.png", 979, 216}},
                              8);
    kitchen.dust = dust({{153, 635}, {855, 660}, {443, 340}, {235, 267}, {736, 650}, {872, 170},
                         {154, 408}, {303, 551}, {382, 212}, {656, 290}, {362, 158}, {722, 133}});
    rooms.push_back(kitchen);

    RoomLayout food{"FoodTable", "FoodTablebg.png", {}, {}, {}};
    food.ornaments = numbered(
        "FoodTable_FixItem%d.png",
        {{907, 388, 0.4, 10}, {539, 89, 0.2, 1},  {690, 407, 1, 10},  {732, 156, 1, 10},
         {569, 139, 1, 10},   {390, 155, 1, 10},  {568, 419, 1, 10},  {491, 397, 1, 10},
         {393, 391, 1, 10},   {288, 395, 1, 10},  {674, 191, 0.5, 1}, {392, 161, 1, 10},
         {477, 204, 1, 10},   {733, 167, 1, 10},  {580, 153, 1, 10},  {554, 140, 1, 10},
         {545, 160, 1, 10}});
    // Second placements of pictures 11 and 13, which the numbering can't produce because it uses
    // each number once. These are Placed entries, so the depth comes first: 1, 0.5 here means the
    // same as 0.5, 1 in row 11 above.
    food.ornaments.push_back({"FoodTable_FixItem11.png", 361, 191, 1, 0.5});
    food.ornaments.push_back({"FoodTable_FixItem13.png", 644, 204, 10, 1});
    food.rubbish = rubbish({{"Bathroom_DustBinItem1.png", 438, 157}, {"Bathroom_DustBinItem2.png", 635, 183},
                            {"Bathroom_DustBinItem3.png", 854, 167}, {"B_DustbinItem1.png", 292, 104},
                            {"B_DustbinItem2.png", 483, 185},        {"B_DustbinItem3.png", 69, 406},
                            {"B_DustbinItem4.png", 475, 85},         {"B_DustbinItem5.png", 769, 45},
                            {"B_DustbinItem6.png", 984, 141},        {"B_DustbinItem7.png", 300, 39},
                            {"GardenDustBinItem1.png", 472, 34},     {"GardenDustBinItem3.png", 643, 46},
                            {"Kitchen_DustBinItem2.png", 738, 154},  {"Kitchen_DustBinItem1.png", 932, 38},
                            {"BedRoom_Toy6.png", 953, 215}},
                           8);
    // The same positions as in the bathroom except the tenth, Kids_WallDust2.png, which sits at y
    // 545 instead of 575.
    food.dust = dust({{153, 635}, {855, 660}, {176, 285}, {378, 590}, {664, 572}, {339, 273},
                      {263, 540}, {934, 689}, {351, 579}, {561, 545}, {422, 49}, {799, 61}});
    rooms.push_back(food);

    RoomLayout hall{"Hall", "Hall_bg.png", {}, {}, {}};
    // Written out by name because the pictures are not in number order and 7 and 10 appear twice.
    // The depth precedes the scale, and the second Hall_FixItem10.png is the one entry that sets
    // Placed's sixth value.
    hall.ornaments = {
        {"Hall_FixItem1.png", 170, 548, 1, 1},    {"Hall_FixItem2.png", 330, 491, 1, 1},
        {"Hall_FixItem3.png", 478, 558, 1, 1},    {"Hall_FixItem4.png", 689, 463, 1, 1.4},
        {"Hall_FixItem7.png", 154, 300, 3, 1.4},  {"Hall_FixItem5.png", 749, 452, 1, 1.4},
        {"Hall_FixItem6.png", 832, 492, 1, 1.4},  {"Hall_FixItem7.png", 290, 300, 3, 1.4},
        {"Hall_FixItem8.png", 897, 507, 1, 1.4},  {"Hall_FixItem9.png", 223, 311, 2, 1},
        {"Hall_FixItem10.png", 381, 350, 3, 1},   {"Hall_FixItem11.png", 233, 231, 2, 0.3},
        {"Hall_FixItem12.png", 951, 177, 1, 0.5}, {"Hall_FixItem10.png", 100, 350, 2, 1, true},
        {"Hall_FixItem13.png", 251, 320, 1, 0.3}, {"Hall_FixItem14.png", 801, 256, 1, 1},
        {"Hall_FixItem15.png", 237, 143, 1, 0.3}, {"Hall_FixItem16.png", 935, 340, 1, 0.5},
        {"Hall_FixItem17.png", 520, 372, 2, 1},   {"Hall_FixItem18.png", 519, 323, 1, 1}};
    hall.rubbish = rubbish({{"Bathroom_DustBinItem1.png", 753, 468}, {"Bathroom_DustBinItem2.png", 980, 381},
                            {"Bathroom_DustBinItem3.png", 635, 242}, {"B_DustbinItem1.png", 881, 506},
                            {"B_DustbinItem2.png", 817, 509},        {"B_DustbinItem3.png", 92, 257},
                            {"B_DustbinItem4.png", 231, 151},        {"B_DustbinItem5.png", 699, 458},
                            {"B_DustbinItem6.png", 361, 210},        {"B_DustbinItem7.png", 435, 152},
                            {"GardenDustBinItem1.png", 518, 40},     {"GardenDustBinItem3.png", 635, 134},
                            {"Kitchen_DustBinItem2.png", 827, 219},  {"Kitchen_DustBinItem1.png", 877, 54},
                            {"BedRoom_Toy6.png", 981, 183}},
                           8);
    hall.dust = dust({{456, 664}, {855, 660}, {158, 298}, {297, 665}, {595, 476}, {999, 498},
                      {324, 522}, {968, 495}, {372, 517}, {498, 568}, {150, 226}, {948, 70}});
    rooms.push_back(hall);
    return rooms;
}

}  // namespace

const std::vector<RoomLayout>& roomLayouts() {
    // Built on the first call; later calls return the same object, so references into it stay
    // valid until the program exits. Since C++11, threads that arrive during the first call wait
    // for it to finish.
    static const std::vector<RoomLayout> rooms = build();
    return rooms;
}

double ornamentLongPx(const std::string& name) {
    // Rubbish is not searched: Hall_FixItem7.png is also rubbish in two rooms, but its size comes
    // from its ornament scale of 1.4. The first match wins, so both entries of a picture placed
    // twice need the same scale, as they have now.
    for (const RoomLayout& r : roomLayouts())
        for (const Placed& p : r.ornaments)
            if (p.name == name) return 120.0 / p.pageScale;
    // A name that matches no ornament exactly, case included, gets the size that scale 1 would
    // give.
    return 120.0;
}

}  // namespace gen
