// Stage 5, the ornaments and the decoration panel: the page arrows and the paging, taking an
// ornament from the panel (only once the panel stands at 0), carrying its copy, placing it when
// the copy covers its silhouette, and flying the copy back to its slot when let go elsewhere.
// Writes: isDragging, selectedFixItem, boxItemCount, panelPage, pageFirst, pageLast; the nodes of
// nextArrow and prevArrow (whether they lead on), fixItems, fixItemCopies, fixItemSpots (tag
// placed), fixItemPointers, pointer, and hides dustbinItemPointers at a pick.
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"

using namespace cleaning;

// The arrows answer at their panel coordinates wherever the panel stands; a dimmed arrow leads
// nowhere.
void CleaningScene::servePageArrows() {
    if (hits(nextArrow, touchPoint) && leadsOn(nextArrow) && idle(nextArrow)) {
        TapButton();
        TapEffect(nextArrow);
        panelPage += 1;
        BottomPanelTouchManage();
    } else if (hits(prevArrow, touchPoint) && leadsOn(prevArrow) && idle(prevArrow)) {
        TapItem();
        TapEffect(prevArrow);
        panelPage -= 1;
        BottomPanelTouchManage();
    }
}

// Shows the three ornaments of panelPage at their page scales, every other one at 0, and dims
// the arrow that leads nowhere.
void CleaningScene::BottomPanelTouchManage() {
    const int m = static_cast<int>(fixItems.size());
    for (eng::Sprite* item : fixItems) {
        item->stopAllActions();
        item->setScale(0);
    }
    pageFirst = 3 * panelPage;
    pageLast = 3 * panelPage + 2;
    if (pageLast > m - 1) pageLast = m - 1;
    const bool onLastPage = 3 * panelPage + 2 >= m - 1;
    showLeads(nextArrow, !onLastPage);
    showLeads(prevArrow, panelPage != 0);
    switch (room.pageLog) {
        case PageLog::StartEnd: eng::log("Start%d end%d", pageFirst, pageLast); break;
        case PageLog::EndWhenLast:
            if (onLastPage) eng::log("end %d", pageLast);
            break;
        case PageLog::None: break;
    }
    for (int i = pageFirst; i <= pageLast; ++i) {
        float scale = i < static_cast<int>(room.ornaments.size()) ? room.ornaments[i].pageScale : 1.0f;
        fixItems.at(i)->runAction(eng::EaseElasticIn::create(eng::ScaleTo::create(0.2f, scale), 0.2f));
    }
}

// Of the page on show (the others are at scale 0), a rubbish pick of the same touch having set
// isDragging blocks this one. True when an ornament was taken.
bool CleaningScene::pickOrnament() {
    if (decorationPanel->getPositionY() != 0) return false;
    bool took = false;
    for (size_t i = 0; i < fixItems.size(); ++i) {
        eng::Sprite* item = fixItems.at(i);
        if (!hits(item, touchPoint) || item->getScaleX() <= room.fixItemThreshold ||
            isPlaced(fixItemSpots.at(i)) || isDragging)
            continue;
        isDragging = true;
        TapItem();
        selectedFixItem = static_cast<int>(i);
        stopHints();
        for (eng::Sprite* p : dustbinItemPointers) hide(p);
        for (eng::Sprite* p : fixItemPointers) hide(p);
        pointer->setPosition(fixItemSpots.at(i)->getPosition());
        pointer->setOpacity(255);
        for (eng::Sprite* spot : fixItemSpots)
            if (!isPlaced(spot)) hide(spot);
        item->setOpacity(0);
        fixItemCopies.at(i)->setPosition(touchPoint);
        fixItemCopies.at(i)->setLocalZOrder(10);
        fixItemSpots.at(i)->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                    {eng::FadeTo::create(0.5f, 150), eng::FadeOut::create(0.5f)})));
        took = true;
    }
    return took;
}

// The copy rides 100 above the finger (a room may carry its first at the finger); it is placed
// when its box covers its own silhouette's position, and only in a move event.
void CleaningScene::carryOrnament(int i) {
    eng::Sprite* copy = fixItemCopies.at(i);
    eng::Sprite* spot = fixItemSpots.at(i);
    const bool atFinger = room.firstOrnamentAtFinger && i == 0;
    copy->setPosition(touchPoint.x, touchPoint.y + (atFinger ? 0 : 100));
    if (!copy->getBoundingBox().containsPoint(spot->getPosition()) || isPlaced(spot)) return;

    isDragging = false;
    playSFX("rock pieces put.mp3");
    fixItemPointers.at(i)->stopAllActions();
    fixItemPointers.at(i)->setVisible(false);
    eng::Sprite* inPanel = fixItems.at(i);
    inPanel->setOpacity(150);
    inPanel->setColor(eng::Color3B::black());
    inPanel->runAction(eng::TintTo::create(0.2f, 150, 150, 150));
    spot->stopAllActions();
    spot->setOpacity(255);
    markPlaced(spot);
    spot->setColor(eng::Color3B::white());
    copy->setPosition(kParking);
    setParticle(this, spot->getPosition(), false);
    boxItemCount += 1;
    eng::log("itemcount%d", boxItemCount);
    LevelComplete();
    selectedFixItem = -1;
}

// Touch is off for half a second; the panel picture shows again just after the copy is back.
void CleaningScene::releaseOrnament(int i) {
    restartHints(3.0f);
    hide(fixItemSpots.at(i));
    HoldTouchOFF(0.5f);
    eng::Sprite* copy = fixItemCopies.at(i);
    copy->stopAllActions();
    fixItems.at(i)->runAction(eng::Sequence::create({eng::DelayTime::create(0.23f), eng::FadeTo::create(0, 255)}));
    copy->runAction(eng::Sequence::create({eng::MoveTo::create(0.2f, BoxItemPos[i]), eng::MoveTo::create(0, kParking)}));
    selectedFixItem = -1;
}
