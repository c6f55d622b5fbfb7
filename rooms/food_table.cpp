// The dining table: two ornament pictures are used twice, each copy with a target of its own.
#include "rooms/room_content.h"

// Fills the RoomContent defaults with this room's rows and returns the table by value.
// FoodTable_FixItem11.png and FoodTable_FixItem13.png each appear in two rows, so a picture name
// does not tell one ornament from another; the index does. Rows are positional, which is why the
// second FoodTable_FixItem11.png spells out false for mirrored: without it the 6 would not reach
// panelDepth. That copy sits at panel depth 6, while the other rows leave 0 and take the room's
// default of 8.
RoomContent makeFoodTable() {
    RoomContent c;
    c.background = "FoodTablebg.png";
    c.rubbish = {
        {"Bathroom_DustBinItem1.png", {438, 157}}, {"Bathroom_DustBinItem2.png", {635, 183}},
        {"Bathroom_DustBinItem3.png", {854, 167}}, {"B_DustbinItem1.png", {292, 104}},
        {"B_DustbinItem2.png", {483, 185}},        {"B_DustbinItem3.png", {69, 406}},
        {"B_DustbinItem4.png", {475, 85}},         {"B_DustbinItem5.png", {769, 45}},
        {"B_DustbinItem6.png", {984, 141}},        {"B_DustbinItem7.png", {300, 39}},
        {"GardenDustBinItem1.png", {472, 34}},     {"GardenDustBinItem3.png", {643, 46}},
        {"Kitchen_DustBinItem2.png", {738, 154}},  {"Kitchen_DustBinItem1.png", {932, 38}},
        {"BedRoom_Toy6.png", {953, 215}},
    };
    c.slotX[0] = 350; c.slotX[1] = 530; c.slotX[2] = 710;
    // Nineteen ornament rows give indexes 0 to 18, the two repeated pictures included, so this is
    // the index of the last one.
    c.slotLimit = 18;
    //  picture                      target       page  silhouette  drag copy
    c.ornaments = {
        {"FoodTable_FixItem1.png", {907, 388}, 0.4f, 10, 0.5f},
        {"FoodTable_FixItem2.png", {539, 89}, 0.2f, 1, 0.5f},
        {"FoodTable_FixItem3.png", {690, 407}, 1.0f, 10},
        {"FoodTable_FixItem4.png", {732, 156}, 1.0f, 10},
        {"FoodTable_FixItem5.png", {569, 139}, 1.0f, 10},
        {"FoodTable_FixItem6.png", {390, 155}, 1.0f, 10},
        {"FoodTable_FixItem7.png", {568, 419}, 1.0f, 10},
        {"FoodTable_FixItem8.png", {491, 397}, 1.0f, 10},
        {"FoodTable_FixItem9.png", {393, 391}, 1.0f, 10},
        {"FoodTable_FixItem10.png", {288, 395}, 1.0f, 10},
        {"FoodTable_FixItem11.png", {674, 191}, 0.5f, 1, 0.5f},
        {"FoodTable_FixItem12.png", {392, 161}, 1.0f, 10},
        {"FoodTable_FixItem13.png", {477, 204}, 1.0f, 10},
        {"FoodTable_FixItem14.png", {733, 167}, 1.0f, 10},
        {"FoodTable_FixItem15.png", {580, 153}, 1.0f, 10},
        {"FoodTable_FixItem16.png", {554, 140}, 1.0f, 10},
        {"FoodTable_FixItem17.png", {545, 160}, 1.0f, 10},
        {"FoodTable_FixItem11.png", {361, 191}, 0.5f, 1, 0.5f, false, 6},
        {"FoodTable_FixItem13.png", {644, 204}, 1.0f, 10},
    };
    // Equal to the page scales of the first three rows, so these ornaments have the same size
    // after building as when their page is shown again. Change both together.
    c.startScale[0] = 0.4f; c.startScale[1] = 0.2f; c.startScale[2] = 1.0f;
    c.whiteDust[0] = {153, 635}; c.whiteDust[1] = {855, 660};
    c.wallDust[0] = {176, 285};  c.wallDust[1] = {378, 590}; c.wallDust[2] = {664, 572};
    c.wallDust[3] = {339, 273};  c.wallDust[4] = {263, 540}; c.wallDust[5] = {934, 689};
    // The dust lies where the bathroom's does, except for this last wall piece: its height is 545
    // here and 575 there.
    c.wallDust[6] = {351, 579};  c.wallDust[7] = {561, 545};
    c.floorDust[0] = {422, 49};  c.floorDust[1] = {799, 61};
    c.pageLog = PageLog::EndWhenLast;
    c.touchEndLog = TouchEndLog::BoxItemPos;
    c.firstLogCount = 0;
    return c;
}
