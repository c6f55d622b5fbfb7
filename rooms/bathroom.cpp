// The bathroom: nine pieces of rubbish, twelve ornaments on four pages, and its own depths and rules.
#include "rooms/room_content.h"

// Starts from the defaults of RoomContent and overwrites some of them, so a field left out here
// still has a value: rubbish lies at depth 8 and slots at height 694. It keeps no state and
// returns the table by value. Straight from here the class name is null and the level 0, since the
// list of rooms supplies both.
RoomContent makeBathroom() {
    RoomContent c;
    c.background = "Bathroombg.png";
    c.rubbish = {
        {"Bathroom_DustBinItem1.png", {438, 157}}, {"Bathroom_DustBinItem2.png", {635, 183}},
        {"Bathroom_DustBinItem3.png", {854, 167}}, {"B_DustbinItem2.png", {292, 104}},
        {"B_DustbinItem5.png", {483, 185}},        {"B_DustbinItem7.png", {69, 406}},
        {"B_DustbinItem6.png", {475, 85}},         {"GardenDustBinItem1.png", {769, 45}},
        {"GardenDustBinItem3.png", {984, 141}},
    };
    c.rubbishPointerDepth = 18;
    c.slotX[0] = 350; c.slotX[1] = 530; c.slotX[2] = 710;
    // Goes with the ornament count: twelve rows have indexes 0 to 11, so the slot copies end at
    // the last ornament.
    c.slotLimit = 11;
    c.ornaments = {
        {"Bath_FixItems1.png", {771, 188}, 0.5f, 3},  {"Bath_FixItems2.png", {499, 273}, 0.5f, 3},
        {"Bath_FixItems3.png", {235, 206}, 0.5f, 3},  {"Bath_FixItems4.png", {246, 463}, 0.7f, 3},
        {"Bath_FixItems5.png", {48, 428}, 1.3f, 3},   {"Bath_FixItems6.png", {95, 356}, 1.3f, 4},
        {"Bath_FixItems7.png", {54, 344}, 1.3f, 3},   {"Bath_FixItems8.png", {88, 419}, 1.3f, 3},
        {"Bath_FixItems9.png", {89, 496}, 1.3f, 3},   {"Bath_FixItems10.png", {49, 505}, 1.3f, 3},
        {"Bath_FixItems11.png", {832, 472}, 1.3f, 3}, {"Bath_FixItems12.png", {279, 305}, 1.3f, 3},
    };
    c.panelDepth = 6;
    // Only the depth the silhouettes begin at; each row's fourth value is the final one, 3 except
    // for Bath_FixItems6.png, which ends at 4.
    c.silhouetteDepth = 3;
    c.panelPointerDepth = -8;
    c.startScale[0] = 0.5f; c.startScale[1] = 0.5f; c.startScale[2] = 0.5f;
    c.whiteDust[0] = {153, 635}; c.whiteDust[1] = {855, 660};
    c.wallDust[0] = {176, 285};  c.wallDust[1] = {378, 590}; c.wallDust[2] = {664, 572};
    c.wallDust[3] = {339, 273};  c.wallDust[4] = {263, 540}; c.wallDust[5] = {934, 689};
    c.wallDust[6] = {351, 579};  c.wallDust[7] = {561, 575};
    c.floorDust[0] = {422, 49};  c.floorDust[1] = {799, 61};
    c.wallDustPointerDepth = 18;
    c.toolHome[1] = {66, 65};
    c.toolHome[2] = {46, 325};
    // The smallest page scale in the rows above is 0.5, so an ornament at its page size is over
    // this limit.
    c.fixItemThreshold = 0.3f;
    c.arrowsBeforeItems = true;
    c.levelCompleteAfterBin = true;
    c.completionNeedsFloorDust = true;
    c.touchEndLog = TouchEndLog::BoxItemPos;
    return c;
}
