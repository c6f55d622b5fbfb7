// The cleaning scene's life outside play: set-up with the HUD, listener registration, switching
// touch off and on, the back key and the ways out to the level screen.
#include "cleaning/cleaning_scene.h"

#include "app/globals.h"
#include "app/helpers.h"
#include "cleaning/node_ops.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "menus/level_screen.h"

using namespace cleaning;

namespace {
const char* kShowIndication = "ShowIndication";
}  // namespace

CleaningScene::CleaningScene(const RoomContent& content) : room(content) {}

CleaningScene::~CleaningScene() = default;

bool CleaningScene::init() {
    if (!eng::Layer::init()) return false;
    wideOffset = 0;
    if (isIphone5) {
        wideOffset = 130;
        squeezeLayer(this);
    }
    whichLevel = 5;
    background = createSprite(this, room.background, designCentre(), 0, 1, 1);
    CreateDustbinItem();
    CreatePanelItem();
    logCount = room.firstLogCount;
    selectedDustbinItem = -1;
    selectedFixItem = -1;
    activeTool = -1;

    run(panelItems.at(kDustbinSlot), eng::MoveBy::create(1.0f, eng::Vec2(1000, 0)));
    run(dustbinFront, eng::MoveBy::create(1.0f, eng::Vec2(1000, 0)));

    schedule([this](float) { ShowIndication(); }, 5.0f, kShowIndication);
    registerListenersAfter(2.0f);

    const float top = designSize().height;
    menuButton = createSprite(this, "setting_Menu.png", {80 - wideOffset, top - 80}, 100, 1, 1);
    videoButton = createSprite(this, "video ads.png", {210 - wideOffset, top - 80}, 100, 1, 1);
    cameraButton = createSprite(this, "Setting_Camera.png", {80 - wideOffset, top - 210}, 100, 1, 1);
    nextButton = createSprite(this, "setting_next.png", {100000, 100000}, 100, 1, 1);
    setScaleOf(nextButton, 0);
    setScaleOf(menuButton, 0.8f);
    setScaleOf(cameraButton, 0.8f);
    setScaleOf(videoButton, 0.8f);
    return true;
}

void CleaningScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back || !throttleFree()) return;
    throttle(2.0f);
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(0.5f, LevelScreen::createScene()));
}

void CleaningScene::leave() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(1.0f, LevelScreen::createScene()));
}

void CleaningScene::stopHints() { unschedule(kShowIndication); }

// Starting the hints while they run only changes their interval (the scheduler's rule).
void CleaningScene::restartHints(float interval) {
    schedule([this](float) { ShowIndication(); }, interval, kShowIndication);
}

bool CleaningScene::throttleFree() const { return !background || idle(background); }

void CleaningScene::throttle(float seconds) { run(background, eng::DelayTime::create(seconds)); }
