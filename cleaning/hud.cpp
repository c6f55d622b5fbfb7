// The room's HUD: the menu button (back to the level screen), the video button, the camera
// (the room photographed without its HUD into the gallery) and the hidden next button.
// Writes: menuButton, videoButton, cameraButton, nextButton; the scene's own scale for the
// photograph's moment.
#include "app/helpers.h"
#include "app/scenes.h"
#include "bridge/bridge_class.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/node_ops.h"
#include "engine/files.h"
#include "engine/render_target.h"

using namespace cleaning;

namespace {

eng::Action* pressAnimation() {
    return eng::Sequence::create({eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 0.8f)});
}

}  // namespace

void CleaningScene::createHud() {
    const float top = designSize().height;
    menuButton = createSprite(this, "setting_Menu.png", {80 - wideOffset, top - 80}, 100, 1, 1);
    videoButton = createSprite(this, "video ads.png", {210 - wideOffset, top - 80}, 100, 1, 1);
    cameraButton = createSprite(this, "Setting_Camera.png", {80 - wideOffset, top - 210}, 100, 1, 1);
    nextButton = createSprite(this, "setting_next.png", kParking, 100, 1, 1);
    nextButton->setScale(0);
    menuButton->setScale(0.8f);
    cameraButton->setScale(0.8f);
    videoButton->setScale(0.8f);
}

// One chain: the first button hit is served.
void CleaningScene::serveHud() {
    if (hits(menuButton, touchPoint)) {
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
    for (eng::Node* b : hud) b->setVisible(false);
    const float sx = getScaleX(), sy = getScaleY();
    setScale(1.0f);
    // An earlier photograph of the same name is overwritten; a failed one still asks the gallery.
    eng::drawNodeToPng(this, static_cast<int>(size.width), static_cast<int>(size.height),
                       eng::getWritablePath() + "saveImage.png");
    setScale(sx, sy);
    for (eng::Node* b : hud) b->setVisible(true);
    BridgeClass::saveToGallary("saveImage.png");
}

// Started at the end of the press animation: a back key pressed during it has left already.
void CleaningScene::leave() { leaveTo(1.0f, &createLevelScene); }
