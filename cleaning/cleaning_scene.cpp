// The cleaning scene's life outside play: set-up, the back key, and the hint schedule and throttle
// the stages share. What each stage does is listed in cleaning/README.md.
// Writes: wideOffset, background, logCount's start, selectedDustbinItem, selectedFixItem and
// activeTool at set-up; moves panelItems' dustbin and dustbinFront in; background's delay is the
// throttle (throttle()).
#include "cleaning/cleaning_scene.h"

#include "app/globals.h"
#include "app/helpers.h"
#include "app/scenes.h"
#include "cleaning/node_ops.h"
#include "engine/director.h"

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

    panelItems.at(kDustbinSlot)->runAction(eng::MoveBy::create(1.0f, eng::Vec2(1000, 0)));
    dustbinFront->runAction(eng::MoveBy::create(1.0f, eng::Vec2(1000, 0)));

    schedule([this](float) { ShowIndication(); }, 5.0f, kShowIndication);
    registerListenersAfter(2.0f);
    createHud();
    return true;
}

void CleaningScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back || !throttleFree()) return;
    throttle(2.0f);
    leaveTo(0.5f, &createLevelScene);
}

void CleaningScene::stopHints() { unschedule(kShowIndication); }

// Starting the hints while they run only changes their interval (the scheduler's rule).
void CleaningScene::restartHints(float interval) {
    schedule([this](float) { ShowIndication(); }, interval, kShowIndication);
}

bool CleaningScene::throttleFree() const { return idle(background); }

void CleaningScene::throttle(float seconds) { background->runAction(eng::DelayTime::create(seconds)); }
