// Plays a running cleaning scene the way a child would, for tests that look at the room between
// its stages. The moves are the player's own autoplay (player/bots/room_planner.h), asked for one
// errand at a time; this only feeds the planner's touches into the GameWorld frame by frame and
// waits in between, so the tests and the autoplay play a room the same way.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/bots/room_planner.h"
#include "engine/math.h"

class CleaningScene;
class GameWorld;

class RoomPlayer {
public:
    // Plays the cleaning scene that is running in `world` now.
    explicit RoomPlayer(GameWorld& world);

    CleaningScene* scene() const { return scene_; }
    // Why the last stage gave up; empty while all went well.
    const std::string& failure() const { return failure_; }

    // The stages, in the order a room needs them; each returns once its stage is over and the
    // next tool (or the panel) has arrived, or false with failure() set.
    bool binAllRubbish();
    bool tapWhiteDust();
    bool rubWallDust();
    bool sprayFloorDust();
    // Every ornament placed and the room's reward given.
    bool placeOrnaments();
    // Taps the menu button and waits until another scene runs with its transition over.
    bool pressMenu();

    // The five stages, up to the reward.
    bool playToReward();
    // The five stages and the menu button.
    bool playAndLeave();

    // Drops ornament i onto its own silhouette (retrying a missed drop).
    bool placeOrnament(int i);
    // Taps the panel's arrows until `page` shows.
    bool turnPageTo(int page);
    // Presses ornament i in the panel (turning to its page) and drops its drag copy once so that it
    // stands on `target`, placed or not.
    bool carryOrnament(int i, eng::Vec2 target);

    // Called after each binned piece of rubbish with the count so far (tests look in between).
    std::function<void(int binned)> afterEachBin;

    // Steps the runner until `cond` holds; false when `seconds` ran out first.
    bool waitUntil(const std::function<bool()>& cond, float seconds);
    // The scene is on stage, its transition over, and it takes touches.
    bool takesTouches() const;
    // A point of `box` (layer points) in none of `avoid`, centre first; none when all are covered.
    static std::optional<eng::Vec2> pointIn(const eng::Rect& box, const std::vector<eng::Rect>& avoid);

private:
    bool fail(const std::string& why);
    // Runs a planner on `errand` until it is done, its touches going into the world.
    bool play(const RoomPlanner::Errand& errand);

    GameWorld& world_;
    CleaningScene* scene_ = nullptr;
    std::string failure_;
};
