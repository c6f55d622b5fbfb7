// Touch began: the HUD buttons, the page arrows, picking up rubbish or an ornament, taking a tool.
#include "app/helpers.h"
#include "bridge/bridge_class.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/node_ops.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/render_target.h"

using namespace cleaning;

namespace {

// Forever: scale-to 1.1 over 0.2 s, then back to 1.0 over 0.2 s.
eng::Action* pulse() {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1.0f)}));
}

// Runs once and leaves the button resting at 0.8, since nothing in the sequence scales it back to
// 1.
eng::Action* pressAnimation() {
    return eng::Sequence::create({eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 0.8f)});
}

}  // namespace

// The touch has to be converted first, because every hit test below reads touchPoint. A hit in one
// step doesn't stop the later ones.
bool CleaningScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    serveHud();
    // With this flag set, panelPage has already changed when the ornaments are tested; otherwise
    // the pick runs against the page as it was.
    if (room.arrowsBeforeItems) servePageArrows();
    // Both selections must be empty, so a new touch can't replace an item that is still in hand.
    if (selectedDustbinItem == -1 && selectedFixItem == -1) pickItem();
    if (!room.arrowsBeforeItems) servePageArrows();
    pickTool();
    return true;
}

// At most one button answers a touch, the menu first. The returns leave only this method;
// onTouchBegan still goes on to the arrows, items and tools.
void CleaningScene::serveHud() {
    if (hits(menuButton, touchPoint)) {
        // Touch stays off for 1 s, longer than the 0.4 s press animation, after which leave() is
        // called.
        HoldTouchOFF(1.0f);
        TapButton();
        menuButton->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 0.8f),
             eng::CallFunc::create([this] { leave(); })}));
        return;
    }
    if (hits(videoButton, touchPoint)) {
        TapButton();
        BridgeClass::ShowRewardedVideo();
        return;
    }
    if (hits(cameraButton, touchPoint) && idle(cameraButton)) takePhotograph();
}

// Draws the room at scale 1 without its HUD into "saveImage.png" and hands it to the gallery.
void CleaningScene::takePhotograph() {
    TapButton();
    playSound("camera.mp3");
    cameraButton->runAction(pressAnimation());
    eng::Size size = designSize();
    eng::Node* hud[4] = {menuButton, videoButton, nextButton, cameraButton};
    for (eng::Node* b : hud) setVisibleOf(b, false);
    // The scene's own scale is kept here because the picture is drawn at 1; it is put back once
    // the drawing is done.
    const float sx = getScaleX(), sy = getScaleY();
    setScale(1.0f);
    eng::RenderTarget* target = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (target) {
        target->begin();
        target->visitNode(this);
        target->end();
        // The flush comes before the scale and the buttons are restored, so the drawing is carried
        // out while the scene is still set up for the picture.
        eng::flushRenderer();
    }
    setScale(sx, sy);
    for (eng::Node* b : hud) setVisibleOf(b, true);
    if (target) target->saveToFile(eng::getWritablePath() + "saveImage.png", true);
    BridgeClass::saveToGallary("saveImage.png");
}

void CleaningScene::servePageArrows() {
    // Nothing here bounds panelPage: an arrow turns the page only at full opacity, so a dimmed one
    // is ignored. One touch turns one page at most.
    if (hits(nextArrow, touchPoint) && nextArrow->getOpacity() == 255 && idle(nextArrow)) {
        TapButton();
        TapEffect(nextArrow);
        panelPage += 1;
        BottomPanelTouchManage();
    } else if (hits(prevArrow, touchPoint) && prevArrow->getOpacity() == 255 && idle(prevArrow)) {
        TapItem();
        TapEffect(prevArrow);
        panelPage -= 1;
        BottomPanelTouchManage();
    }
}

void CleaningScene::pickItem() {
    // The loop runs on after a take, but isDragging then blocks the rest: with pieces 2 and 5
    // under the finger, 2 is taken and 5 skipped. The same flag keeps the ornament loop below from
    // taking a second item.
    for (size_t i = 0; i < dustbinItems.size(); ++i) {
        eng::Sprite* item = dustbinItems.at(i);
        if (!hits(item, touchPoint) || !idle(item) || item->getScaleX() <= 0 || isDragging) continue;
        isDragging = true;
        stopHints();
        for (eng::Sprite* p : dustbinItemPointers) hide(p);
        for (eng::Sprite* p : fixItemPointers) hide(p);
        // The pointer marks where the piece has to go, not where it was picked up.
        setPositionOf(pointer, positionOf(panelItems.at(kDustbinSlot)));
        setOpacityOf(pointer, 255);
        TapItem();
        selectedDustbinItem = static_cast<int>(i);
        stop(panelItems.at(kDustbinSlot));
        run(panelItems.at(kDustbinSlot), pulse());
        stop(dustbinFront);
        run(dustbinFront, pulse());
    }
    // Ornaments can be picked only once the panel stands at exactly 0, so not during its 1 s slide
    // into place.
    if (!decorationPanel || decorationPanel->getPositionY() != 0) return;
    for (size_t i = 0; i < fixItems.size(); ++i) {
        eng::Sprite* item = fixItems.at(i);
        // Tag 2 on the silhouette marks an ornament already placed, which can't be taken again.
        if (!hits(item, touchPoint) || item->getScaleX() <= room.fixItemThreshold ||
            tagOf(fixItemSpots.at(i)) == 2 || isDragging)
            continue;
        isDragging = true;
        TapItem();
        selectedFixItem = static_cast<int>(i);
        stopHints();
        for (eng::Sprite* p : dustbinItemPointers) hide(p);
        for (eng::Sprite* p : fixItemPointers) hide(p);
        setPositionOf(pointer, positionOf(fixItemSpots.at(i)));
        setOpacityOf(pointer, 255);
        // The chosen silhouette is hidden here too, so its blink is started only after this loop.
        for (eng::Sprite* spot : fixItemSpots)
            if (tagOf(spot) != 2) hide(spot);
        // The panel's own sprite stays where it is, unseen, while the copy travels with the
        // finger.
        item->setOpacity(0);
        if (eng::Sprite* copy = fixItemCopies.at(i)) {
            copy->setPosition(touchPoint);
            copy->setLocalZOrder(10);
        }
        run(fixItemSpots.at(i), eng::RepeatForever::create(eng::Sequence::create(
                                    {eng::FadeTo::create(0.5f, 150), eng::FadeOut::create(0.5f)})));
    }
}

void CleaningScene::pickTool() {
    for (int i = kTapSlot; i <= kSpraySlot; ++i) {
        eng::Sprite* tool = panelItems.at(i);
        if (!hits(tool, touchPoint) || !idle(tool)) continue;
        activeTool = i;
        TapItem();
        if (i == kTapSlot) {
            // White dust is judged by scale because it shrinks away; wall and floor dust are
            // judged by opacity because they fade.
            for (int k = 1; k <= kWhiteDustPieces; ++k)
                if (scaleXOf(whiteDust[k]) > 0) setOpacityOf(whiteDustPointers[k], 255);
        } else if (i == kSoapSlot) {
            if (soapBubbles) {
                soapBubbles->resetSystem();
                // The restarted bubbles wait far off screen until the first move brings them to
                // the soap.
                soapBubbles->setPosition(100000, 100000);
            }
            for (int k = 1; k <= kWallDustPieces; ++k)
                if (opacityOf(wallDust[k]) > 0) setOpacityOf(wallDustPointers[k], 255);
        } else {
            for (int k = 1; k <= kFloorDustPieces; ++k)
                if (opacityOf(floorDust[k]) > 0) setOpacityOf(floorDustPointers[k], 255);
        }
    }
}
