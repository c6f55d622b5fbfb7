// Builds a room's content from its table: rubbish, hint pointers, the decoration panel with its
// ornaments, silhouettes and drag copies, the dust, and the soap bubbles.
// Writes: DustBinItemPos, dustbinItems, dustbinItemPointers, pointer, decorationPanel, panelBar,
// nextArrow, prevArrow, BoxItemPos, fixItems, fixItemCopies, fixItemSpots (tag waiting),
// fixItemPointers, wallDust, wallDustPointers, whiteDust, whiteDustPointers, floorDust,
// floorDustPointers, soapBubbles.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"
#include "engine/random.h"

using namespace cleaning;

namespace {


// A value in [60, 360): single-precision arithmetic, in this order.
float randomTilt() {
    // The draw is scaled by 2^32 to a span of 300 and lifted by 60: a draw of 2147483648 gives 150
    // + 60 = 210 degrees.
    float r = static_cast<float>(eng::random32());
    return r * 300.0f / 4294967296.0f + 60.0f;
}

// A transparent pointer at the centre of `parent`.
eng::Sprite* makePointer(eng::Node* parent, int z) {
    eng::Sprite* p = createSprite(parent, "Indication1.png", centreOf(parent), z, 1, 1);
    p->setOpacity(0);
    return p;
}

}  // namespace

// Builds far more than the rubbish. It must run before anything that reads these lists, since
// LevelComplete and ShowIndication use the pointers without a null check. The rubbish lists share
// one index, as do the ornament lists, so their pushes must stay in step.
void CleaningScene::CreateDustbinItem() {
    const int n = static_cast<int>(room.rubbish.size());
    const int m = static_cast<int>(room.ornaments.size());
    const bool landscape = isLandscape();

    for (int i = 0; i < n && i < 50; ++i) DustBinItemPos[i] = room.rubbish[i].home;
    for (int i = 0; i < n && i < 50; ++i) {
        eng::Sprite* item = createSprite(this, room.rubbish[i].picture, DustBinItemPos[i], room.rubbishDepth, 1, 1);
        dustbinItems.pushBack(item);
        float tilt = randomTilt();
        item->setRotation(tilt);
        // The pointer is the piece's child, so it moves, turns and shrinks with it.
        dustbinItemPointers.pushBack(makePointer(item, room.rubbishPointerDepth));
    }

    pointer = createSprite(this, "Indication1.png", kParking, 10, 1, 1);
    pointer->setOpacity(0);
    // Started once here: pickOrnament only moves this pointer and raises its opacity, relying on
    // the spin still running.
    spin(pointer);
    if (room.buildLogs) eng::log("zorbel1");

    decorationPanel = eng::Layer::create();
    addChild(decorationPanel, 2);
    // pickOrnament refuses every pick until the panel's y is exactly 0.
    decorationPanel->setPosition(0, room.panelStartHeight);
    eng::Vec2 barAt(landscape ? 512.0f : 384.0f, (landscape ? 688.0f : 944.0f) - room.panelDrop);
    panelBar = createSprite(decorationPanel, "Decorationpenal.png", barAt, 0, 1, 1);
    panelBar->setScaleX(0.6f);
    nextArrow = createSprite(decorationPanel, "setting_next.png", {811, room.arrowHeight}, 10, 1, 1);
    prevArrow = createSprite(decorationPanel, "setting_next.png", {207, room.arrowHeight}, 10, 1, 1);
    prevArrow->setFlippedX(true);
    // Page 0 is showing, so there is no page to go back to.
    showLeads(prevArrow, false);
    nextArrow->setScale(0.5f);
    prevArrow->setScale(0.5f);

    for (int s = 0; s < 3; ++s) BoxItemPos[s] = {room.slotX[s], room.slotY};
    // Each page reuses the first three slots: ornament 7 gets slot 7 % 3 = 1. The limit itself is
    // included.
    for (int c = 3; c <= room.slotLimit && c < 50; ++c) BoxItemPos[c] = BoxItemPos[c % 3];
    // Set after the copying, so the override moves one ornament and not its namesakes on later
    // pages. A negative index means no override.
    if (room.slotOverrideIndex >= 0) BoxItemPos[room.slotOverrideIndex] = room.slotOverride;

    for (int i = 0; i < m && i < 50; ++i) {
        const OrnamentEntry& o = room.ornaments[i];
        // A depth of 0 in the table means the room's own default.
        const int panelDepth = o.panelDepth ? o.panelDepth : room.panelDepth;
        eng::Sprite* inPanel = createSprite(decorationPanel, o.picture, BoxItemPos[i], panelDepth, 1, 1);
        fixItems.pushBack(inPanel);
        // The copy belongs to the scene, not the panel, so it can be carried across the room;
        // pickOrnament raises it to depth 10.
        fixItemCopies.pushBack(createSprite(this, o.picture, kParking, -8, 1, 1));
        fixItemSpots.pushBack(createSprite(this, o.picture, kParking, room.silhouetteDepth, 1, 1));
        // Scale 0 is how the paging hides an ornament; only the first page starts visible.
        if (i >= 3) inPanel->setScale(0);
        fixItemPointers.pushBack(makePointer(inPanel, room.panelPointerDepth));
        fixItemSpots.at(i)->setTag(kWaitingTag);
        fixItemSpots.at(i)->setColor(eng::Color3B::black());
    }
    if (room.buildLogs) eng::log("zorbel2");

    // These scales hold only until the first page turn, after which BottomPanelTouchManage applies
    // each ornament's pageScale.
    for (int i = 0; i < 3 && i < m; ++i) fixItems.at(i)->setScale(room.startScale[i]);
    for (int i = 0; i < m; ++i) {
        const OrnamentEntry& o = room.ornaments[i];
        if (o.dragCopyScale > 0) fixItemCopies.at(i)->setScale(o.dragCopyScale);
        if (o.mirrored) {
            for (eng::Sprite* s : {fixItemSpots.at(i), fixItems.at(i), fixItemCopies.at(i)})
                s->setFlippedX(true);
        }
    }
    // A room's own silhouette depths. Whether they are set before or after the silhouettes move, and
    // in which order each ornament's pictures are made, changes neither the lists nor the drawing order.
    for (int i = 0; i < m; ++i) {
        if (room.ornaments[i].silhouetteDepth != room.silhouetteDepth)
            fixItemSpots.at(i)->setLocalZOrder(room.ornaments[i].silhouetteDepth);
        fixItemSpots.at(i)->setPosition(room.ornaments[i].target);
        // Unseen, but already in place: carryOrnament tests the carried copy against this
        // position.
        fixItemSpots.at(i)->setOpacity(0);
    }

    for (int e = 1; e <= kWallDustPieces; ++e) {
        // Dust counts from 1 and the picture table from 0, hence e - 1.
        wallDust[e] = createSprite(this, kWallDustPictures[e - 1], kParking, kDustDepth, 1, 1);
        wallDustPointers[e] = makePointer(wallDust[e], room.wallDustPointerDepth);
        spin(wallDustPointers[e]);
    }
    // White and floor dust are built in one loop, so their piece counts must be equal;
    // LevelComplete relies on the same.
    for (int e = 1; e <= kWhiteDustPieces; ++e) {
        whiteDust[e] = createSprite(this, kWhiteDustPictures[e - 1], kParking, kDustDepth, 1, 1);
        float tilt = randomTilt();
        if (whiteDust[e]) whiteDust[e]->setRotation(tilt);
        floorDust[e] = createSprite(this, kFloorDustPictures[e - 1], kParking, kDustDepth, 1, 1);
        whiteDustPointers[e] = makePointer(whiteDust[e], 10);
        spin(whiteDustPointers[e]);
        floorDustPointers[e] = makePointer(floorDust[e], 10);
        spin(floorDustPointers[e]);
    }
    whiteDust[1]->setPosition(room.whiteDust[0]);
    whiteDust[2]->setPosition(room.whiteDust[1]);
    for (int e = 1; e <= kWallDustPieces; ++e) wallDust[e]->setPosition(room.wallDust[e - 1]);
    floorDust[1]->setPosition(room.floorDust[0]);
    floorDust[2]->setPosition(room.floorDust[1]);

    soapBubbles = eng::ParticleSystem::create("SoapBubble.plist");
    addChild(soapBubbles, 7);
    // Stopped at once, so the room doesn't open with bubbles.
    soapBubbles->stopSystem();
}
