// The autoplay inside one room: it looks at the cleaning scene through its read-only view (where
// the rubbish, dust, tools, ornaments and arrows are, what is held, how far each stage has got)
// and decides the next touch, until every stage is done, one photograph is taken and the menu button has been pressed.
// Asked for less (an errand), it plays only some stages, or one ornament, or turns the panel's
// pages: the tests' room player looks at the room between such errands.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cleaning/room_view.h"
#include "cleaning/stages.h"
#include "player/bots/carry.h"
#include "player/script.h"
#include "engine/math.h"

class RoomPlanner {
public:
    // The stages as the stuck line numbers them, each following the one before: entering, the
    // room's own five (cleaning::Stage, by its numbers), then the photograph and the way out.
    enum Stage : int { Entering = 0, Photograph = static_cast<int>(cleaning::Stage::Complete), Leaving };
    static constexpr Stage of(cleaning::Stage stage) { return static_cast<Stage>(stage); }
    enum class Status { Playing, Done, Stuck };
    // Game time a stage may take before the planner gives up.
    static constexpr float kStageSeconds = 120;

    // What to play of the room. The zero value is all of it, the way the autoplay plays it.
    struct Errand {
        Stage first = Entering;
        Stage last = Leaving;  // done once this stage is over
        // In the ornament stage: this one alone, until it is placed.
        int ornament = -1;
        // With `ornament`: one drop of its copy here, placed or not.
        std::optional<eng::Vec2> dropAt = std::nullopt;
        // In the ornament stage: only turn the panel to this page.
        int page = -1;

        static Errand stages(Stage first, Stage last);
        static Errand stages(cleaning::Stage first, cleaning::Stage last);
        static Errand place(int ornament);
        static Errand drop(int ornament, eng::Vec2 at);
        static Errand showPage(int page);
    };

    // Plays `errand` in `scene`, the room running now; `frame` is the clock at its start.
    RoomPlanner(const CleaningScene& scene, uint64_t frame, const Errand& errand);
    // The whole room.
    RoomPlanner(const CleaningScene& scene, uint64_t frame);
    // Its drags call back into it.
    RoomPlanner(const RoomPlanner&) = delete;
    RoomPlanner& operator=(const RoomPlanner&) = delete;

    // Appends the commands of the next frame (none: let a frame pass). Done once the errand's last
    // stage is over; for the whole room, once it has left through the menu button.
    Status plan(std::deque<ScriptCommand>& out, uint64_t frame);

    // Touches beyond the window too, as no finger can: for tests of the portrait design only.
    void touchBeyondWindow() { beyondWindow_ = true; }

    int stage() const { return stage_; }
    int touches() const { return touches_; }
    const std::string& reason() const { return reason_; }
    const std::string& className() const { return className_; }

private:
    // One frame's decision, with the hand it touches through.
    Status step(Hand& hand, uint64_t frame);
    bool present() const;
    bool takesTouches() const;
    // The ornament the errand works on next; -1 when it has none left.
    int nextOrnament() const;
    bool toolHome(int tool) const;
    std::vector<eng::Rect> buttonBoxes() const;
    Status stuck(const std::string& why);
    // Lets a frame pass; `what` is named if the stage then never ends.
    Status waitFor(const char* what);
    // One of the room's own five is under way.
    bool inRoomStage() const { return stage_ > Entering && stage_ < Photograph; }
    // Moves on to the stage that follows, with a screenshot of the room's stage just finished;
    // Done when that was the errand's last.
    Status finishStage(Hand& hand);
    Status playRoomStage(Hand& hand, cleaning::Stage stage);

    Status rubbish(Hand& hand);
    Status whiteDust(Hand& hand);
    // Stages 3 and 4: one tool rubbed over each of a kind of dust.
    struct Rubbing {
        int tool = 0;
        const eng::Node* reach = nullptr;                       // what follows the finger and must meet the dust
        const eng::Sprite* (RoomView::*dust)(int) const = nullptr;  // dust 1..count
        int count = 0;
        const char* toolName = "";
        const char* dustName = "";
    };
    Status rubDust(Hand& hand, const Rubbing& rubbing);
    Status wallDust(Hand& hand);
    Status floorDust(Hand& hand);
    Status ornaments(Hand& hand);
    // Taps the arrow that leads towards panel page `page`.
    Status turnPageTowards(Hand& hand, int page);
    Status photograph(Hand& hand);
    Status leaving(Hand& hand);
    // What this stage has done so far, for the stuck line.
    std::string progress() const;

    RoomView room_;
    Errand errand_;
    std::string className_;
    Stage stage_ = Entering;
    uint64_t stageStart_ = 0;
    uint64_t now_ = 0;
    int touches_ = 0;
    int misses_ = 0;          // presses that took nothing in this stage
    int drops_ = 0;           // drags that took something and were lifted, in this stage
    bool done_ = false;
    bool beyondWindow_ = false;
    Carry carry_;
    int target_ = 0;          // the dust or ornament being worked on
    int before_ = 0;          // a counter's value when the gesture began
    bool tapped_ = false;     // photograph / menu: the tap went out
    uint64_t tappedAt_ = 0;
    std::string waitingFor_ = "nothing";
    std::string reaching_ = "nothing";  // what the gesture under way touches first, for the report
    std::string reason_;
};

// The room is on stage, no transition runs, input is on and its touch listener is enabled.
bool roomTakesTouches(const RoomView& room);
