// The bedroom: twenty pieces of rubbish and seventeen ornaments on six panel pages.
#include "rooms/room_content.h"

// Lays this room's values over the RoomContent defaults and returns the table by value, with no
// state kept between calls. Rubbish and ornament rows are positional, so a value's place in the
// braces decides which field it fills. The order of the ornament rows counts as well: slots, start
// scales and the rule for the first ornament go by index, so a row put in front would shift them
// onto other ornaments.
RoomContent makeBedroom() {
    RoomContent c;
    c.background = "R_bg.png";
    c.rubbish = {
        {"B_DustbinItem1.png", {853, 262}},        {"B_DustbinItem2.png", {107, 315}},
        {"B_DustbinItem4.png", {531, 231}},        {"B_DustbinItem5.png", {756, 96}},
        {"B_DustbinItem6.png", {692, 235}},        {"Bathroom_DustBinItem1.png", {287, 73}},
        {"Bathroom_DustBinItem2.png", {376, 273}}, {"BedRoom_Toy5.png", {417, 164}},
        {"BedRoom_Toy6.png", {922, 714}},          {"FoodTable_FixItem12.png", {591, 98}},
        {"FoodTable_FixItem17.png", {956, 67}},    {"FoodTable_FixItem16.png", {179, 207}},
        {"GardenDustBinItem1.png", {457, 45}},     {"GardenDustBinItem3.png", {287, 311}},
        {"Hall_FixItem7.png", {772, 355}},         {"Hall_FixItem16.png", {956, 302}},
        {"BedRoom_Toy1.png", {651, 328}},          {"BedRoom_Toy2.png", {660, 174}},
        {"BedRoom_Toy3.png", {837, 44}},           {"BedRoom_Toy4.png", {255, 186}},
    };
    c.rubbishDepth = 10;
    c.slotLimit = 21;
    // Index 16 is the seventeenth and last ornament. It lies within the slot copies, which run
    // from 3 to 21, so this place has to be applied after them or the copy would win. The height
    // 694 equals the default slotY, so only the x is special. A row added or removed before it
    // means changing this index.
    c.slotOverrideIndex = 16;
    c.slotOverride = {580, 694};
    //              picture             target        page  silhouette
    c.ornaments = {
        {"R_FixItem1.png", {555, 52}, 0.3f, 10},   {"R_FixItem2.png", {944, 381}, 0.5f, 10},
        {"R_FixItem3.png", {727, 337}, 1.0f, 6},   {"R_FixItem4.png", {503, 535}, 0.8f, 10},
        {"R_FixItem5.png", {703, 580}, 0.8f, 10},  {"R_FixItem6.png", {325, 359}, 1.0f, 6},
        {"R_FixItem7.png", {363, 429}, 1.4f, 10},  {"R_FixItem8.png", {742, 415}, 1.4f, 10},
        {"R_FixItem9.png", {287, 425}, 1.4f, 10},  {"R_FixItem10.png", {706, 392}, 1.4f, 10},
        {"R_FixItem11.png", {949, 562}, 1.4f, 10}, {"R_FixItem12.png", {543, 369}, 0.5f, 10},
        {"R_FixItem13.png", {556, 105}, 0.5f, 10}, {"R_FixItem14.png", {535, 221}, 1.0f, 10},
        {"R_FixItem15.png", {629, 197}, 1.0f, 10}, {"R_FixItem16.png", {445, 197}, 1.0f, 10},
        {"R_FixItem17.png", {554, 236}, 0.5f, 7},
    };
    // The first three ornaments have these sizes after building, and their pageScale once their
    // page is shown: the third goes from 0.8 to 1.0.
    c.startScale[0] = 0.3f; c.startScale[1] = 0.5f; c.startScale[2] = 0.8f;
    c.whiteDust[0] = {394, 710}; c.whiteDust[1] = {930, 710};
    c.wallDust[0] = {96, 296};   c.wallDust[1] = {960, 291}; c.wallDust[2] = {498, 285};
    c.wallDust[3] = {909, 134};  c.wallDust[4] = {898, 533}; c.wallDust[5] = {989, 576};
    c.wallDust[6] = {322, 587};  c.wallDust[7] = {507, 611};
    c.floorDust[0] = {362, 158}; c.floorDust[1] = {722, 133};
    c.firstOrnamentAtFinger = true;
    c.pageLog = PageLog::StartEnd;
    return c;
}
