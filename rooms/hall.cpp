// The living hall: twenty ornaments from an explicit list, one of them mirrored, each silhouette
// at a depth of its own.
#include "rooms/room_content.h"

RoomContent makeHall() {
    RoomContent c;
    c.background = "Hall_bg.png";
    c.rubbish = {
        {"Bathroom_DustBinItem1.png", {753, 468}}, {"Bathroom_DustBinItem2.png", {980, 381}},
        {"Bathroom_DustBinItem3.png", {635, 242}}, {"B_DustbinItem1.png", {881, 506}},
        {"B_DustbinItem2.png", {817, 509}},        {"B_DustbinItem3.png", {92, 257}},
        {"B_DustbinItem4.png", {231, 151}},        {"B_DustbinItem5.png", {699, 458}},
        {"B_DustbinItem6.png", {361, 210}},        {"B_DustbinItem7.png", {435, 152}},
        {"GardenDustBinItem1.png", {518, 40}},     {"GardenDustBinItem3.png", {635, 134}},
        {"Kitchen_DustBinItem2.png", {827, 219}},  {"Kitchen_DustBinItem1.png", {877, 54}},
        {"BedRoom_Toy6.png", {981, 183}},
    };
    c.slotX[0] = 350; c.slotX[1] = 510; c.slotX[2] = 670;
    // Counts rows, not pictures: eighteen pictures, two of them used twice, make twenty ornaments
    // with indexes 0 to 19. A new row at the end raises this by one.
    c.slotLimit = 19;
    //  picture                target       page  silhouette  drag copy  mirrored
    c.ornaments = {
        {"Hall_FixItem1.png", {170, 548}, 1.0f, 1, 0.5f},
        {"Hall_FixItem2.png", {330, 491}, 1.0f, 1, 0.5f},
        {"Hall_FixItem3.png", {478, 558}, 1.0f, 1},
        {"Hall_FixItem4.png", {689, 463}, 1.4f, 1},
        {"Hall_FixItem7.png", {154, 300}, 1.4f, 3},
        {"Hall_FixItem5.png", {749, 452}, 1.4f, 1},
        {"Hall_FixItem6.png", {832, 492}, 1.4f, 1},
        {"Hall_FixItem7.png", {290, 300}, 1.4f, 3},
        {"Hall_FixItem8.png", {897, 507}, 1.4f, 1},
        {"Hall_FixItem9.png", {223, 311}, 1.0f, 2},
        {"Hall_FixItem10.png", {381, 350}, 1.0f, 3},
        {"Hall_FixItem11.png", {233, 231}, 0.3f, 2},
        {"Hall_FixItem12.png", {951, 177}, 0.5f, 1},
        {"Hall_FixItem10.png", {100, 350}, 1.0f, 2, 0.0f, true},
        {"Hall_FixItem13.png", {251, 320}, 0.3f, 1},
        {"Hall_FixItem14.png", {801, 256}, 1.0f, 1},
        {"Hall_FixItem15.png", {237, 143}, 0.3f, 1},
        {"Hall_FixItem16.png", {935, 340}, 0.5f, 1, 0.5f},
        {"Hall_FixItem17.png", {520, 372}, 1.0f, 2},
        {"Hall_FixItem18.png", {519, 323}, 1.0f, 1},
    };
    c.whiteDust[0] = {456, 664}; c.whiteDust[1] = {855, 660};
    c.wallDust[0] = {158, 298};  c.wallDust[1] = {297, 665}; c.wallDust[2] = {595, 476};
    c.wallDust[3] = {999, 498};  c.wallDust[4] = {324, 522}; c.wallDust[5] = {968, 495};
    c.wallDust[6] = {372, 517};  c.wallDust[7] = {498, 568};
    c.floorDust[0] = {150, 226}; c.floorDust[1] = {948, 70};
    // Off by default; turns on the two log lines written while the scene is built. It changes what
    // is logged, as do the two settings after it, and not how the room plays.
    c.buildLogs = true;
    c.pageLog = PageLog::EndWhenLast;
    c.touchEndLog = TouchEndLog::DustBinItemPos;
    return c;
}
