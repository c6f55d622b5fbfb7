// The autoplay's moves inside a room, stage by stage.
#include "player/bots/room_planner.h"

#include "app/helpers.h"
#include "player/bots/hand.h"
#include "player/scene_watch.h"
#include "engine/director.h"
#include "engine/log.h"

using RoomStage = cleaning::Stage;
using cleaning::kTapSlot;
using cleaning::kSoapSlot;
using cleaning::kSpraySlot;

namespace {

// Presses that take nothing, per stage, before the planner stops trying.
constexpr int kMaxMisses = 12;
// Frames after the photograph or menu tap before the tap counts as lost and is made again.
constexpr uint64_t kPhotoAnswerFrames = 30;
// At the 60 frames a second that step() counts by, this is five seconds, against half a second for
// the camera: the menu tap is answered by the scene going away, not by a button's animation.
constexpr uint64_t kMenuAnswerFrames = 300;
// Rubbing takes 5 of 255 opacity a move and a dust goes below 30 at the 46th; some to spare.
constexpr int kRubMoves = 80;

// Indexed by the stage number, so the order must stay that of RoomPlanner::Stage. The names become
// part of the screenshot names in finishStage().
constexpr const char* kStageNames[] = {"entering",   "rubbish",   "white-dust", "wall-dust",
                                       "floor-dust", "ornaments", "photograph", "leaving"};

// Null counts as idle, so callers that need the node to exist test hasPicture() as well.
bool busy(const eng::Node* n) { return n && n->getNumberOfRunningActions() > 0; }

// Lets a button the room lacks stand in a list of boxes to avoid without a null test at the call.
eng::Rect boxOf(const eng::Node* n) { return n ? n->getBoundingBox() : eng::Rect(); }

}  // namespace

RoomPlanner::Errand RoomPlanner::Errand::stages(Stage first, Stage last) { return {first, last}; }
RoomPlanner::Errand RoomPlanner::Errand::stages(RoomStage first, RoomStage last) { return {of(first), of(last)}; }
// First and last stage are the same, so the finishStage() call that follows the placing ends the
// errand with Done.
RoomPlanner::Errand RoomPlanner::Errand::place(int ornament) {
    return {of(RoomStage::Ornaments), of(RoomStage::Ornaments), ornament};
}
// Differs from place() in how it ends: nextOrnament() gives it up after one lifted drag, even if
// the ornament was not placed.
RoomPlanner::Errand RoomPlanner::Errand::drop(int ornament, eng::Vec2 at) {
    return {of(RoomStage::Ornaments), of(RoomStage::Ornaments), ornament, at};
}
// The fields are filled by position, so -1 and nullopt must stand before the page. ornaments()
// looks at the page first and then touches no ornament.
RoomPlanner::Errand RoomPlanner::Errand::showPage(int page) {
    return {of(RoomStage::Ornaments), of(RoomStage::Ornaments), -1, std::nullopt, page};
}

// className_ is read from room_, which works because room_ is declared before it. Starting at
// errand.first means that an errand beginning at a later stage skips the wait in Entering; the
// stage's own tests for touches must then do that work.
RoomPlanner::RoomPlanner(const CleaningScene& scene, uint64_t frame, const Errand& errand)
    : room_(scene), errand_(errand), className_(room_.className()), stage_(errand.first), stageStart_(frame),
      now_(frame) {}

RoomPlanner::RoomPlanner(const CleaningScene& scene, uint64_t frame) : RoomPlanner(scene, frame, Errand()) {}

bool roomTakesTouches(const RoomView& room) {
    eng::Director* d = eng::Director::getInstance();
    // The order matters: comparing the layers comes first, so the room is asked whether its touch
    // is enabled only while its layer is the one on stage.
    return sceneLayer(d->getRunningScene()) == &room.layer() && !d->isInTransition() &&
           d->getEventDispatcher()->acceptsInput() && room.touchEnabled();
}

// Weaker than takesTouches(): it stays true through a transition or while input is off. plan() and
// stuck() ask it before they read the room's state.
bool RoomPlanner::present() const {
    return sceneLayer(eng::Director::getInstance()->getRunningScene()) == &room_.layer();
}

bool RoomPlanner::takesTouches() const { return roomTakesTouches(room_); }

// Being near home is not enough, since a tool still moving could pass through the spot; it must
// also have no action running. The half unit allows for rounding: a tool at (100.3, 50) with its
// home at (100, 50) is home.
bool RoomPlanner::toolHome(int tool) const {
    const eng::Sprite* t = room_.tool(tool);
    return hasPicture(t) && !busy(t) && t->getPosition().distance(room_.toolHome(tool)) < 0.5f;
}

// The HUD buttons, and the page arrows at their panel coordinates: touch began tests the arrows
// there against the layer's touch point, wherever the panel stands.
std::vector<eng::Rect> RoomPlanner::buttonBoxes() const {
    std::vector<eng::Rect> boxes;
    const eng::Node* buttons[] = {room_.menuButton(), room_.videoButton(), room_.cameraButton(), room_.nextArrow(),
                                  room_.prevArrow()};
    // Buttons the room lacks are left out, so the list can be shorter than five and a box's place
    // in it tells nothing.
    for (const eng::Node* n : buttons)
        if (n) boxes.push_back(n->getBoundingBox());
    return boxes;
}

// Gives an empty string outside the room's own five stages, and stuck() then leaves out the
// brackets.
std::string RoomPlanner::progress() const {
    if (!inRoomStage()) return "";
    switch (static_cast<RoomStage>(stage_)) {
        case RoomStage::Rubbish:
            return eng::format("%d of %d pieces of rubbish binned", room_.binned(), room_.rubbishCount());
        case RoomStage::WhiteDust:
            return eng::format("%d of %d white dust tapped away", room_.whiteDustCleared(), kWhiteDustPieces);
        case RoomStage::WallDust:
            return eng::format("%d of %d wall dust rubbed off", room_.wallDustCleared(), kWallDustPieces);
        case RoomStage::FloorDust:
            return eng::format("%d of %d floor dust sprayed off", room_.floorDustCleared(), kFloorDustPieces);
        case RoomStage::Ornaments:
            return eng::format("%d of %d ornaments placed", room_.placedCount(), room_.ornamentCount());
        case RoomStage::Complete: break;
    }
    return "";
}

// Queues nothing, so the game runs one frame on and the stage is judged afresh at the next plan().
// The words are kept because step() quotes the last of them when the stage runs out of time.
RoomPlanner::Status RoomPlanner::waitFor(const char* what) {
    waitingFor_ = what;
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::stuck(const std::string& why) {
    reason_ = why;
    // The counts in progress() come from the room, so they are read only while it is still on
    // stage.
    if (present()) {
        const std::string done = progress();
        if (!done.empty()) reason_ += " (" + done + ")";
    }
    return Status::Stuck;
}

// The one way from a stage to the next. A stage calls it only when what the following stage needs
// is ready, such as its tool at home.
RoomPlanner::Status RoomPlanner::finishStage(Hand& hand) {
    waitingFor_ = "nothing";
    // Entering, the photograph and the way out get no screenshot. For class Room at stage 3 the
    // name is "Room-3-wall-dust".
    if (inRoomStage())
        hand.shot(className_ + "-" + std::to_string(stage_) + "-" + kStageNames[stage_]);
    if (stage_ == errand_.last) {
        // Kept for good: from now on plan() answers Done without looking at the room, which may be
        // gone by then.
        done_ = true;
        return Status::Done;
    }
    stage_ = static_cast<Stage>(stage_ + 1);
    // The time limit and the counters below hold per stage, so a slow or clumsy stage takes
    // nothing from the next one's allowance.
    stageStart_ = now_;
    misses_ = 0;
    drops_ = 0;
    // The photograph and the way out share this flag. Left set, it would make leaving() wait for a
    // menu tap that was not made, and plan() would take a room that closed by itself for a proper
    // exit.
    tapped_ = false;
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::plan(std::deque<ScriptCommand>& out, uint64_t frame) {
    now_ = frame;
    if (done_) return Status::Done;
    // Must come before step(), which reads the room's nodes freely.
    if (!present()) {
        // The usual end of a whole room: leaving() itself does not report Done, it taps and waits
        // until the scene is gone. A room that closes at another stage, or before the menu tap, is
        // a failure.
        if (stage_ == Leaving && tapped_) return Status::Done;
        return stuck("the room closed before it was finished");
    }
    Hand hand(out, &room_.layer(), touches_, beyondWindow_);
    const Status status = step(hand, frame);
    // A touch outside the window turns the frame into a failure, named by what the gesture was
    // reaching for. A step that is already stuck keeps its own, more exact reason.
    if (status != Status::Stuck && hand.strayed()) return stuck(outOfReach(reaching_, *hand.strayed()));
    return status;
}

RoomPlanner::Status RoomPlanner::step(Hand& hand, uint64_t frame) {
    // A drag spans many frames, and while it runs no stage code is called. That keeps target_ and
    // before_ steady for the drag's callbacks and prevents a second press during the first.
    if (carry_.active()) {
        waitingFor_ = "a drag to end";
        const Carry::Result result = carry_.step(hand, room_);
        if (result == Carry::Result::OutOfReach)
            return stuck("cannot reach " + carry_.targetName() + ": the finger would have to leave the window");
        // Only a press that took nothing raises the count. Twelve are forgiven and the thirteenth
        // ends the attempt; the count starts again with the next stage.
        if (result == Carry::Result::NotTaken && ++misses_ > kMaxMisses)
            return stuck(eng::format("%d presses took nothing", misses_));
        // Counted whether or not the drag reached its goal; this is what ends a drop errand.
        if (result == Carry::Result::Lifted) ++drops_;
        return Status::Playing;
    }
    // The limit is 120 * 60 = 7200 frames since the stage began, and frame 7201 is the first
    // beyond it.
    if (frame - stageStart_ > static_cast<uint64_t>(kStageSeconds * 60))
        return stuck(eng::format("no end after %.0f s of game time, waiting for %s", static_cast<double>(kStageSeconds),
                                 waitingFor_.c_str()));
    // The room's own five stages match no case and fall through to playRoomStage() below, where
    // their numbers are those of cleaning::Stage.
    switch (stage_) {
        case Entering:
            if (takesTouches()) return finishStage(hand);
            return waitFor("the room to take touches");
        case Photograph: return photograph(hand);
        case Leaving: return leaving(hand);
    }
    return playRoomStage(hand, static_cast<RoomStage>(stage_));
}

RoomPlanner::Status RoomPlanner::playRoomStage(Hand& hand, RoomStage stage) {
    switch (stage) {
        case RoomStage::Rubbish: return rubbish(hand);
        case RoomStage::WhiteDust: return whiteDust(hand);
        case RoomStage::WallDust: return wallDust(hand);
        case RoomStage::FloorDust: return floorDust(hand);
        case RoomStage::Ornaments: return ornaments(hand);
        // Has the same number as Photograph, which step() has dealt with before it comes here.
        case RoomStage::Complete: break;
    }
    return Status::Playing;
}

// ---- stage 1: each piece of rubbish carried into the bin zone -------------------------------------

RoomPlanner::Status RoomPlanner::rubbish(Hand& hand) {
    const RoomView& s = room_;
    // The stage being over is not enough: whiteDust() presses the tap tool, so the stage is held
    // open until that tool rests at home.
    if (s.stageOver(RoomStage::Rubbish)) {
        if (toolHome(kTapSlot) && takesTouches()) return finishStage(hand);
        return waitFor("the tap tool to come in");
    }
    if (!takesTouches()) return waitFor("the room to take touches");
    // Of overlapping pieces the lowest index is taken, so a press keeps clear of earlier ones.
    std::vector<eng::Rect> avoid = buttonBoxes();
    std::optional<eng::Vec2> press;
    for (int i = 0; i < s.rubbishCount(); ++i) {
        const eng::Sprite* item = s.rubbish(i);
        if (!hasPicture(item) || item->getScaleX() <= 0) continue;
        // A moving piece is not pressed, as its box would have shifted by the time the finger
        // lands, but it still joins the boxes to avoid below.
        if (!press && !busy(item)) {
            press = freePoint(&s.layer(), item->getBoundingBox(), avoid);
            // Rewritten for each candidate until a press is found, so in the end it names the
            // piece that is pressed.
            reaching_ = "piece of rubbish " + std::to_string(i);
        }
        avoid.push_back(item->getBoundingBox());
    }
    if (!press) return waitFor("a loose piece of rubbish to lie still");
    // The drag has succeeded when the count passes this value: with 3 pieces binned now, reached
    // turns true at 4.
    before_ = s.binned();
    // The carried piece's box must meet the bin zone: aim at its middle.
    const eng::Rect zone = s.binZone();
    const eng::Vec2 middle(zone.getMidX(), zone.getMidY());
    Carry::Plan plan;
    plan.press = *press;
    // The callbacks run on later frames, when this function has returned, so they hold their own
    // copy of the view. Whichever piece is held counts as taken, and the next callback follows
    // that one.
    plan.taken = [s] { return s.heldRubbish() >= 0; };
    plan.carried = [s]() -> const eng::Node* { return s.heldRubbish() >= 0 ? s.rubbish(s.heldRubbish()) : nullptr; };
    plan.target = [middle] { return std::optional<eng::Vec2>(middle); };
    plan.reached = [this, s] { return s.binned() > before_; };
    plan.targetName = "the bin zone";
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- stage 2: the tap tool touched to each white dust ---------------------------------------------

RoomPlanner::Status RoomPlanner::whiteDust(Hand& hand) {
    const RoomView& s = room_;
    if (s.stageOver(RoomStage::WhiteDust)) {
        if (toolHome(kSoapSlot) && takesTouches()) return finishStage(hand);
        return waitFor("the soap to come in");
    }
    if (!toolHome(kTapSlot) || !takesTouches()) return waitFor("the tap tool to be home and the room to take touches");
    // Dusts are numbered from 1, so 0 can mean none. One that is shrinking has been hit already
    // and is passed over: with dust 1 gone, 2 shrinking and 3 whole, the target is 3.
    target_ = 0;
    for (int k = 1; k <= kWhiteDustPieces && !target_; ++k)
        if (hasPicture(s.whiteDust(k)) && s.whiteDust(k)->getScaleX() > 0 && !busy(s.whiteDust(k))) target_ = k;
    // The stage is not over yet but no dust is left to hit, so the last ones are still in their
    // animation.
    if (!target_) return waitFor("the white dust to shrink away");
    std::optional<eng::Vec2> press = freePoint(&s.layer(), boxOf(s.tool(kTapSlot)), buttonBoxes());
    if (!press) return stuck("the tap tool lies under the buttons");
    reaching_ = "the tap tool";
    Carry::Plan plan;
    plan.targetName = "white dust " + std::to_string(target_);
    plan.press = *press;
    plan.taken = [s] { return s.heldTool() == kTapSlot; };
    plan.carried = [s]() -> const eng::Node* { return s.tool(kTapSlot); };
    // Reads target_ when called, which is sound because whiteDust() does not run again, and so
    // does not change it, until this drag has ended.
    plan.target = [this, s] { return std::optional<eng::Vec2>(s.whiteDust(target_)->getPosition()); };
    // A hit switches touch off at once, so the rest of this gesture would go unheard.
    plan.reached = [this, s] {
        const eng::Sprite* dust = s.whiteDust(target_);
        return busy(dust) || dust->getScaleX() <= 0 || !s.touchEnabled();
    };
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- stages 3 and 4: soap and spray rubbed over each dust in one gesture --------------------------

RoomPlanner::Status RoomPlanner::rubDust(Hand& hand, const Rubbing& r) {
    const RoomView& s = room_;
    // The callers pass a temporary, so the callbacks below copy out the fields they need instead
    // of holding on to r.
    const int tool = r.tool;
    auto dust = [s, of = r.dust](int k) { return (s.*of)(k); };
    // Finds the lowest numbered dust still visible, or 0. Opacity is the measure here, not scale
    // as with the white dust, because rubbing fades a dust bit by bit.
    auto next = [dust, count = r.count]() -> int {
        for (int k = 1; k <= count; ++k)
            if (hasPicture(dust(k)) && dust(k)->getOpacity() > 0) return k;
        return 0;
    };
    target_ = next();
    if (!target_) return stuck(std::string("no ") + r.dustName + " left but the stage goes on");
    std::optional<eng::Vec2> press = freePoint(&s.layer(), boxOf(s.tool(tool)), buttonBoxes());
    if (!press) return stuck(std::string(r.toolName) + " lies under the buttons");
    reaching_ = r.toolName;
    Carry::Plan plan;
    plan.targetName = std::string("the ") + r.dustName;
    plan.press = *press;
    plan.taken = [s, tool] { return s.heldTool() == tool; };
    // The finger presses the tool's picture, but this node is the one brought to the dust. For the
    // soap they are the same; for the spray they are not.
    plan.carried = [reach = r.reach]() -> const eng::Node* { return reach; };
    // Asked afresh during the gesture, it moves target_ on as soon as a dust has faded, so one
    // press can clear several. It gives no target once the tool is out of hand or no dust is left.
    plan.target = [this, s, tool, dust, next]() -> std::optional<eng::Vec2> {
        if (s.heldTool() != tool) return std::nullopt;
        target_ = next();
        if (!target_) return std::nullopt;
        return dust(target_)->getPosition();
    };
    plan.reached = [this, s, tool, dust] { return s.heldTool() != tool || dust(target_)->getOpacity() == 0; };
    plan.rubMoves = kRubMoves;
    plan.onePerGesture = false;
    carry_.start(plan, hand);
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::wallDust(Hand& hand) {
    const RoomView& s = room_;
    if (s.stageOver(RoomStage::WallDust)) {
        if (toolHome(kSpraySlot) && takesTouches()) return finishStage(hand);
        return waitFor("the spray to come in");
    }
    // After a gesture that left some dust, the tool must first be back at home; pressing where it
    // passes could miss it.
    if (!toolHome(kSoapSlot) || !takesTouches()) return waitFor("the soap to be home and the room to take touches");
    return rubDust(hand, {kSoapSlot, s.tool(kSoapSlot), &RoomView::wallDust, kWallDustPieces, "the soap", "wall dust"});
}

// The spray reaches through its hidden hit area below the finger, so that is what is aimed.
RoomPlanner::Status RoomPlanner::floorDust(Hand& hand) {
    const RoomView& s = room_;
    if (s.stageOver(RoomStage::FloorDust)) {
        // No tool follows this stage. What the ornaments need is the panel, which counts as in
        // when it rests at height 0 with no action running.
        const eng::Layer* panel = s.panel();
        if (panel && panel->getPositionY() == 0 && !busy(panel) && takesTouches())
            return finishStage(hand);
        return waitFor("the decoration panel to come in");
    }
    if (!toolHome(kSpraySlot) || !takesTouches()) return waitFor("the spray to be home and the room to take touches");
    if (!hasPicture(s.sprayReach())) return stuck("the spray has no hit area");
    return rubDust(hand,
                   {kSpraySlot, s.sprayReach(), &RoomView::floorDust, kFloorDustPieces, "the spray", "floor dust"});
}

// ---- stage 5: every ornament from the panel onto its silhouette ----------------------------------

int RoomPlanner::nextOrnament() const {
    // The lowest unplaced index comes first, so a drag that missed is simply tried again with the
    // same ornament. A drop errand is the exception: one lifted drag and it is over.
    const int count = room_.ornamentCount();
    if (errand_.ornament >= 0) {
        const int i = errand_.ornament;
        const bool over = room_.placed(i) || (errand_.dropAt && drops_ > 0);
        return over ? -1 : i;
    }
    for (int i = 0; i < count; ++i)
        if (!room_.placed(i)) return i;
    return -1;
}

RoomPlanner::Status RoomPlanner::turnPageTowards(Hand& hand, int page) {
    const RoomView& s = room_;
    // Being on the page already while the ornament has no size means that it has yet to grow in;
    // another tap would turn past it.
    if (s.panelPage() == page) return waitFor("the page's ornaments to show");
    std::vector<eng::Rect> shown;
    for (int i = 0; i < s.ornamentCount(); ++i) {
        const eng::Sprite* item = s.ornament(i);
        if (hasPicture(item) && item->getScaleX() > 0) shown.push_back(item->getBoundingBox());
    }
    // One tap turns towards the page, not straight to it. From page 0 to page 2 the next arrow is
    // tapped, and a later frame finds the page still short and taps again.
    const eng::Sprite* arrow = s.panelPage() < page ? s.nextArrow() : s.prevArrow();
    if (!hasPicture(arrow)) return stuck("the panel has no arrow towards page " + std::to_string(page));
    if (busy(arrow) || !cleaning::leadsOn(arrow)) return waitFor("a panel arrow to take taps");
    // A press on a shown ornament would take it before the arrow is served.
    std::vector<eng::Rect> avoid{boxOf(s.menuButton()), boxOf(s.videoButton()), boxOf(s.cameraButton())};
    // The arrows' own boxes are missing from this list on purpose: with those of buttonBoxes() the
    // arrow would cover itself and leave no free point.
    avoid.insert(avoid.end(), shown.begin(), shown.end());
    std::optional<eng::Vec2> press = freePoint(&s.layer(), arrow->getBoundingBox(), avoid);
    if (!press) return stuck("the panel arrow is covered by ornaments");
    reaching_ = "the panel arrow towards page " + std::to_string(page);
    hand.tap(*press);
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::ornaments(Hand& hand) {
    const RoomView& s = room_;
    const int count = s.ornamentCount();
    if (errand_.page >= 0) {
        // Tested before touches are, so an errand for the page already showing ends without a tap.
        if (s.panelPage() == errand_.page) return finishStage(hand);
        if (!takesTouches()) return waitFor("the room to take touches");
        return turnPageTowards(hand, errand_.page);
    }
    // Must come before nextOrnament(), which asks the room about this index as it stands. The -1
    // of a whole stage passes.
    if (errand_.ornament >= count) return stuck("the room has no ornament " + std::to_string(errand_.ornament));
    const int i = nextOrnament();
    if (i < 0) {
        // One ornament is an errand of its own; the whole stage ends with the room's reward.
        if (errand_.ornament >= 0 || s.rewarded()) return finishStage(hand);
        // All ornaments are placed, but the stage stays open until the room has given its reward.
        return waitFor("the reward for the last ornament");
    }
    const eng::Layer* panel = s.panel();
    const eng::Sprite* item = s.ornament(i);
    const eng::Sprite* copy = s.ornamentCopy(i);
    const eng::Sprite* spot = s.silhouette(i);
    if (!panel || !hasPicture(item) || !hasPicture(copy) || !hasPicture(spot))
        return stuck("ornament " + std::to_string(i) + " is missing a picture");
    if (!takesTouches() || busy(panel) || panel->getPositionY() != 0)
        return waitFor("the panel to stand still and the room to take touches");
    // Three ornaments to a page.
    if (item->getScaleX() <= 0) return turnPageTowards(hand, i / 3);
    // Has size but is still animating: its box is changing, so a point chosen now might not hold.
    if (busy(item)) return waitFor("an ornament to finish growing in");
    std::vector<eng::Rect> avoid = buttonBoxes();
    // Ornaments with a lower index are kept clear of, as with the rubbish. Those already placed,
    // or on a page not shown, do not block the press.
    for (int j = 0; j < i; ++j) {
        const eng::Sprite* other = s.ornament(j);
        if (hasPicture(other) && other->getScaleX() > 0 && !s.placed(j)) avoid.push_back(other->getBoundingBox());
    }
    std::optional<eng::Vec2> inPanel = freePoint(panel, item->getBoundingBox(), avoid);
    if (!inPanel) return stuck("ornament " + std::to_string(i) + " is covered by buttons or other ornaments");
    // A drop errand can aim away from the silhouette; reached below still asks the silhouette, so
    // such a drop does not count as placing.
    const eng::Vec2 target = errand_.dropAt ? *errand_.dropAt : spot->getPosition();
    reaching_ = "ornament " + std::to_string(i) + " in the panel";
    Carry::Plan plan;
    plan.targetName = "the silhouette of ornament " + std::to_string(i);
    // The free point was found in the panel's coordinates while the hand touches in the layer's,
    // so it goes through world space.
    plan.press = s.layer().convertToNodeSpace(panel->convertToWorldSpace(*inPanel));
    plan.taken = [s, i] { return s.heldOrnament() == i; };
    // The copy is what follows the finger, so it is steered to the target, not the picture in the
    // panel.
    plan.carried = [copy]() -> const eng::Node* { return copy; };
    plan.target = [target] { return std::optional<eng::Vec2>(target); };
    plan.reached = [spot] { return cleaning::isPlaced(spot); };
    carry_.start(plan, hand);
    return Status::Playing;
}

// ---- the photograph and the way out ---------------------------------------------------------------

RoomPlanner::Status RoomPlanner::photograph(Hand& hand) {
    const RoomView& s = room_;
    const eng::Sprite* camera = s.cameraButton();
    if (!hasPicture(camera)) return stuck("the room has no camera button");
    // Two phases share this function: without a tap out it makes one, with a tap out it watches
    // for the answer.
    if (tapped_) {
        // The press animation shows the game took the picture.
        if (busy(camera)) return finishStage(hand);
        // A tap made at frame 1000 is waited for through frame 1029; at 1030 it counts as a miss
        // and a new one may go out in the same call.
        if (now_ - tappedAt_ < kPhotoAnswerFrames) return waitFor("the camera button to answer its tap");
        tapped_ = false;
        if (++misses_ > kMaxMisses) return stuck("the camera button does not answer");
    }
    if (!takesTouches() || busy(camera)) return waitFor("the camera button to take a tap");
    // The camera's own box is left out of the boxes to avoid, or no point of it would be free.
    std::optional<eng::Vec2> press = freePoint(
        &s.layer(), camera->getBoundingBox(),
        {boxOf(s.menuButton()), boxOf(s.videoButton()), boxOf(s.nextArrow()), boxOf(s.prevArrow())});
    if (!press) return stuck("the camera button is covered");
    reaching_ = "the camera button";
    hand.tap(*press);
    tapped_ = true;
    tappedAt_ = now_;
    return Status::Playing;
}

RoomPlanner::Status RoomPlanner::leaving(Hand& hand) {
    const RoomView& s = room_;
    const eng::Sprite* menu = s.menuButton();
    if (!hasPicture(menu)) return stuck("the room has no menu button");
    // Reaching this line with the tap out means the room is still on stage, since plan() returns
    // before step() once it has gone.
    if (tapped_) {
        if (now_ - tappedAt_ < kMenuAnswerFrames) return waitFor("the room to leave after the menu tap");
        tapped_ = false;
        if (++misses_ > kMaxMisses) return stuck("the menu button does not lead out");
    }
    // The camera button may still be playing the animation that ended the photograph stage; the
    // menu is tapped after it.
    if (!takesTouches() || busy(s.cameraButton())) return waitFor("the menu button to take a tap");
    std::optional<eng::Vec2> press = freePoint(
        &s.layer(), menu->getBoundingBox(),
        {boxOf(s.videoButton()), boxOf(s.cameraButton()), boxOf(s.nextArrow()), boxOf(s.prevArrow())});
    if (!press) return stuck("the menu button is covered");
    reaching_ = "the menu button";
    hand.tap(*press);
    // Also tells plan() that the room's closing from here on is the wanted exit.
    tapped_ = true;
    tappedAt_ = now_;
    return Status::Playing;
}
