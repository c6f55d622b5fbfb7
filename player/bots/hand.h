// The autoplay's finger: it turns points of a scene's node space into window pixels, the way a
// child would see them on the screen, and writes the touches as script commands.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/script.h"
#include "engine/math.h"

namespace eng {
class Node;
}

// A point of `space` as the window pixel that shows it.
eng::Vec2 viewPointOf(const eng::Node* space, eng::Vec2 point);
// The pixel lies in the window.
bool onWindow(eng::Vec2 view);
// A point of `box` in none of `avoid` for which `fits` holds (when given): the centre if it can,
// else the first of a grid over the box; none when every one is ruled out.
std::optional<eng::Vec2> pointIn(const eng::Rect& box, const std::vector<eng::Rect>& avoid,
                                 const std::function<bool(eng::Vec2)>& fits = nullptr);
// A point of `box` (in `space`'s coordinates) that lies in none of `avoid`, one that shows on the
// window if there is one: the centre if it can, else a point of a grid over the box; none when
// every one is covered.
std::optional<eng::Vec2> freePoint(const eng::Node* space, const eng::Rect& box, const std::vector<eng::Rect>& avoid);

// The stuck report's words for a thing the finger would have to leave the window to touch.
std::string outOfReach(const std::string& what, eng::Vec2 view);

class Hand {
public:
    // Points are in the coordinates of `space`; `touches` counts every finger put down.
    // With `beyondWindow` the hand also touches points off the window, which the game still takes
    // (the design tests play the portrait design so); no finger could.
    Hand(std::deque<ScriptCommand>& out, const eng::Node* space, int& touches, bool beyondWindow = false)
        : out_(out), space_(space), touches_(touches), beyondWindow_(beyondWindow) {}

    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    // Down, a frame, up, a frame: a tap the game sees as one touch.
    void tap(eng::Vec2 p);
    void wait(int frames = 1);
    void shot(const std::string& name);

    // A finger can touch p: the pixel that shows it lies in the window.
    bool reaches(eng::Vec2 p) const;
    // Like a real finger the hand never touches beyond the window: a command asked for there is
    // not made, and the first such pixel is kept here for the stuck report.
    const std::optional<eng::Vec2>& strayed() const { return strayed_; }

private:
    bool finger(ScriptCommand::Kind kind, eng::Vec2 p);

    std::deque<ScriptCommand>& out_;
    const eng::Node* space_;
    int& touches_;
    bool beyondWindow_;
    std::optional<eng::Vec2> strayed_;
};
