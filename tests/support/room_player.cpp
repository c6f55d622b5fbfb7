// The tests' room player: the autoplay's planner, fed into a GameWorld.
#include "tests/support/room_player.h"

#include <deque>

#include "cleaning/room_view.h"
#include "player/bots/hand.h"
#include "player/input_queue.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "tests/support/game_world.h"

namespace {

using Errand = RoomPlanner::Errand;
using cleaning::Stage;

// The planner's touches, already in window pixels, straight into the headless runner.
class RunnerFinger : public InputTarget {
public:
    explicit RunnerFinger(eng::HeadlessRunner& runner) : runner_(runner) {}
    void deliver(const ScriptCommand& c) override {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
            case Kind::Down: runner_.touchDown(c.at.x, c.at.y); break;
            case Kind::Move: runner_.touchMove(c.at.x, c.at.y); break;
            case Kind::Up: runner_.touchUp(c.at.x, c.at.y); break;
            case Kind::Cancel: runner_.touchCancel(c.at.x, c.at.y); break;
            default: break;  // the stage pictures are the player's business, not a test's
        }
    }

private:
    eng::HeadlessRunner& runner_;
};

// Asks the planner whenever the queue runs dry, as the autoplay does, and keeps its answer.
class PlannerFeed : public InputSource {
public:
    PlannerFeed(RoomPlanner& planner, const InputQueue& clock) : planner_(planner), clock_(clock) {}
    void refill(std::deque<ScriptCommand>& queue) override { status = planner_.plan(queue, clock_.frame()); }
    bool finished() const override { return status != RoomPlanner::Status::Playing; }

    RoomPlanner::Status status = RoomPlanner::Status::Playing;

private:
    RoomPlanner& planner_;
    const InputQueue& clock_;
};

}  // namespace

RoomPlayer::RoomPlayer(GameWorld& world) : world_(world) {
    scene_ = dynamic_cast<CleaningScene*>(world.layer());
    if (!scene_) failure_ = "no cleaning scene is running";
}

bool RoomPlayer::fail(const std::string& why) {
    failure_ = why;
    return false;
}

bool RoomPlayer::play(const Errand& errand) {
    if (!scene_) return fail("no cleaning scene is running");
    RoomPlanner planner(*scene_, 0, errand);
    const RoomView room(*scene_);
    // The portrait design puts things beyond a portrait window's edges; the design is still
    // played there to show it works as specified, though no finger could reach them.
    if (!world_.landscape()) planner.touchBeyondWindow();
    RunnerFinger finger(world_.runner());
    InputQueue queue(finger);
    PlannerFeed feed(planner, queue);
    queue.setSource(&feed);
    int binned = room.binned();
    for (;;) {
        queue.beforeFrame();
        if (feed.finished()) break;
        world_.runner().step();
        queue.afterFrame();
        // Only while the room is on stage: once it has left it may be gone.
        if (world_.layer() != scene_) continue;
        while (afterEachBin && binned < room.binned()) afterEachBin(++binned);
    }
    if (feed.status == RoomPlanner::Status::Done) return true;
    return fail(planner.className() + " stuck at stage " + std::to_string(planner.stage()) + ": " + planner.reason());
}

bool RoomPlayer::waitUntil(const std::function<bool()>& cond, float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        if (cond()) return true;
        world_.runner().step();
    }
    return cond();
}

bool RoomPlayer::takesTouches() const { return scene_ && roomTakesTouches(RoomView(*scene_)); }

std::optional<eng::Vec2> RoomPlayer::pointIn(const eng::Rect& box, const std::vector<eng::Rect>& avoid) {
    return ::pointIn(box, avoid);
}

bool RoomPlayer::binAllRubbish() { return play(Errand::stages(Stage::Rubbish, Stage::Rubbish)); }
bool RoomPlayer::tapWhiteDust() { return play(Errand::stages(Stage::WhiteDust, Stage::WhiteDust)); }
bool RoomPlayer::rubWallDust() { return play(Errand::stages(Stage::WallDust, Stage::WallDust)); }
bool RoomPlayer::sprayFloorDust() { return play(Errand::stages(Stage::FloorDust, Stage::FloorDust)); }
bool RoomPlayer::placeOrnaments() { return play(Errand::stages(Stage::Ornaments, Stage::Ornaments)); }
bool RoomPlayer::placeOrnament(int i) { return play(Errand::place(i)); }
bool RoomPlayer::turnPageTo(int page) { return play(Errand::showPage(page)); }
bool RoomPlayer::carryOrnament(int i, eng::Vec2 target) { return play(Errand::drop(i, target)); }

bool RoomPlayer::playToReward() { return play(Errand::stages(Stage::Rubbish, Stage::Ornaments)); }

// The planner is done once the room is off stage; the transition away still runs then.
bool RoomPlayer::pressMenu() {
    if (!play(Errand::stages(RoomPlanner::Leaving, RoomPlanner::Leaving))) return false;
    eng::Director* d = eng::Director::getInstance();
    if (!waitUntil([d] { return !d->isInTransition(); }, 5)) return fail("menu: the transition away never ended");
    scene_ = nullptr;
    return true;
}

bool RoomPlayer::playAndLeave() { return playToReward() && pressMenu(); }
