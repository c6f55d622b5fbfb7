// The autoplay's way through the menus, and its report lines.
#include "player/bots/autoplay.h"

#include "app/helpers.h"
#include "cleaning/cleaning_scene.h"
#include "player/bots/hand.h"
#include "player/scene_watch.h"
#include "engine/director.h"
#include "engine/log.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"

namespace {
// The menus register their listeners 2 s after they come on stage; a little more to be sure.
constexpr float kListenerDelay = 2.1f;
// A menu tap that changed nothing is made again after this long.
constexpr uint64_t kRetapFrames = 180;
}  // namespace

// Only copies the job: the play itself runs through refill. legStart_ stays 0, so the first way
// into a room is timed from frame 0 of the clock.
Autoplay::Autoplay(std::vector<int> levels, const InputQueue& clock, const SceneWatch& watch)
    : levels_(std::move(levels)), clock_(clock), watch_(watch) {
    // refill reads levels_[next_] without a bounds check, so an empty list has to count as
    // finished from the start. exitCode is then 0.
    finished_ = levels_.empty();
}

Autoplay::~Autoplay() = default;

const char* Autoplay::roomClass(int level) {
    const RoomContent* room = roomContent(level);
    return room ? room->className : "Scene";
}

// The running scene is on stage with no transition, input is on, and its listeners are there.
bool Autoplay::settled(float listenerDelay) const {
    eng::Director* d = eng::Director::getInstance();
    if (d->isInTransition() || !d->getEventDispatcher()->acceptsInput()) return false;
    // The product is truncated: 2.1f * 60 falls just short of 126, so the screen has settled 125
    // frames after the watch saw it enter. The subtraction is unsigned and relies on enteredAt
    // never lying ahead of the clock.
    return clock_.frame() - watch_.enteredAt() >= static_cast<uint64_t>(listenerDelay * 60);
}

// Ends the whole run, not just this room: finished_ stops refill and stuck_ turns the exit code to
// 1. The log line comes before planner_.reset() because room() passes a reason obtained from the
// planner, which may still point into it.
void Autoplay::giveUp(const std::string& className, int stage, const std::string& why) {
    eng::log("autoplay: %s stuck at stage %d: %s", className.c_str(), stage, why.c_str());
    stuck_ = true;
    finished_ = true;
    planner_.reset();
}

// Makes one decision per call. A call may leave the queue empty, for instance while a menu
// settles, and the choice then falls to a later call. Once a planner exists it alone decides,
// whatever scene is running, until it reports an end.
void Autoplay::refill(std::deque<ScriptCommand>& queue) {
    if (finished_) return;
    if (planner_) {
        room(queue);
        return;
    }
    const std::string wanted = roomClass(levels_[next_]);
    // 60 s at 60 frames a second gives 3600 frames. A room being played returns above, so only the
    // way through the menus counts. This limit also ends the wait when the running layer matches
    // none of the branches below.
    if (clock_.frame() - legStart_ > static_cast<uint64_t>(kLegSeconds * 60)) {
        giveUp(wanted, 0, eng::format("the room did not open within %.0f s of game time",
                                      static_cast<double>(kLegSeconds)));
        return;
    }
    eng::Director* d = eng::Director::getInstance();
    eng::Layer* layer = sceneLayer(d->getRunningScene());
    if (dynamic_cast<MainScreen*>(layer)) title(queue);
    else if (dynamic_cast<LevelScreen*>(layer)) levelScreen(queue);
    else if (const auto* room = dynamic_cast<const CleaningScene*>(layer)) {
        // A wrong room ends the run at once, since playing it would count towards a level nobody
        // asked for.
        if (sceneName(d->getRunningScene()) != wanted) {
            giveUp(wanted, 0, "the level screen opened " + sceneName(d->getRunningScene()));
            return;
        }
        planner_ = std::make_unique<RoomPlanner>(*room, clock_.frame());
        // Taken from the watch and not from the current frame, so the reported time includes the
        // frames between the room's entry and this call.
        roomEntered_ = watch_.enteredAt();
        tapped_ = false;
    }
}

void Autoplay::title(std::deque<ScriptCommand>& queue) {
    auto* screen = dynamic_cast<MainScreen*>(sceneLayer(eng::Director::getInstance()->getRunningScene()));
    if (!hasPicture(screen->playButton)) {
        giveUp(roomClass(levels_[next_]), 0, "the title screen has no play button");
        return;
    }
    if (!settled(kListenerDelay)) return;
    // A tap may still be working its way through the game, so it gets 180 frames, or 3 s, before
    // it is repeated.
    if (tapped_ && clock_.frame() - lastTap_ < kRetapFrames) return;
    // The play button is tested first, so its centre is always its own.
    const eng::Rect box = screen->playButton->getBoundingBox();
    // With nothing to avoid, a button wholly off the window still yields its centre. The hand
    // refuses that point, and strayed() below turns it into the report.
    std::optional<eng::Vec2> press = freePoint(screen, box, {});
    if (!press) {
        giveUp(roomClass(levels_[next_]), 0, "the play button is covered");
        return;
    }
    Hand hand(queue, screen, touches_);
    hand.tap(*press);
    if (hand.strayed()) return giveUp(roomClass(levels_[next_]), 0, outOfReach("the play button", *hand.strayed()));
    tapped_ = true;
    lastTap_ = clock_.frame();
}

void Autoplay::levelScreen(std::deque<ScriptCommand>& queue) {
    auto* screen = dynamic_cast<LevelScreen*>(sceneLayer(eng::Director::getInstance()->getRunningScene()));
    // Levels count from 1 and pictures from 0: level 3 uses the picture at index 2.
    const int index = levels_[next_] - 1;
    eng::Sprite* picture = screen->levelPictures.at(index);
    if (!hasPicture(picture)) {
        giveUp(roomClass(levels_[next_]), 0, "the level screen has no picture for level " +
                                                 std::to_string(levels_[next_]));
        return;
    }
    if (!settled(kListenerDelay)) return;
    // tapped_ and lastTap_ are shared with title() and not cleared between the screens, so the
    // first tap here also waits until 180 frames after the play button's.
    if (tapped_ && clock_.frame() - lastTap_ < kRetapFrames) return;
    // Overlapping pictures all react and the last one wins, so press where no other lies.
    std::vector<eng::Rect> avoid;
    for (size_t j = 0; j < screen->levelPictures.size(); ++j)
        if (static_cast<int>(j) != index && screen->levelPictures.at(j))
            avoid.push_back(screen->levelPictures.at(j)->getBoundingBox());
    if (screen->homeButton) avoid.push_back(screen->homeButton->getBoundingBox());
    std::optional<eng::Vec2> press = freePoint(screen, picture->getBoundingBox(), avoid);
    if (!press) {
        giveUp(roomClass(levels_[next_]), 0, "its level picture is covered");
        return;
    }
    Hand hand(queue, screen, touches_);
    hand.tap(*press);
    if (hand.strayed())
        return giveUp(roomClass(levels_[next_]), 0,
                      outOfReach("the picture of level " + std::to_string(levels_[next_]), *hand.strayed()));
    tapped_ = true;
    lastTap_ = clock_.frame();
}

void Autoplay::room(std::deque<ScriptCommand>& queue) {
    const RoomPlanner::Status status = planner_->plan(queue, clock_.frame());
    if (status == RoomPlanner::Status::Playing) return;
    // A copy, because giveUp and the reset below destroy the planner.
    const std::string name = planner_->className();
    if (status == RoomPlanner::Status::Stuck) {
        giveUp(name, planner_->stage(), planner_->reason());
        return;
    }
    const int touches = planner_->touches();
    const double seconds = static_cast<double>(clock_.frame() - roomEntered_) / 60.0;
    eng::log("autoplay: %s complete: %d touches, %.1f s game time", name.c_str(), touches, seconds);
    ++completed_;
    // The planner must report its end only once the room is no longer the running scene. Otherwise
    // the next refill would find that room again and either give up over its name or plan it a
    // second time.
    planner_.reset();
    touches_ = 0;
    tapped_ = false;
    legStart_ = clock_.frame();
    // After the last room next_ equals the size of levels_, so finished_ must be set here to keep
    // refill from indexing past the end.
    if (++next_ == levels_.size()) finished_ = true;
}
