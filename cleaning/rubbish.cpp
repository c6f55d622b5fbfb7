// Stage 1, the loose rubbish: picked up, carried 100 above the finger, binned when it meets the
// bin zone, flown home when let go elsewhere. The last piece binned sends the dustbin away and
// brings the tap tool in.
// Writes: isDragging, selectedDustbinItem, itemCount; the nodes of dustbinItems, pointer,
// panelItems' dustbin and tap tool, dustbinFront, and hides dustbinItemPointers and
// fixItemPointers at a pick.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"

using namespace cleaning;

namespace {

// Forever: scale-to 1.1 over 0.2 s, then back to 1.0 over 0.2 s.
eng::Action* pulse() {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1.0f)}));
}

}  // namespace

// Of overlapping pieces the lowest index wins: the first take sets isDragging. True when a piece
// was taken.
bool CleaningScene::pickRubbish() {
    bool took = false;
    for (size_t i = 0; i < dustbinItems.size(); ++i) {
        eng::Sprite* item = dustbinItems.at(i);
        if (!hits(item, touchPoint) || !idle(item) || item->getScaleX() <= 0 || isDragging) continue;
        isDragging = true;
        stopHints();
        for (eng::Sprite* p : dustbinItemPointers) hide(p);
        for (eng::Sprite* p : fixItemPointers) hide(p);
        pointer->setPosition(panelItems.at(kDustbinSlot)->getPosition());
        pointer->setOpacity(255);
        TapItem();
        selectedDustbinItem = static_cast<int>(i);
        panelItems.at(kDustbinSlot)->stopAllActions();
        panelItems.at(kDustbinSlot)->runAction(pulse());
        dustbinFront->stopAllActions();
        dustbinFront->runAction(pulse());
        took = true;
    }
    return took;
}

void CleaningScene::carryRubbish(int i) {
    eng::Sprite* item = dustbinItems.at(i);
    item->setPosition(touchPoint.x, touchPoint.y + 100);
    item->setLocalZOrder(10);
    const eng::Rect zone = binZone();
    if (!item->getBoundingBox().intersectsRect(zone) || item->getScaleX() <= 0) return;

    isDragging = false;
    dustbinItemPointers.at(i)->stopAllActions();
    dustbinItemPointers.at(i)->setVisible(false);
    playSFX("put in dust bin.mp3");
    itemCount += 1;
    eng::log("ItemCount %d", itemCount);
    for (eng::Sprite* bin : {panelItems.at(kDustbinSlot), dustbinFront}) {
        bin->stopAllActions();
        bin->setScale(1.0f);
    }
    // In at the zone's corner, then down 100 into the bin while it shrinks.
    const eng::Vec2 mouth = zone.origin;
    item->setLocalZOrder(8);
    item->setPosition(mouth);
    item->runAction(eng::Repeat::create(eng::RotateBy::create(0.6f, 360), 4));
    item->runAction(eng::Spawn::create({eng::ScaleTo::create(0.5f, 0), eng::MoveTo::create(0.5f, {mouth.x, 49})}));
    selectedDustbinItem = -1;
    setParticle(this, panelItems.at(kDustbinSlot)->getPosition(), false);
    if (room.levelCompleteAfterBin) {
        LevelComplete();
    } else {
        stopHints();
        restartHints(3.0f);
    }
    if (itemCount == static_cast<int>(room.rubbish.size())) endRubbishStage();
}

// Half a second after the last piece the dustbin leaves to the left and the tap tool comes in.
void CleaningScene::endRubbishStage() {
    for (eng::Sprite* bin : {panelItems.at(kDustbinSlot), dustbinFront}) {
        bin->stopAllActions();
        bin->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(1.0f, {-1000, 0})}));
    }
    panelItems.at(kTapSlot)->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveBy::create(1.0f, {1000, 0})}));
}

void CleaningScene::releaseRubbish(int i) {
    restartHints(3.0f);
    for (eng::Sprite* bin : {panelItems.at(kDustbinSlot), dustbinFront}) {
        bin->stopAllActions();
        bin->setScale(1.0f);
    }
    dustbinItems.at(i)->setLocalZOrder(2);
    dustbinItems.at(i)->runAction(eng::MoveTo::create(0.2f, DustBinItemPos[i]));
    selectedDustbinItem = -1;
}
