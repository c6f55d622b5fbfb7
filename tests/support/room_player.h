// Plays a running cleaning scene to its end the way a child would: only with touches of the
// GameWorld, at points of the scene layer, finding where things are through the scene's public
// fields. Between moves it steps the runner to wait out input holds and animations. Nothing in
// here knows a particular room: the distances between finger and carried thing are measured on
// the first move of each drag.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/math.h"

class CleaningScene;
class GameWorld;
namespace eng {
class Node;
}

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
    // Presses ornament i in the panel (turning to its page) and drops its drag copy so that it
    // stands on `target`; false when the press did not take it.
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
    bool waitForTouches(const char* stage);
    // Boxes a press must keep clear of outside the thing it means: HUD buttons and page arrows.
    std::vector<eng::Rect> buttonBoxes() const;
    // Moves the finger (already down at `from`) to `to` in `steps` frames; stops early once `done`.
    bool glide(eng::Vec2 from, eng::Vec2 to, int steps, const std::function<bool()>& done);
    // Small moves around `at`, one a frame, until `done` or `maxMoves` ran out.
    bool scrub(eng::Vec2 at, int maxMoves, const std::function<bool()>& done);
    // One gesture with tool `tool`: press it, carry it until `reach` (the tool or its hit area)
    // stands on `target`, rub there until `done`, lift. True when `done` came.
    bool carryTool(int tool, eng::Node* reach, eng::Node* target, const std::function<bool()>& done, int rubMoves);
    // Waits until the tool is home and idle and the scene takes touches again.
    bool waitForTool(int tool, const char* stage);

    GameWorld& world_;
    CleaningScene* scene_ = nullptr;
    std::string failure_;
};
