// The dustbin and the three tools, made 1000 left of their homes at the left edge; the stages
// bring each in when its turn comes.
// Writes: toolHomePos, panelItems, dustbinFront, sprayHitArea.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"

using namespace cleaning;

void CleaningScene::CreatePanelItem() {
    for (int k = kTapSlot; k <= kSpraySlot; ++k)
        toolHomePos[k] = {room.toolHome[k - kTapSlot].x - wideOffset, room.toolHome[k - kTapSlot].y};
    for (int i = 0; i < kPanelSlots; ++i) {
        std::string file = eng::format("B_PanelItem%d.png", i + 1);
        panelItems.pushBack(createSprite(this, file, {-930 - wideOffset, 80}, 8, 1, 1));
    }
    panelItems.at(kSpareSlot)->setPosition(kParking);
    for (int k = kTapSlot; k <= kSpraySlot; ++k)
        panelItems.at(k)->setPosition({toolHomePos[k].x - 1000, toolHomePos[k].y});
    panelItems.at(kTapSlot)->setAnchorPoint({0.5f, 0});
    panelItems.at(kSpraySlot)->setAnchorPoint({0.5f, 1});
    dustbinFront = createSprite(this, "B_PanelItem1_1.png", panelItems.at(kDustbinSlot)->getPosition(), 9, 1, 1);
    sprayHitArea = createSprite(this, "B_PanelItem4.png", kParking, -100, 1, 1);
    sprayHitArea->setScale(1.2f, 0.5f);
}
