// Touch moved: drags the selection and applies the room's rules at every move event; this and
// the completion code are the room's stage machine.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"

using namespace cleaning;

namespace {

eng::FiniteTimeAction* wiggle() {
    return eng::Sequence::create({eng::RotateTo::create(0.1f, -10), eng::RotateTo::create(0.1f, 10),
                                  eng::RotateTo::create(0.1f, 0)});
}

// Home over 0.2 s, then 1000 to the left over 0.2 s.
eng::FiniteTimeAction* goHomeAndLeave(eng::Vec2 home) {
    return eng::Sequence::create({eng::MoveTo::create(0.2f, home), eng::MoveBy::create(0.2f, {-1000, 0})});
}

// Rubbing or spraying takes 5 off the dust's opacity; below 30 it is gone.
bool wearDown(eng::Sprite* dust) {
    // The sum is done in an int and clamped before it goes back to a uint8_t: 3 - 5 is -2, which
    // would wrap to 254 and make the dust almost solid again. From 255, the 45th call leaves 30,
    // which still counts as there; the 46th leaves 25 and returns true.
    int o = dust->getOpacity() - 5;
    dust->setOpacity(static_cast<uint8_t>(o < 0 ? 0 : o));
    return dust->getOpacity() < 30;
}

}  // namespace

void CleaningScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    // Runs before any of the movers, since they all read touchPoint. One thing is moved per event:
    // a selected piece of rubbish comes before a selected ornament, and that before a tool, with
    // -1 meaning nothing is selected.
    convertTouch(touch);
    if (selectedDustbinItem != -1) {
        moveRubbish(selectedDustbinItem);
    } else if (selectedFixItem != -1) {
        moveOrnament(selectedFixItem);
    } else if (activeTool != -1) {
        moveTool(activeTool);
    }
}

void CleaningScene::moveRubbish(int i) {
    eng::Sprite* item = dustbinItems.at(i);
    if (!item) return;
    item->setPosition(touchPoint.x, touchPoint.y + 100);
    item->setLocalZOrder(10);
    const eng::Rect zone = binZone();
    // The raised picture's box is what has to meet the bin, not the finger 100 below it. A piece
    // already shrunk to scale 0 is not binned again.
    if (!item->getBoundingBox().intersectsRect(zone) || item->getScaleX() <= 0) return;

    isDragging = false;
    if (eng::Sprite* p = dustbinItemPointers.at(i)) {
        p->stopAllActions();
        p->setVisible(false);
    }
    playSFX("put in dust bin.mp3");
    itemCount += 1;
    eng::log("ItemCount %d", itemCount);
    for (eng::Sprite* bin : {panelItems.at(kDustbinSlot), dustbinFront}) {
        stop(bin);
        setScaleOf(bin, 1.0f);
    }
    // In at the zone's corner, then down 100 into the bin while it shrinks.
    const eng::Vec2 mouth = zone.origin;
    // From the drag's 10 down to 8, so the falling piece is drawn lower than one being carried.
    item->setLocalZOrder(8);
    item->setPosition(mouth);
    // Four turns of 0.6 s last 2.4 s, so the piece keeps a running action well after the 0.5 s
    // shrink has taken its scale to 0.
    item->runAction(eng::Repeat::create(eng::RotateBy::create(0.6f, 360), 4));
    item->runAction(eng::Spawn::create({eng::ScaleTo::create(0.5f, 0), eng::MoveTo::create(0.5f, {mouth.x, 49})}));
    // Ends the drag although the finger may still be down. The piece has only begun to shrink, so
    // the scale test above would let the next move event bin and count it a second time.
    selectedDustbinItem = -1;
    setParticle(this, positionOf(panelItems.at(kDustbinSlot)), false);
    if (room.levelCompleteAfterBin) {
        LevelComplete();
    } else {
        stopHints();
        restartHints(3.0f);
    }
    // After the last piece the bin's two pictures leave to the left while the tap tool moves in by
    // 1000 from the left, both done 1.5 s from now. The moves are relative, so where they end
    // depends on where each sprite stands when its move begins.
    if (itemCount == static_cast<int>(room.rubbish.size())) {
        for (eng::Sprite* bin : {panelItems.at(kDustbinSlot), dustbinFront}) {
            stop(bin);
            run(bin, eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(1.0f, {-1000, 0})}));
        }
        run(panelItems.at(kTapSlot),
            eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(1.0f, {1000, 0})}));
    }
}

void CleaningScene::moveOrnament(int i) {
    eng::Sprite* copy = fixItemCopies.at(i);
    eng::Sprite* spot = fixItemSpots.at(i);
    if (!copy) return;
    const bool atFinger = room.firstOrnamentAtFinger && i == 0;
    copy->setPosition(touchPoint.x, touchPoint.y + (atFinger ? 0 : 100));
    // The spot's position has to lie inside the carried copy's box; mere overlap of the two
    // pictures is not enough. Tag 2 marks a filled spot, so an ornament is placed and counted
    // once.
    if (!spot || !copy->getBoundingBox().containsPoint(spot->getPosition()) || spot->getTag() == 2) return;

    isDragging = false;
    playSFX("rock pieces put.mp3");
    if (eng::Sprite* p = fixItemPointers.at(i)) {
        p->stopAllActions();
        p->setVisible(false);
    }
    if (eng::Sprite* inPanel = fixItems.at(i)) {
        // The panel keeps its picture as a mark of what is used: half faded, black at first, then
        // tinted to grey within 0.2 s.
        inPanel->setOpacity(150);
        inPanel->setColor(eng::Color3B::black());
        inPanel->runAction(eng::TintTo::create(0.2f, 150, 150, 150));
    }
    // Stopped before the opacity and colour are set, because an action still running on the spot
    // could overwrite them on the next frame.
    spot->stopAllActions();
    spot->setOpacity(255);
    spot->setTag(2);
    spot->setColor(eng::Color3B::white());
    // The copy is parked far outside the room, not removed, so the entry in fixItemCopies stays
    // usable.
    copy->setPosition(100000, 100000);
    setParticle(this, spot->getPosition(), false);
    boxItemCount += 1;
    eng::log("itemcount%d", boxItemCount);
    LevelComplete();
    // Cleared only after LevelComplete(), so the index of the placed ornament is still set while
    // that runs; moveRubbish() clears its selection before the call.
    selectedFixItem = -1;
}

void CleaningScene::moveTool(int t) {
    eng::Sprite* tool = panelItems.at(t);
    if (!tool) return;
    tool->setPosition(touchPoint.x, touchPoint.y + 100);
    if (t == kTapSlot) {
        for (int k = 1; k <= kWhiteDustPieces; ++k) {
            eng::Sprite* dust = whiteDust[k];
            if (!dust || !tool->getBoundingBox().intersectsRect(dust->getBoundingBox()) || dust->getScaleX() <= 0)
                continue;
            // Both hints go at the first hit, whichever of the two dusts was touched.
            setOpacityOf(whiteDustPointers[1], 0);
            setOpacityOf(whiteDustPointers[2], 0);
            playSFX("tree tap.mp3");
            // The tool snaps to 150 below the dust it hit. Its box moves with it, so the overlap
            // test for the next k uses this new place and not the finger's.
            tool->setPosition(dust->getPositionX(), dust->getPositionY() - 150);
            // dustRemoved(k) runs only once the 1 s shrink is over. k is captured by value, as the
            // loop has moved on by then.
            dust->runAction(eng::Sequence::create(
                {eng::ScaleTo::create(1.0f, 0), eng::CallFunc::create([this, k] { dustRemoved(k); })}));
            // Touch is held off for longer than the shrink takes: until the dust's scale reaches
            // 0, a further move event would pass the tests above and start the sequence again.
            HoldTouchOFF(2.0f);
            tool->runAction(eng::Repeat::create(wiggle(), 3));
        }
    } else if (t == kSoapSlot) {
        if (soapBubbles) soapBubbles->setPosition(touchPoint.x, touchPoint.y + 60);
        for (int k = 1; k <= kWallDustPieces; ++k) {
            eng::Sprite* dust = wallDust[k];
            if (!dust || !tool->getBoundingBox().intersectsRect(dust->getBoundingBox()) || dust->getOpacity() == 0)
                continue;
            bool gone = wearDown(dust);
            // The throttle limits only the sound. The dust wears down at every move event that
            // touches it, however fast they come.
            if (throttleFree()) {
                playSFX("soap rub.mp3");
                throttle(1.28f);
            }
            if (!gone) continue;
            setOpacityOf(wallDustPointers[k], 0);
            // wearDown() reports the dust gone at 25, not at 0. Setting 0 here makes the test at
            // the top of the loop skip it from now on; otherwise the next move would count it
            // again.
            dust->setOpacity(0);
            setParticle(this, dust->getPosition(), false);
            wallDustCount += 1;
            eng::log("walldust %d", wallDustCount);
            if (wallDustCount == kWallDustPieces) {
                isDragging = false;
                tool->runAction(goHomeAndLeave(toolHomePos[t]));
                run(panelItems.at(kSpraySlot), eng::MoveBy::create(1.0f, {1000, 0}));
                // Releases the soap, so later moves of the same finger do not pull it away from
                // the path home that was just started.
                activeTool = -1;
                LevelComplete();
            }
        }
    } else if (t == kSpraySlot) {
        // Floor dust is tested against this area, 200 below the finger and so 300 below the
        // spray's picture.
        if (sprayHitArea) sprayHitArea->setPosition(touchPoint.x, touchPoint.y - 200);
        for (int k = 1; k <= kFloorDustPieces; ++k) {
            eng::Sprite* dust = floorDust[k];
            if (!dust || !sprayHitArea || dust->getOpacity() == 0 ||
                !sprayHitArea->getBoundingBox().intersectsRect(dust->getBoundingBox()))
                continue;
            if (throttleFree()) {
                playSFX("perfume.mp3");
                throttle(1.12f);
            }
            bool gone = wearDown(dust);
            // Move events come faster than the 0.3 s wiggle ends, so a new one starts only when
            // the tool has no action running.
            if (idle(tool)) tool->runAction(wiggle());
            if (!gone) continue;
            setOpacityOf(floorDustPointers[k], 0);
            dust->setOpacity(0);
            setParticle(this, dust->getPosition(), false);
            floorDustCount += 1;
            eng::log("walldust %d", floorDustCount);
            if (floorDustCount == kFloorDustPieces) {
                isDragging = false;
                tool->runAction(goHomeAndLeave(toolHomePos[t]));
                activeTool = -1;
                // Brings the ornaments' panel down by its starting height.
                // RoomPlanner::floorDust() waits for the panel to rest at y = 0 before it goes on.
                run(decorationPanel, eng::MoveBy::create(1.0f, {0, -room.panelStartHeight}));
            }
        }
    }
}
