// Touch ended (and cancelled): lets go of what is still held, silences the cleaning sound and
// writes the release position to the log.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"

using namespace cleaning;

namespace {

// Each format takes an int and two floats in the same order, so one log call serves them all.
// Count 3 at (120.5, 64) gives "pos[3]=Vec2(120.50,64.00);".
const char* touchEndFormat(TouchEndLog kind) {
    switch (kind) {
        case TouchEndLog::BoxItemPos: return "BoxItemPos[%d]=Vec2(%0.2f,%0.2f);";
        case TouchEndLog::DustBinItemPos: return "DustBinItemPos[%d]=Vec2(%0.2f,%0.2f);";
        case TouchEndLog::Pos: break;
    }
    return "pos[%d]=Vec2(%0.2f,%0.2f);";
}

}  // namespace

void CleaningScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    isDragging = false;
    StopSFX();
    setOpacityOf(pointer, 0);

    // A piece binned during the move has already reset this to -1, so it isn't flown home from
    // inside the bin.
    if (selectedDustbinItem != -1) {
        const int i = selectedDustbinItem;
        restartHints(3.0f);
        for (eng::Sprite* bin : {panelItems.at(kDustbinSlot), dustbinFront}) {
            stop(bin);
            // Stopping the pulse can leave the bin anywhere between 1.0 and 1.1, so its scale is
            // set back by hand.
            setScaleOf(bin, 1.0f);
        }
        if (eng::Sprite* item = dustbinItems.at(i)) {
            // Undoes the order of 10 the piece was given while carried.
            item->setLocalZOrder(2);
            item->runAction(eng::MoveTo::create(0.2f, DustBinItemPos[i]));
        }
        selectedDustbinItem = -1;
    } else if (selectedFixItem != -1 && tagOf(fixItemSpots.at(selectedFixItem)) != 2) {
        const int i = selectedFixItem;
        restartHints(3.0f);
        hide(fixItemSpots.at(i));
        // Covers the whole return: the copy flies for 0.2 s and jumps off screen, and the panel's
        // own sprite reappears at 0.23 s, just after it.
        HoldTouchOFF(0.5f);
        eng::Sprite* copy = fixItemCopies.at(i);
        stop(copy);
        run(fixItems.at(i), eng::Sequence::create({eng::DelayTime::create(0.23f), eng::FadeTo::create(0, 255)}));
        run(copy, eng::Sequence::create(
                      {eng::MoveTo::create(0.2f, BoxItemPos[i]), eng::MoveTo::create(0, {100000, 100000})}));
        selectedFixItem = -1;
    } else if (activeTool != -1) {
        const int t = activeTool;
        // All three kinds of pointer are put out, whichever tool was held.
        for (int k = 1; k <= kWallDustPieces; ++k) setOpacityOf(wallDustPointers[k], 0);
        for (int k = 1; k <= kFloorDustPieces; ++k) setOpacityOf(floorDustPointers[k], 0);
        for (int k = 1; k <= kWhiteDustPieces; ++k) setOpacityOf(whiteDustPointers[k], 0);
        restartHints(3.0f);
        if (soapBubbles) soapBubbles->stopSystem();
        run(panelItems.at(t), eng::MoveTo::create(0.2f, toolHomePos[t]));
        activeTool = -1;
    }

    eng::log(touchEndFormat(room.touchEndLog), logCount, touchPoint.x, touchPoint.y);
    // Counts every touch's end, including those that held nothing, so the logged indexes run on
    // without gaps.
    logCount += 1;
}
