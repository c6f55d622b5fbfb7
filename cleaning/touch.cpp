// The three touch handlers. Each converts the touch and hands it on, in the order the hit tests
// run; what a touch does to each kind of thing is in rubbish.cpp, tools.cpp, ornaments.cpp and
// hud.cpp. A cancelled touch comes here as an ended one.
// What is held stays with the finger that took it (holder): a resting palm or a tap elsewhere
// neither carries it nor lets it go, and takes nothing while it is held. With one finger, or with
// nothing held, every touch plays by the same rules.
// Writes: logCount, holder, isDragging, and puts out pointer at the end of a touch that may let
// go; the rest through the stage files.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"
#include "cleaning/node_ops.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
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

bool CleaningScene::somethingSelected() const {
    return selectedDustbinItem != -1 || selectedFixItem != -1 || activeTool != -1;
}

// The HUD first, then the page arrows and the item pick (in the room's order), then the tools.
// Every step runs for every finger but the picks, which are the holder's (or anyone's while
// nothing is held); the touch is always claimed.
bool CleaningScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    const int finger = touch->getID();
    // Alone on the screen, this finger holds whatever is still selected: a holder that is not
    // down any more lifted while touch was held off, and its end never came.
    if (!eng::Director::getInstance()->getEventDispatcher()->otherTouchDown(finger))
        holder = somethingSelected() ? finger : -1;
    const bool mayTake = handles(finger);
    bool took = false;
    serveHud();
    if (room.arrowsBeforeItems) servePageArrows();
    if (mayTake && selectedDustbinItem == -1 && selectedFixItem == -1) {
        took = pickRubbish();
        took = pickOrnament() || took;
    }
    if (!room.arrowsBeforeItems) servePageArrows();
    if (mayTake) took = pickTool() || took;
    if (took) holder = finger;
    return true;
}

// Whatever the holder's touch took: one selection at most. Other fingers move nothing.
void CleaningScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    if (!handles(touch->getID())) return;
    if (selectedDustbinItem != -1) {
        carryRubbish(selectedDustbinItem);
    } else if (selectedFixItem != -1) {
        carryOrnament(selectedFixItem);
    } else if (activeTool != -1) {
        moveTool(activeTool);
    }
}

// The holder's end (or any end while nothing is held) lets go of what is still held (a placed
// ornament is not held any more); every end logs the release position with the room's wording.
void CleaningScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    if (handles(touch->getID())) {
        holder = -1;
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
    }

    eng::log(touchEndFormat(room.touchEndLog), logCount, touchPoint.x, touchPoint.y);
    logCount += 1;
}
