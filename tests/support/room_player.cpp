// A touch-only player for the cleaning scenes, shared by the room and flow tests.
#include "tests/support/room_player.h"

#include "cleaning/cleaning_scene.h"
#include "engine/director.h"
#include "engine/log.h"
#include "tests/support/game_world.h"

namespace {

constexpr int kGlideSteps = 8;
// Rubbing takes 5 of 255 opacity a move and the dust goes below 30: 46 moves; some spare.
constexpr int kRubMoves = 80;

bool inAny(eng::Vec2 p, const std::vector<eng::Rect>& boxes) {
    for (const eng::Rect& r : boxes)
        if (r.containsPoint(p)) return true;
    return false;
}

bool busy(const eng::Node* n) { return n && n->getNumberOfRunningActions() > 0; }

eng::Rect boxOf(const eng::Node* n) { return n ? n->getBoundingBox() : eng::Rect(); }

}  // namespace

RoomPlayer::RoomPlayer(GameWorld& world) : world_(world) {
    scene_ = dynamic_cast<CleaningScene*>(world.layer());
    if (!scene_) failure_ = "no cleaning scene is running";
}

bool RoomPlayer::fail(const std::string& why) {
    failure_ = why;
    return false;
}

bool RoomPlayer::waitUntil(const std::function<bool()>& cond, float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        if (cond()) return true;
        world_.runner().step();
    }
    return cond();
}

bool RoomPlayer::takesTouches() const {
    eng::Director* d = eng::Director::getInstance();
    return scene_ && world_.layer() == scene_ && !d->isInTransition() && d->getEventDispatcher()->acceptsInput() &&
           scene_->touchListener && scene_->touchListener->isEnabled();
}

bool RoomPlayer::waitForTouches(const char* stage) {
    if (!scene_) return fail("no cleaning scene is running");
    if (waitUntil([this] { return takesTouches(); }, 10)) return true;
    return fail(std::string(stage) + ": the scene took no touches for 10 s");
}

std::optional<eng::Vec2> RoomPlayer::pointIn(const eng::Rect& box, const std::vector<eng::Rect>& avoid) {
    const eng::Vec2 centre(box.getMidX(), box.getMidY());
    if (!inAny(centre, avoid)) return centre;
    constexpr int kGrid = 9;
    for (int i = 1; i < kGrid; ++i) {
        for (int j = 1; j < kGrid; ++j) {
            eng::Vec2 p(box.getMinX() + box.size.width * i / kGrid, box.getMinY() + box.size.height * j / kGrid);
            if (!inAny(p, avoid)) return p;
        }
    }
    return std::nullopt;
}

// Touch began tests the arrows at their panel coordinates against the layer's touch point, so
// their raw boxes are what a press must miss, wherever the panel stands.
std::vector<eng::Rect> RoomPlayer::buttonBoxes() const {
    std::vector<eng::Rect> boxes;
    const eng::Node* buttons[] = {scene_->menuButton, scene_->videoButton, scene_->cameraButton, scene_->nextArrow,
                                  scene_->prevArrow};
    for (const eng::Node* n : buttons)
        if (n) boxes.push_back(n->getBoundingBox());
    return boxes;
}

bool RoomPlayer::glide(eng::Vec2 from, eng::Vec2 to, int steps, const std::function<bool()>& done) {
    for (int k = 1; k <= steps; ++k) {
        if (done()) return true;
        world_.move(from + (to - from) * (static_cast<float>(k) / steps));
        world_.runner().step();
    }
    return done();
}

bool RoomPlayer::scrub(eng::Vec2 at, int maxMoves, const std::function<bool()>& done) {
    for (int k = 0; k < maxMoves; ++k) {
        if (done()) return true;
        world_.move({at.x + ((k % 2) ? 1.0f : -1.0f), at.y});
        world_.runner().step();
    }
    return done();
}

// ---- stage 1 ------------------------------------------------------------------------------------

// Presses on a loose item, measures how far above the finger it rides, and carries it so that it
// stands on the middle of the bin zone.
bool RoomPlayer::binAllRubbish() {
    if (!scene_) return fail("no cleaning scene is running");
    const int total = static_cast<int>(scene_->dustbinItems.size());
    const eng::Vec2 zoneMiddle(61 - scene_->wideOffset + 25, 149 + 25);
    for (int attempt = 0; scene_->itemCount < total; ++attempt) {
        if (attempt > 3 * total) return fail("rubbish: gave up after " + std::to_string(attempt) + " presses");
        if (!waitForTouches("rubbish")) return false;
        std::vector<eng::Rect> avoid = buttonBoxes();
        std::optional<eng::Vec2> press;
        for (int i = 0; i < total && !press; ++i) {
            eng::Sprite* item = scene_->dustbinItems.at(i);
            if (!item || item->getScaleX() <= 0) continue;
            if (!busy(item)) press = pointIn(item->getBoundingBox(), avoid);
            avoid.push_back(item->getBoundingBox());  // earlier items win the press
        }
        if (!press) {
            world_.wait(0.2f);
            continue;
        }
        const int before = scene_->itemCount;
        world_.down(*press);
        world_.runner().step();
        const int picked = scene_->selectedDustbinItem;
        if (picked < 0) {
            world_.up(*press);
            world_.runner().step();
            continue;
        }
        eng::Sprite* item = scene_->dustbinItems.at(picked);
        const eng::Vec2 nudge = *press + eng::Vec2(1, 0);
        world_.move(nudge);
        world_.runner().step();
        const eng::Vec2 lift = item->getPosition() - scene_->touchPoint;
        const eng::Vec2 target = zoneMiddle - lift;
        glide(nudge, target, kGlideSteps, [&] { return scene_->itemCount > before; });
        world_.up(target);
        world_.runner().step();
        if (scene_->itemCount > before && afterEachBin) afterEachBin(scene_->itemCount);
    }
    // Stage 2 starts once the tap tool has slid in.
    if (!waitForTool(2, "rubbish")) return false;
    return true;
}

// ---- the tools ----------------------------------------------------------------------------------

bool RoomPlayer::waitForTool(int tool, const char* stage) {
    eng::Sprite* t = scene_->panelItems.at(tool);
    if (!t) return fail(std::string(stage) + ": tool " + std::to_string(tool) + " is missing");
    const eng::Vec2 home = scene_->toolHomePos[tool];
    if (!waitUntil([&] { return !busy(t) && t->getPosition().distance(home) < 0.5f; }, 10))
        return fail(std::string(stage) + ": tool " + std::to_string(tool) + " never came home");
    return waitForTouches(stage);
}

bool RoomPlayer::carryTool(int tool, eng::Node* reach, eng::Node* target, const std::function<bool()>& done,
                           int rubMoves) {
    eng::Sprite* t = scene_->panelItems.at(tool);
    std::optional<eng::Vec2> press = pointIn(t->getBoundingBox(), buttonBoxes());
    if (!press) return fail("tool " + std::to_string(tool) + " lies under the buttons");
    world_.down(*press);
    world_.runner().step();
    if (scene_->activeTool != tool) {
        world_.up(*press);
        world_.runner().step();
        return fail("a press on tool " + std::to_string(tool) + " did not take it");
    }
    const eng::Vec2 nudge = *press + eng::Vec2(1, 0);
    world_.move(nudge);
    world_.runner().step();
    const eng::Vec2 offset = reach->getPosition() - scene_->touchPoint;
    const eng::Vec2 finger = target->getPosition() - offset;
    glide(nudge, finger, kGlideSteps, done);
    scrub(finger, rubMoves, done);
    world_.up(finger);
    world_.runner().step();
    return done();
}

// The tap tool shrinks a dust on contact and holds touch for 2 s; the lifted finger is not heard.
bool RoomPlayer::tapWhiteDust() {
    if (!scene_) return fail("no cleaning scene is running");
    for (int attempt = 0; scene_->whiteDustCount < 2; ++attempt) {
        if (attempt > 6) return fail("white dust: gave up, " + std::to_string(scene_->whiteDustCount) + " of 2 gone");
        eng::Sprite* dust = nullptr;
        for (int k = 1; k <= 2 && !dust; ++k)
            if (scene_->whiteDust[k] && scene_->whiteDust[k]->getScaleX() > 0 && !busy(scene_->whiteDust[k]))
                dust = scene_->whiteDust[k];
        if (!dust) {
            waitUntil([this] { return scene_->whiteDustCount == 2; }, 2);
            continue;
        }
        if (!waitForTool(2, "white dust")) return false;
        carryTool(2, scene_->panelItems.at(2), dust, [&] { return busy(dust) || dust->getScaleX() <= 0; }, 0);
        waitUntil([&] { return !busy(dust); }, 3);
    }
    return waitForTool(3, "white dust");
}

bool RoomPlayer::rubWallDust() {
    if (!scene_) return fail("no cleaning scene is running");
    for (int attempt = 0; scene_->wallDustCount < 8; ++attempt) {
        if (attempt > 16) return fail("wall dust: gave up, " + std::to_string(scene_->wallDustCount) + " of 8 gone");
        eng::Sprite* dust = nullptr;
        for (int k = 1; k <= 8 && !dust; ++k)
            if (scene_->wallDust[k] && scene_->wallDust[k]->getOpacity() > 0) dust = scene_->wallDust[k];
        if (!dust) return fail("wall dust: none left but the count is " + std::to_string(scene_->wallDustCount));
        if (!waitForTool(3, "wall dust")) return false;
        carryTool(3, scene_->panelItems.at(3), dust, [&] { return dust->getOpacity() == 0; }, kRubMoves);
    }
    return waitForTool(4, "wall dust");
}

// The spray reaches through its hidden hit area, which stands below the finger.
bool RoomPlayer::sprayFloorDust() {
    if (!scene_) return fail("no cleaning scene is running");
    if (!scene_->sprayHitArea) return fail("floor dust: the spray has no hit area");
    for (int attempt = 0; scene_->floorDustCount < 2; ++attempt) {
        if (attempt > 6) return fail("floor dust: gave up, " + std::to_string(scene_->floorDustCount) + " of 2 gone");
        eng::Sprite* dust = nullptr;
        for (int k = 1; k <= 2 && !dust; ++k)
            if (scene_->floorDust[k] && scene_->floorDust[k]->getOpacity() > 0) dust = scene_->floorDust[k];
        if (!dust) return fail("floor dust: none left but the count is " + std::to_string(scene_->floorDustCount));
        if (!waitForTool(4, "floor dust")) return false;
        carryTool(4, scene_->sprayHitArea, dust, [&] { return dust->getOpacity() == 0; }, kRubMoves);
    }
    eng::Layer* panel = scene_->decorationPanel;
    if (!panel) return fail("floor dust: no decoration panel");
    if (!waitUntil([&] { return panel->getPositionY() == 0 && !busy(panel); }, 5))
        return fail("floor dust: the decoration panel never arrived");
    return true;
}

// ---- stage 5 ------------------------------------------------------------------------------------

bool RoomPlayer::turnPageTo(int page) {
    for (int taps = 0; scene_->panelPage != page; ++taps) {
        if (taps > 20) return fail("panel: could not reach page " + std::to_string(page));
        eng::Sprite* arrow = scene_->panelPage < page ? scene_->nextArrow : scene_->prevArrow;
        if (!arrow) return fail("panel: an arrow is missing");
        if (!waitUntil([&] { return !busy(arrow) && arrow->getOpacity() == 255 && takesTouches(); }, 5))
            return fail("panel: the arrow to page " + std::to_string(page) + " stayed off");
        std::vector<eng::Rect> avoid{boxOf(scene_->menuButton), boxOf(scene_->videoButton), boxOf(scene_->cameraButton)};
        for (eng::Sprite* item : scene_->fixItems)
            if (item && item->getScaleX() > 0) avoid.push_back(item->getBoundingBox());
        std::optional<eng::Vec2> press = pointIn(arrow->getBoundingBox(), avoid);
        if (!press) return fail("panel: the arrow is covered");
        world_.tap(*press);
    }
    return true;
}

bool RoomPlayer::carryOrnament(int i, eng::Vec2 target) {
    eng::Sprite* item = scene_->fixItems.at(i);
    eng::Sprite* spot = scene_->fixItemSpots.at(i);
    eng::Sprite* copy = scene_->fixItemCopies.at(i);
    const std::string name = "ornament " + std::to_string(i);
    if (!item || !spot || !copy) return fail(name + " is missing a picture");
    if (!turnPageTo(i / 3)) return false;
    if (!waitUntil([&] { return !busy(item) && takesTouches(); }, 5)) return fail(name + ": never settled");
    std::vector<eng::Rect> avoid = buttonBoxes();
    for (int j = 0; j < i; ++j) {
        eng::Sprite* other = scene_->fixItems.at(j);
        if (other && other->getScaleX() > 0 && scene_->fixItemSpots.at(j)->getTag() != 2)
            avoid.push_back(other->getBoundingBox());
    }
    std::optional<eng::Vec2> press = pointIn(item->getBoundingBox(), avoid);
    if (!press) return fail(name + ": covered by a button or an earlier ornament");
    world_.down(*press);
    world_.runner().step();
    if (scene_->selectedFixItem != i) {
        world_.up(*press);
        world_.runner().step();
        return fail(name + ": a press took " + std::to_string(scene_->selectedFixItem));
    }
    const eng::Vec2 nudge = *press + eng::Vec2(1, 0);
    world_.move(nudge);
    world_.runner().step();
    const eng::Vec2 lift = copy->getPosition() - scene_->touchPoint;
    const eng::Vec2 finger = target - lift;
    glide(nudge, finger, kGlideSteps, [&] { return spot->getTag() == 2; });
    world_.up(finger);
    world_.runner().step();
    return true;
}

bool RoomPlayer::placeOrnament(int i) {
    eng::Sprite* spot = scene_->fixItemSpots.at(i);
    if (!spot) return fail("ornament " + std::to_string(i) + " has no silhouette");
    for (int attempt = 0; spot->getTag() != 2; ++attempt) {
        if (attempt > 3) return fail("ornament " + std::to_string(i) + ": not placed after 4 drops");
        if (!carryOrnament(i, spot->getPosition())) return false;
    }
    return true;
}

bool RoomPlayer::placeOrnaments() {
    if (!scene_) return fail("no cleaning scene is running");
    for (size_t i = 0; i < scene_->fixItems.size(); ++i) {
        if (scene_->fixItemSpots.at(i) && scene_->fixItemSpots.at(i)->getTag() == 2) continue;
        if (!placeOrnament(static_cast<int>(i))) return false;
    }
    return true;
}

bool RoomPlayer::pressMenu() {
    if (!waitForTouches("menu")) return false;
    eng::Sprite* menu = scene_->menuButton;
    if (!menu) return fail("menu: no menu button");
    world_.tap({menu->getBoundingBox().getMidX(), menu->getBoundingBox().getMidY()});
    eng::Director* d = eng::Director::getInstance();
    if (!waitUntil([&] { return world_.layer() != scene_ && !d->isInTransition(); }, 5))
        return fail("menu: the room never left");
    scene_ = nullptr;
    return true;
}

bool RoomPlayer::playToReward() {
    if (!binAllRubbish() || !tapWhiteDust() || !rubWallDust() || !sprayFloorDust() || !placeOrnaments()) return false;
    if (scene_->getTag() != 1) return fail("every ornament placed but no reward");
    return true;
}

bool RoomPlayer::playAndLeave() { return playToReward() && pressMenu(); }
