// The autoplay inside one room: it reads the cleaning scene's public fields (where the rubbish,
// dust, tools, ornaments and arrows are, what is selected, the counters) and decides the next
// touch, until every stage is done, one photograph is taken and the menu button has been pressed.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "desktop/carry.h"
#include "desktop/script.h"
#include "engine/math.h"

class CleaningScene;
namespace eng {
class Node;
class Sprite;
}  // namespace eng

class RoomPlanner {
public:
    // The stages as the stuck line numbers them: the room's five, then the photograph and the way out.
    enum Stage { Entering = 0, Rubbish, WhiteDust, WallDust, FloorDust, Ornaments, Photograph, Leaving };
    enum class Status { Playing, Done, Stuck };
    // Game time a stage may take before the planner gives up.
    static constexpr float kStageSeconds = 120;

    // Plays `scene`, the room running now; `frame` is the clock at its start.
    RoomPlanner(CleaningScene* scene, uint64_t frame);

    // Appends the commands of the next frame (none: let a frame pass). Done once the room has left
    // through the menu button.
    Status plan(std::deque<ScriptCommand>& out, uint64_t frame);

    int stage() const { return stage_; }
    int touches() const { return touches_; }
    const std::string& reason() const { return reason_; }
    const std::string& className() const { return className_; }

private:
    bool present() const;
    bool takesTouches() const;
    bool toolHome(int tool) const;
    std::vector<eng::Rect> buttonBoxes() const;
    Status stuck(const std::string& why);
    // Lets a frame pass; `what` is named if the stage then never ends.
    Status waitFor(const char* what);
    // Moves on to `next`, with a screenshot of the stage just finished.
    void finishStage(Hand& hand, Stage next);

    Status rubbish(Hand& hand);
    Status whiteDust(Hand& hand);
    Status wallDust(Hand& hand);
    Status floorDust(Hand& hand);
    Status ornaments(Hand& hand);
    // Taps the arrow that leads towards ornament i's page.
    Status turnPageFor(Hand& hand, int i);
    Status photograph(Hand& hand);
    Status leaving(Hand& hand);
    // What this stage has done so far, for the stuck line.
    std::string progress() const;

    CleaningScene* scene_;
    std::string className_;
    Stage stage_ = Entering;
    uint64_t stageStart_ = 0;
    uint64_t now_ = 0;
    int touches_ = 0;
    int misses_ = 0;          // presses that took nothing in this stage
    Carry carry_;
    int target_ = 0;          // the dust or ornament being worked on
    int before_ = 0;          // a counter's value when the gesture began
    bool tapped_ = false;     // photograph / menu: the tap went out
    uint64_t tappedAt_ = 0;
    std::string waitingFor_ = "nothing";
    std::string reason_;
};
