// Stages 2 to 4, the tools and the dust they clean: taking a tool shows the pointers of the dust
// still there; the tap tool shrinks white dust away, the soap rubs wall dust off, the spray
// (through its hidden hit area below the finger) wears floor dust off. Each stage's end sends its
// tool away and brings the next one in (the spray's brings the decoration panel down); letting
// go flies the tool home.
// Writes: activeTool, isDragging, whiteDustCount, wallDustCount, floorDustCount; the nodes of
// panelItems' tools, whiteDust, wallDust, floorDust and their pointers, soapBubbles,
// sprayHitArea, decorationPanel (brought down), background (the sound throttle).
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
    int o = dust->getOpacity() - 5;
    dust->setOpacity(static_cast<uint8_t>(o < 0 ? 0 : o));
    return dust->getOpacity() < 30;
}

}  // namespace

// Every tool is tested; only one is on screen at a time in play, and a later hit would win. True
// when a tool was taken.
bool CleaningScene::pickTool() {
    bool took = false;
    for (int i = kTapSlot; i <= kSpraySlot; ++i) {
        eng::Sprite* tool = panelItems.at(i);
        if (!hits(tool, touchPoint) || !idle(tool)) continue;
        activeTool = i;
        took = true;
        TapItem();
        if (i == kTapSlot) {
            for (int k = 1; k <= kWhiteDustPieces; ++k)
                if (whiteDust[k]->getScaleX() > 0) whiteDustPointers[k]->setOpacity(255);
        } else if (i == kSoapSlot) {
            soapBubbles->resetSystem();
            soapBubbles->setPosition(kParking);
            for (int k = 1; k <= kWallDustPieces; ++k)
                if (wallDust[k]->getOpacity() > 0) wallDustPointers[k]->setOpacity(255);
        } else {
            for (int k = 1; k <= kFloorDustPieces; ++k)
                if (floorDust[k]->getOpacity() > 0) floorDustPointers[k]->setOpacity(255);
        }
    }
    return took;
}

// The tool rides 100 above the finger.
void CleaningScene::moveTool(int t) {
    eng::Sprite* tool = panelItems.at(t);
    tool->setPosition(touchPoint.x, touchPoint.y + 100);
    if (t == kTapSlot) tapWhiteDust(tool);
    else if (t == kSoapSlot) rubWallDust(tool);
    else if (t == kSpraySlot) sprayFloorDust(tool);
}

// A white dust the tap tool meets shrinks away over 1 s (dustRemoved counts it); touch is off for
// 2 s meanwhile. One move may hit both.
void CleaningScene::tapWhiteDust(eng::Sprite* tool) {
    for (int k = 1; k <= kWhiteDustPieces; ++k) {
        eng::Sprite* dust = whiteDust[k];
        if (!hasPicture(dust) || !tool->getBoundingBox().intersectsRect(dust->getBoundingBox()) ||
            dust->getScaleX() <= 0)
            continue;
        whiteDustPointers[1]->setOpacity(0);
        whiteDustPointers[2]->setOpacity(0);
        playSFX("tree tap.mp3");
        tool->setPosition(dust->getPositionX(), dust->getPositionY() - 150);
        dust->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(1.0f, 0), eng::CallFunc::create([this, k] { dustRemoved(k); })}));
        HoldTouchOFF(2.0f);
        tool->runAction(eng::Repeat::create(wiggle(), 3));
    }
}

void CleaningScene::dustRemoved(int k) {
    setParticle(this, whiteDust[k]->getPosition(), false);
    whiteDustCount += 1;
    // Only the tap tool removes white dust. The selection may have been cleared by the time the
    // dust has shrunk, so the tool is named here rather than read from activeTool.
    const int tool = kTapSlot;
    panelItems.at(tool)->runAction(eng::MoveTo::create(0.2f, toolHomePos[tool]));
    if (whiteDustCount == kWhiteDustPieces) endTapStage();
}

void CleaningScene::endTapStage() {
    isDragging = false;
    panelItems.at(kTapSlot)->runAction(goHomeAndLeave(toolHomePos[kTapSlot]));
    panelItems.at(kSoapSlot)->runAction(eng::MoveBy::create(1.0f, {1000, 0}));
    activeTool = -1;
    LevelComplete();
}

// The bubbles follow the soap; every wall dust it covers wears down, one rub sound per 1.28 s.
// One move may clean several.
void CleaningScene::rubWallDust(eng::Sprite* tool) {
    soapBubbles->setPosition(touchPoint.x, touchPoint.y + 60);
    for (int k = 1; k <= kWallDustPieces; ++k) {
        eng::Sprite* dust = wallDust[k];
        if (!hasPicture(dust) || !tool->getBoundingBox().intersectsRect(dust->getBoundingBox()) ||
            dust->getOpacity() == 0)
            continue;
        bool gone = wearDown(dust);
        if (throttleFree()) {
            playSFX("soap rub.mp3");
            throttle(1.28f);
        }
        if (!gone) continue;
        clearDust(dust, wallDustPointers[k], wallDustCount);
        if (wallDustCount == kWallDustPieces) endSoapStage(tool);
    }
}

// A worn-down wall or floor dust is gone: its pointer goes out, it sparkles, and it is counted
// (both kinds log as "walldust").
void CleaningScene::clearDust(eng::Sprite* dust, eng::Sprite* dustPointer, int& count) {
    dustPointer->setOpacity(0);
    dust->setOpacity(0);
    setParticle(this, dust->getPosition(), false);
    count += 1;
    eng::log("walldust %d", count);
}

void CleaningScene::endSoapStage(eng::Sprite* soap) {
    isDragging = false;
    soap->runAction(goHomeAndLeave(toolHomePos[kSoapSlot]));
    panelItems.at(kSpraySlot)->runAction(eng::MoveBy::create(1.0f, {1000, 0}));
    activeTool = -1;
    LevelComplete();
}

// The spray reaches through its hidden hit area 200 below the finger; one spray sound per 1.12 s.
void CleaningScene::sprayFloorDust(eng::Sprite* tool) {
    sprayHitArea->setPosition(touchPoint.x, touchPoint.y - 200);
    for (int k = 1; k <= kFloorDustPieces; ++k) {
        eng::Sprite* dust = floorDust[k];
        if (!hasPicture(dust) || !hasPicture(sprayHitArea) || dust->getOpacity() == 0 ||
            !sprayHitArea->getBoundingBox().intersectsRect(dust->getBoundingBox()))
            continue;
        if (throttleFree()) {
            playSFX("perfume.mp3");
            throttle(1.12f);
        }
        bool gone = wearDown(dust);
        if (idle(tool)) tool->runAction(wiggle());
        if (!gone) continue;
        clearDust(dust, floorDustPointers[k], floorDustCount);
        if (floorDustCount == kFloorDustPieces) endSprayStage(tool);
    }
}

// The last stage's tool leaves and the decoration panel comes down (or up) to stand at 0.
void CleaningScene::endSprayStage(eng::Sprite* spray) {
    isDragging = false;
    spray->runAction(goHomeAndLeave(toolHomePos[kSpraySlot]));
    activeTool = -1;
    decorationPanel->runAction(eng::MoveBy::create(1.0f, {0, -room.panelStartHeight}));
}

// Every dust pointer goes out and the bubbles stop; the tool flies home.
void CleaningScene::releaseTool(int t) {
    for (int k = 1; k <= kWallDustPieces; ++k) wallDustPointers[k]->setOpacity(0);
    for (int k = 1; k <= kFloorDustPieces; ++k) floorDustPointers[k]->setOpacity(0);
    for (int k = 1; k <= kWhiteDustPieces; ++k) whiteDustPointers[k]->setOpacity(0);
    restartHints(3.0f);
    soapBubbles->stopSystem();
    panelItems.at(t)->runAction(eng::MoveTo::create(0.2f, toolHomePos[t]));
    activeTool = -1;
}
