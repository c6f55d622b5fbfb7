// The kitchen: the only room whose decoration panel lies along the bottom edge.
#include "rooms/room_content.h"

// Takes the RoomContent defaults, whose panel layout is for the top of the screen, and moves that
// layout to the bottom edge through four values that belong together: start height, drop, arrow
// height and slot height. Heights grow upwards, so the low numbers are the ones near the bottom.
// The slot columns keep their default x of 350, 510 and 680. The rest is rows of rubbish,
// ornaments and dust, returned by value.
RoomContent makeKitchen() {
    RoomContent c;
    c.background = "K_bg.png";
    c.rubbish = {
        {"B_DustbinItem1.png", {194, 368}},        {"B_DustbinItem2.png", {321, 387}},
        {"B_DustbinItem4.png", {424, 528}},        {"B_DustbinItem5.png", {357, 641}},
        {"B_DustbinItem6.png", {289, 583}},        {"Bathroom_DustBinItem1.png", {465, 584}},
        {"Bathroom_DustBinItem2.png", {313, 530}}, {"BedRoom_Toy5.png", {560, 383}},
        {"BedRoom_Toy6.png", {886, 583}},          {"FoodTable_FixItem12.png", {532, 85}},
        {"FoodTable_FixItem17.png", {279, 151}},   {"FoodTable_FixItem16.png", {406, 51}},
        {"GardenDustBinItem1.png", {863, 104}},    {"GardenDustBinItem3.png", {766, 232}},
        {"Hall_FixItem7.png", {979, 216}},
    };
    // The panel moves by minus this value, so the negative sign makes it rise by 1000 into place,
    // where the default of 1000 makes it come down.
    c.panelStartHeight = -1000;
    // The next two heights are the defaults less this drop: 686 - 620 = 66 for the arrows and 694
    // - 620 = 74 for the slots. Nothing here derives them, so a new drop needs both worked out
    // again.
    c.panelDrop = 620;
    c.arrowHeight = 66;
    c.slotY = 74;
    c.slotLimit = 21;
    c.ornaments = {
        {"K_FixItem1.png", {886, 397}, 0.3f, 10},  {"K_FixItem2.png", {441, 535}, 1.4f, 10},
        {"K_FixItem3.png", {374, 533}, 1.4f, 10},  {"K_FixItem4.png", {302, 536}, 1.4f, 10},
        {"K_FixItem5.png", {435, 583}, 1.4f, 10},  {"K_FixItem6.png", {358, 585}, 1.4f, 10},
        {"K_FixItem7.png", {295, 583}, 1.4f, 10},  {"K_FixItem8.png", {431, 632}, 1.4f, 10},
        {"K_FixItem9.png", {343, 634}, 1.4f, 10},  {"K_FixItem10.png", {287, 634}, 1.4f, 10},
        {"K_FixItem11.png", {636, 405}, 1.0f, 10}, {"K_FixItem12.png", {529, 411}, 1.0f, 10},
        {"K_FixItem13.png", {369, 388}, 1.0f, 10}, {"K_FixItem14.png", {267, 392}, 1.0f, 10},
        {"K_FixItem15.png", {456, 395}, 1.0f, 10},
    };
    // The second and third ornaments measure 1.3 after building and 1.4, their pageScale, whenever
    // their page is shown.
    c.startScale[0] = 0.3f; c.startScale[1] = 1.3f; c.startScale[2] = 1.3f;
    c.whiteDust[0] = {153, 635}; c.whiteDust[1] = {855, 660};
    c.wallDust[0] = {443, 340};  c.wallDust[1] = {235, 267}; c.wallDust[2] = {736, 650};
    c.wallDust[3] = {872, 170};  c.wallDust[4] = {154, 408}; c.wallDust[5] = {303, 551};
    c.wallDust[6] = {382, 212};  c.wallDust[7] = {656, 290};
    c.floorDust[0] = {362, 158}; c.floorDust[1] = {722, 133};
    c.pageLog = PageLog::StartEnd;
    c.touchEndLog = TouchEndLog::DustBinItemPos;
    return c;
}
