// The stage a room is at, and the completion check with its reward. Each stage's own end is with
// its stage (rubbish.cpp, tools.cpp); they call LevelComplete where the room's rules say.
// Writes: the scene's own tag (rewarded); puts out whiteDustPointers, wallDustPointers,
// floorDustPointers and pointer, stops soapBubbles, sets menuButton pulsing.
#include "app/globals.h"
#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"
#include "cleaning/node_ops.h"
#include "engine/log.h"
#include "engine/settings.h"

using namespace cleaning;

bool CleaningScene::stageOver(Stage stage) const {
    switch (stage) {
        case Stage::Rubbish: return itemCount >= static_cast<int>(dustbinItems.size());
        case Stage::WhiteDust: return whiteDustCount >= kWhiteDustPieces;
        case Stage::WallDust: return wallDustCount >= kWallDustPieces;
        case Stage::FloorDust: return floorDustCount >= kFloorDustPieces;
        case Stage::Ornaments: return boxItemCount >= static_cast<int>(fixItems.size());
        case Stage::Complete: return false;
    }
    return false;
}

Stage CleaningScene::stage() const {
    for (Stage s : {Stage::Rubbish, Stage::WhiteDust, Stage::WallDust, Stage::FloorDust, Stage::Ornaments})
        if (!stageOver(s)) return s;
    return Stage::Complete;
}

void CleaningScene::LevelComplete() {
    for (int k = 1; k <= kFloorDustPieces; ++k) {
        floorDustPointers[k]->setOpacity(0);
        whiteDustPointers[k]->setOpacity(0);
    }
    for (int k = 1; k <= kWallDustPieces; ++k) wallDustPointers[k]->setOpacity(0);
    pointer->setOpacity(0);
    eng::log("item count%d", itemCount);
    eng::log("BoxItemCount count%d", boxItemCount);
    restartHints(3.0f);
    soapBubbles->stopSystem();

    bool done = boxItemCount == static_cast<int>(fixItems.size()) && awaitsReward(this);
    if (room.completionNeedsFloorDust) done = done && floorDustCount == kFloorDustPieces;
    if (!done) return;
    eng::Settings::getInstance().setBool(kVideoLock5, true);
    eng::Settings::getInstance().flush();
    markRewarded(this);
    setParticle(this, designCentre(), true);
    menuButton->runAction(eng::RepeatForever::create(eng::Sequence::create(
                        {eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 0.8f)})));
}
