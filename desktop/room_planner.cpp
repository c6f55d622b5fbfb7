// The autoplay's moves inside a room, stage by stage.
#include "desktop/room_planner.h"

#include "cleaning/cleaning_scene.h"
#include "desktop/scene_watch.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

// Presses that take nothing, per stage, before the planner stops trying.
constexpr int kMaxMisses = 12;
// Frames after the photograph or menu tap before the tap counts as lost and is made again.
constexpr uint64_t kPhotoAnswerFrames = 30;
// At the 60 frames a second that plan() reckons with, the camera gets half a second to answer and
// the menu five seconds.
constexpr uint64_t kMenuAnswerFrames = 300;
// Rubbing takes 5 of 255 opacity a move and a dust goes below 30 at the 46th; some to spare.
constexpr int kRubMoves = 80;

constexpr const char* kStageNames[] = {"entering",   "rubbish",   "white-dust", "wall-dust",
                                       "floor-dust", "ornaments", "photograph", "leaving"};

// A missing node counts as not busy, so callers that need the node must test for it themselves.
bool busy(const eng::Node* n) { return n && n->getNumberOfRunningActions() > 0; }

eng::Rect boxOf(const eng::Node* n) { return n ? n->getBoundingBox() : eng::Rect(); }

}  // namespace

RoomPlanner::RoomPlanner(CleaningScene* scene, uint64_t frame) : scene_(scene), stageStart_(frame), now_(frame) {
    className_ = scene && scene->content().className ? scene->content().className : "Scene";
}

bool RoomPlanner::present() const {
    // Only the pointer is compared and scene_ is not followed, so this can be asked after the room
    // has been destroyed. Whatever reads the scene's fields has to come after it.
    return scene_ && sceneLayer(eng::Director::getInstance()->getRunningScene()) == scene_;
}

bool RoomPlanner::takesTouches() const {
    eng::Director* d = eng::Director::getInstance();
    // present() stands first for that reason: the listener is read through scene_, and the &&
    // stops before it when the room is gone.
    return present() && !d->isInTransition() && d->getEventDispatcher()->acceptsInput() && scene_->touchListener &&
           scene_->touchListener->isEnabled();
}

bool RoomPlanner::toolHome(int tool) const {
    const eng::Sprite* t = scene_->panelItems.at(tool);
    // Standing still is not enough, since a tool waiting off to the side is still too. It must
    // also be within half a unit of its home, which leaves room for rounding at the end of a
    // relative move.
    return t && !busy(t) && t->getPosition().distance(scene_->toolHomePos[tool]) < 0.5f;
}

// The HUD buttons, and the page arrows at their panel coordinates: touch began tests the arrows
// there against the layer's touch point, wherever the panel stands.
std::vector<eng::Rect> RoomPlanner::buttonBoxes() const {
    std::vector<eng::Rect> boxes;
    const eng::Node* buttons[] = {scene_->menuButton, scene_->videoButton, scene_->cameraButton, scene_->nextArrow,
                                  scene_->prevArrow};
    for (const eng::Node* n : buttons)
        if (n) boxes.push_back(n->getBoundingBox());
    return boxes;
}

std::string RoomPlanner::progress() const {
    switch (stage_) {
        case Rubbish:
            return eng::format("%d of %d pieces of rubbish binned", scene_->itemCount,
                               static_cast<int>(scene_->dustbinItems.size()));
        case WhiteDust: return eng::format("%d of 2 white dust tapped away", scene_->whiteDustCount);
        case WallDust: return eng::format("%d of 8 wall dust rubbed off", scene_->wallDustCount);
        case FloorDust: return eng::format("%d of 2 floor dust sprayed off", scene_->floorDustCount);
        case Ornaments:
            return eng::format("%d of %d ornaments placed", scene_->boxItemCount,
                               static_cast<int>(scene_->fixItems.size()));
        default: return "";
    }
}

RoomPlanner::Status RoomPlanner::waitFor(const char* what) {
    // The text is kept so that plan() can say what the room was waiting for if the stage runs out
    // of time.
    waitingFor_ = what;
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::stuck(const std::string& why) {
    reason_ = why;
    // progress() reads the scene's counters, so it is left out once the room has closed.
    if (present()) {
        const std::string done = progress();
        if (!done.empty()) reason_ += " (" + done + ")";
    }
    return Status::Stuck;
}

void RoomPlanner::finishStage(Hand& hand, Stage next) {
    waitingFor_ = "nothing";
    // The shot is named after the stage just ended, so it must come before stage_ changes. Stage
    // numbers also index kStageNames: stage 1 of a room without a class name gives
    // "Scene-1-rubbish". Entering, photograph and leaving make no shot.
    if (stage_ >= Rubbish && stage_ <= Ornaments)
        hand.shot(className_ + "-" + std::to_string(stage_) + "-" + kStageNames[stage_]);
    stage_ = next;
    // The clock, the misses and the tap flag all belong to a single stage; a tap left over from
    // the photograph would make the room's closing look like a finished run.
    stageStart_ = now_;
    misses_ = 0;
    tapped_ = false;
}

RoomPlanner::Status RoomPlanner::plan(std::deque<ScriptCommand>& out, uint64_t frame) {
    now_ = frame;
    // Comes before everything else, because all the code below reads the scene. A vanished room is
    // the wanted end only after the menu tap; at any other time it is a failure.
    if (!present()) {
        if (stage_ == Leaving && tapped_) return Status::Done;
        return stuck("the room closed before it was finished");
    }
    Hand hand(out, scene_, touches_);
    // A drag under way has the call to itself, so no stage plans a second gesture over it, and the
    // time limit below cannot cut it off with the finger down.
    if (carry_.active()) {
        waitingFor_ = "a drag to end";
        // Misses add up over the whole stage and are not cleared by a press that works. Twelve are
        // allowed; the thirteenth gives up.
        if (carry_.step(hand, *scene_) == Carry::Result::NotTaken && ++misses_ > kMaxMisses)
            return stuck(eng::format("%d presses took nothing", misses_));
        return Status::Playing;
    }
    if (frame - stageStart_ > static_cast<uint64_t>(kStageSeconds * 60))
        return stuck(eng::format("no end after %.0f s of game time, waiting for %s", static_cast<double>(kStageSeconds),
                                 waitingFor_.c_str()));
    switch (stage_) {
        case Entering:
            // The new stage makes its first move on the next call. This one only notes what to
            // wait for.
            if (takesTouches()) finishStage(hand, Rubbish);
            return waitFor("the room to take touches");
        case Rubbish: return rubbish(hand);
        case WhiteDust: return whiteDust(hand);
        case WallDust: return wallDust(hand);
        case FloorDust: return floorDust(hand);
        case Ornaments: return ornaments(hand);
        case Photograph: return photograph(hand);
        case Leaving: return leaving(hand);
    }
    return Status::Playing;
}

// ---- stage 1: each piece of rubbish carried into the bin zone -------------------------------------

RoomPlanner::Status RoomPlanner::rubbish(Hand& hand) {
    CleaningScene* s = scene_;
    if (s->itemCount >= static_cast<int>(s->dustbinItems.size())) {
        // The last piece sends the tap tool in after a short delay, so a full count alone does not
        // end the stage: the tool must have arrived as well.
        if (toolHome(2) && takesTouches()) finishStage(hand, WhiteDust);
        return waitFor("the tap tool to come in");
    }
    if (!takesTouches()) return waitFor("the room to take touches");
    // Of overlapping pieces the lowest index is taken, so a press keeps clear of earlier ones.
    std::vector<eng::Rect> avoid = buttonBoxes();
    std::optional<eng::Vec2> press;
    for (eng::Sprite* item : s->dustbinItems) {
        // A binned piece has shrunk to 0 and no longer blocks anything. One still shrinking does
        // block, as its box can still be hit.
        if (!item || item->getScaleX() <= 0) continue;
        if (!press && !busy(item)) press = freePoint(s, item->getBoundingBox(), avoid);
        // Added after the piece's own search, or the piece would have to avoid itself. Moving
        // pieces are added too: if piece 0 is moving and piece 1 lies still, the press is on piece
        // 1 but outside piece 0's box.
        avoid.push_back(item->getBoundingBox());
    }
    if (!press) return waitFor("a loose piece of rubbish to lie still");
    // Binning resets the scene's selection at once, so success is read from the count rising above
    // this value.
    before_ = s->itemCount;
    // The bin zone: a fixed 50 x 50 square the carried piece's box must meet.
    const eng::Vec2 zone(61 - s->wideOffset + 25, 149 + 25);
    Carry::Plan plan;
    plan.press = *press;
    plan.taken = [s] { return s->selectedDustbinItem >= 0; };
    // The index goes back to -1 when the piece drops into the bin, and at() must not be asked for
    // that.
    plan.carried = [s]() -> const eng::Node* {
        return s->selectedDustbinItem >= 0 ? s->dustbinItems.at(s->selectedDustbinItem) : nullptr;
    };
    // The aim is the middle of the zone: with a wideOffset of 0 that is (61 + 25, 149 + 25), or
    // (86, 174).
    plan.target = [zone] { return std::optional<eng::Vec2>(zone); };
    plan.reached = [this, s] { return s->itemCount > before_; };
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- stage 2: the tap tool touched to each white dust ---------------------------------------------

RoomPlanner::Status RoomPlanner::whiteDust(Hand& hand) {
    CleaningScene* s = scene_;
    if (s->whiteDustCount >= 2) {
        if (toolHome(3) && takesTouches()) finishStage(hand, WallDust);
        return waitFor("the soap to come in");
    }
    if (!toolHome(2) || !takesTouches()) return waitFor("the tap tool to be home and the room to take touches");
    target_ = 0;
    // Takes the first dust that is full and still. One already hit has its shrink action running
    // and is passed over.
    for (int k = 1; k <= 2 && !target_; ++k)
        if (s->whiteDust[k] && s->whiteDust[k]->getScaleX() > 0 && !busy(s->whiteDust[k])) target_ = k;
    // The count is still short, yet no dust can be hit: the last one is shrinking and has not been
    // counted. That is a reason to wait, not a failure.
    if (!target_) return waitFor("the white dust to shrink away");
    std::optional<eng::Vec2> press = freePoint(s, boxOf(s->panelItems.at(2)), buttonBoxes());
    if (!press) return stuck("the tap tool lies under the buttons");
    Carry::Plan plan;
    plan.press = *press;
    plan.taken = [s] { return s->activeTool == 2; };
    plan.carried = [s]() -> const eng::Node* { return s->panelItems.at(2); };
    // target_ is read each time the drag asks, but it stays the same for the whole gesture; the
    // second dust gets a gesture of its own.
    plan.target = [this, s] { return std::optional<eng::Vec2>(s->whiteDust[target_]->getPosition()); };
    // A hit switches touch off at once, so the rest of this gesture would go unheard.
    plan.reached = [this, s] {
        const eng::Sprite* dust = s->whiteDust[target_];
        // Any one of the three signs will do: the shrink has begun, it has ended, or touch is off.
        return busy(dust) || dust->getScaleX() <= 0 || !s->touchListener->isEnabled();
    };
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- stages 3 and 4: soap and spray rubbed over each dust in one gesture --------------------------

RoomPlanner::Status RoomPlanner::wallDust(Hand& hand) {
    CleaningScene* s = scene_;
    if (s->wallDustCount >= 8) {
        if (toolHome(4) && takesTouches()) finishStage(hand, FloorDust);
        return waitFor("the spray to come in");
    }
    if (!toolHome(3) || !takesTouches()) return waitFor("the soap to be home and the room to take touches");
    // Above 0 is the right test although a dust counts as gone below 30, because the scene sets a
    // worn dust to exactly 0 in the same event.
    auto next = [s]() -> int {
        for (int k = 1; k <= 8; ++k)
            if (s->wallDust[k] && s->wallDust[k]->getOpacity() > 0) return k;
        return 0;
    };
    target_ = next();
    // Unlike the white dust there is no shrinking to wait for: a wall dust is counted in the very
    // event that clears it. None left with a count below 8 cannot mend itself.
    if (!target_) return stuck("no wall dust left but the stage goes on");
    std::optional<eng::Vec2> press = freePoint(s, boxOf(s->panelItems.at(3)), buttonBoxes());
    if (!press) return stuck("the soap lies under the buttons");
    Carry::Plan plan;
    plan.press = *press;
    plan.taken = [s] { return s->activeTool == 3; };
    plan.carried = [s]() -> const eng::Node* { return s->panelItems.at(3); };
    plan.target = [this, s, next]() -> std::optional<eng::Vec2> {
        if (s->activeTool != 3) return std::nullopt;
        // Choosing again at each request is what leads one gesture over all the pieces: when dust
        // 1 reaches 0, next() gives dust 2 and the drag goes there without lifting the finger.
        target_ = next();
        if (!target_) return std::nullopt;
        return s->wallDust[target_]->getPosition();
    };
    // The scene releases the soap when the last dust goes, so activeTool is tested first. That
    // ends the drag before target_, which is 0 when no dust is left, is used as an index.
    plan.reached = [this, s] { return s->activeTool != 3 || s->wallDust[target_]->getOpacity() == 0; };
    plan.rubMoves = kRubMoves;
    plan.onePerGesture = false;
    carry_.start(plan, hand);
    return Status::Playing;
}

// The spray reaches through its hidden hit area below the finger, so that is what is aimed.
RoomPlanner::Status RoomPlanner::floorDust(Hand& hand) {
    CleaningScene* s = scene_;
    if (s->floorDustCount >= 2) {
        const eng::Layer* panel = s->decorationPanel;
        // The panel slides in from its starting height, so it must both rest at y = 0 and have no
        // action left before an ornament can be picked from it.
        if (panel && panel->getPositionY() == 0 && !busy(panel) && takesTouches()) finishStage(hand, Ornaments);
        return waitFor("the decoration panel to come in");
    }
    if (!toolHome(4) || !takesTouches()) return waitFor("the spray to be home and the room to take touches");
    // The scene wears floor dust down only through this area, so without it the spraying would
    // never finish.
    if (!s->sprayHitArea) return stuck("the spray has no hit area");
    auto next = [s]() -> int {
        for (int k = 1; k <= 2; ++k)
            if (s->floorDust[k] && s->floorDust[k]->getOpacity() > 0) return k;
        return 0;
    };
    target_ = next();
    if (!target_) return stuck("no floor dust left but the stage goes on");
    std::optional<eng::Vec2> press = freePoint(s, boxOf(s->panelItems.at(4)), buttonBoxes());
    if (!press) return stuck("the spray lies under the buttons");
    Carry::Plan plan;
    plan.press = *press;
    plan.taken = [s] { return s->activeTool == 4; };
    // The drag steers this node onto the dust, not the spray's picture, which hangs 300 higher.
    plan.carried = [s]() -> const eng::Node* { return s->sprayHitArea; };
    plan.target = [this, s, next]() -> std::optional<eng::Vec2> {
        if (s->activeTool != 4) return std::nullopt;
        target_ = next();
        if (!target_) return std::nullopt;
        return s->floorDust[target_]->getPosition();
    };
    plan.reached = [this, s] { return s->activeTool != 4 || s->floorDust[target_]->getOpacity() == 0; };
    plan.rubMoves = kRubMoves;
    plan.onePerGesture = false;
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- stage 5: every ornament from the panel onto its silhouette ----------------------------------

RoomPlanner::Status RoomPlanner::turnPageFor(Hand& hand, int i) {
    CleaningScene* s = scene_;
    int lastShown = -1;
    std::vector<eng::Rect> shown;
    for (size_t j = 0; j < s->fixItems.size(); ++j) {
        const eng::Sprite* item = s->fixItems.at(j);
        // Ornaments on other pages have scale 0, so whatever is larger is on the page now shown.
        if (!item || item->getScaleX() <= 0) continue;
        lastShown = static_cast<int>(j);
        shown.push_back(item->getBoundingBox());
    }
    if (lastShown < 0) return waitFor("a panel page to show");
    // Called only while ornament i is hidden, so the last one shown tells the direction. With 0 to
    // 3 showing and i = 5, 3 < 5 calls for the next arrow; with 4 to 7 showing and i = 2 it is the
    // previous one. Each call turns at most one page.
    eng::Sprite* arrow = lastShown < i ? s->nextArrow : s->prevArrow;
    if (!arrow) return stuck("the panel has no arrow towards ornament " + std::to_string(i));
    if (busy(arrow) || arrow->getOpacity() != 255) return waitFor("a panel arrow to take taps");
    // A press on a shown ornament would take it before the arrow is served.
    std::vector<eng::Rect> avoid{boxOf(s->menuButton), boxOf(s->videoButton), boxOf(s->cameraButton)};
    // The list is built by hand because buttonBoxes() contains both arrows, and the arrow could
    // then not be pressed at all.
    avoid.insert(avoid.end(), shown.begin(), shown.end());
    std::optional<eng::Vec2> press = freePoint(s, arrow->getBoundingBox(), avoid);
    if (!press) return stuck("the panel arrow is covered by ornaments");
    hand.tap(*press);
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::ornaments(Hand& hand) {
    CleaningScene* s = scene_;
    const int count = static_cast<int>(s->fixItems.size());
    // Ornaments are placed in index order, and tag 2 is the scene's own mark for a filled spot. A
    // missing spot also stops the count here, so that the check below can report it.
    int i = 0;
    while (i < count && s->fixItemSpots.at(i) && s->fixItemSpots.at(i)->getTag() == 2) ++i;
    if (i == count) {
        // All spots being filled is not the end yet: the planner waits until the scene's own tag
        // is 1.
        if (s->getTag() == 1) finishStage(hand, Photograph);
        return waitFor("the reward for the last ornament");
    }
    eng::Layer* panel = s->decorationPanel;
    eng::Sprite* item = s->fixItems.at(i);
    eng::Sprite* copy = s->fixItemCopies.at(i);
    eng::Sprite* spot = s->fixItemSpots.at(i);
    if (!panel || !item || !copy || !spot) return stuck("ornament " + std::to_string(i) + " is missing a picture");
    // The press point is worked out from where the panel stands now, so a panel still sliding
    // would have moved on by the time the touch arrives.
    if (!takesTouches() || busy(panel) || panel->getPositionY() != 0)
        return waitFor("the panel to stand still and the room to take touches");
    if (item->getScaleX() <= 0) return turnPageFor(hand, i);
    if (busy(item)) return waitFor("an ornament to finish growing in");
    std::vector<eng::Rect> avoid = buttonBoxes();
    for (int j = 0; j < i; ++j) {
        const eng::Sprite* other = s->fixItems.at(j);
        if (other && other->getScaleX() > 0 && s->fixItemSpots.at(j)->getTag() != 2)
            avoid.push_back(other->getBoundingBox());
    }
    std::optional<eng::Vec2> inPanel = freePoint(panel, item->getBoundingBox(), avoid);
    if (!inPanel) return stuck("ornament " + std::to_string(i) + " is covered by buttons or other ornaments");
    Carry::Plan plan;
    // The free point was found in the panel's coordinates, but the hand works in the room's, so it
    // goes through world space from one to the other.
    plan.press = s->convertToNodeSpace(panel->convertToWorldSpace(*inPanel));
    // Exactly ornament i must have been taken. If the press picks up a different one, it does not
    // count as taken.
    plan.taken = [s, i] { return s->selectedFixItem == i; };
    plan.carried = [copy]() -> const eng::Node* { return copy; };
    // The copy is led to the spot's own position, which is the very point the scene wants inside
    // the copy's box.
    plan.target = [spot] { return std::optional<eng::Vec2>(spot->getPosition()); };
    plan.reached = [spot] { return spot->getTag() == 2; };
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- the photograph and the way out ---------------------------------------------------------------

RoomPlanner::Status RoomPlanner::photograph(Hand& hand) {
    CleaningScene* s = scene_;
    eng::Sprite* camera = s->cameraButton;
    if (!camera) return stuck("the room has no camera button");
    // One call makes the tap and later calls look for its effect, so tapped_ and tappedAt_ carry
    // the state between them.
    if (tapped_) {
        // The press animation shows the game took the picture.
        if (busy(camera)) {
            finishStage(hand, Leaving);
            return Status::Playing;
        }
        // For a tap made at frame 1000, frames up to 1029 wait. At 1030 it counts as lost, and
        // this same call may already tap again.
        if (now_ - tappedAt_ < kPhotoAnswerFrames) return waitFor("the camera button to answer its tap");
        tapped_ = false;
        if (++misses_ > kMaxMisses) return stuck("the camera button does not answer");
    }
    if (!takesTouches() || busy(camera)) return waitFor("the camera button to take a tap");
    // The camera's own box is left out of the list, which is why buttonBoxes() does not serve
    // here.
    std::optional<eng::Vec2> press =
        freePoint(s, camera->getBoundingBox(), {boxOf(s->menuButton), boxOf(s->videoButton), boxOf(s->nextArrow),
                                                boxOf(s->prevArrow)});
    if (!press) return stuck("the camera button is covered");
    hand.tap(*press);
    tapped_ = true;
    tappedAt_ = now_;
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::leaving(Hand& hand) {
    CleaningScene* s = scene_;
    eng::Sprite* menu = s->menuButton;
    if (!menu) return stuck("the room has no menu button");
    // Success does not show up here: when the tap works the room goes away, and plan() returns
    // Done before it gets this far. Reaching this point after 300 frames means that the tap had no
    // effect.
    if (tapped_) {
        if (now_ - tappedAt_ < kMenuAnswerFrames) return waitFor("the room to leave after the menu tap");
        tapped_ = false;
        if (++misses_ > kMaxMisses) return stuck("the menu button does not lead out");
    }
    // The camera's press animation has to finish first, since the stage before ended as soon as
    // that animation began.
    if (!takesTouches() || busy(s->cameraButton)) return waitFor("the menu button to take a tap");
    std::optional<eng::Vec2> press =
        freePoint(s, menu->getBoundingBox(), {boxOf(s->videoButton), boxOf(s->cameraButton), boxOf(s->nextArrow),
                                              boxOf(s->prevArrow)});
    if (!press) return stuck("the menu button is covered");
    hand.tap(*press);
    tapped_ = true;
    tappedAt_ = now_;
    return Status::Playing;
}
