// The three touch handlers. Each converts the touch and hands it on, in the order the hit tests
// run; what a touch does to each kind of thing is in rubbish.cpp, tools.cpp, ornaments.cpp and
// hud.cpp. A cancelled touch comes here as an ended one.
// Writes: logCount, isDragging, and puts out pointer at every touch's end; the rest through the
// stage files.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"

using namespace cleaning;

namespace {

const char* touchEndFormat(TouchEndLog kind) {
    switch (kind) {
        case TouchEndLog::BoxItemPos: return "BoxItemPos[%d]=Vec2(%0.2f,%0.2f);";
        case TouchEndLog::DustBinItemPos: return "DustBinItemPos[%d]=Vec2(%0.2f,%0.2f);";
        case TouchEndLog::Pos: break;
    }
    return "pos[%d]=Vec2(%0.2f,%0.2f);";
}

}  // namespace

// The HUD first, then the page arrows and the item pick (in the room's order), then the tools.
// Every step runs; the touch is always claimed.
bool CleaningScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    serveHud();
    if (room.arrowsBeforeItems) servePageArrows();
    if (selectedDustbinItem == -1 && selectedFixItem == -1) {
        pickRubbish();
        pickOrnament();
    }
    if (!room.arrowsBeforeItems) servePageArrows();
    pickTool();
    return true;
}

// Whatever touch began took: one selection at most.
void CleaningScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    if (selectedDustbinItem != -1) {
        carryRubbish(selectedDustbinItem);
    } else if (selectedFixItem != -1) {
        carryOrnament(selectedFixItem);
    } else if (activeTool != -1) {
        moveTool(activeTool);
    }
}

// Lets go of what is still held (a placed ornament is not held any more), then logs the release
// position with the room's wording.
void CleaningScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    isDragging = false;
    StopSFX();
    pointer->setOpacity(0);

    if (selectedDustbinItem != -1) {
        releaseRubbish(selectedDustbinItem);
    } else if (selectedFixItem != -1 && !isPlaced(fixItemSpots.at(selectedFixItem))) {
        releaseOrnament(selectedFixItem);
    } else if (activeTool != -1) {
        releaseTool(activeTool);
    }

    eng::log(touchEndFormat(room.touchEndLog), logCount, touchPoint.x, touchPoint.y);
    logCount += 1;
}
