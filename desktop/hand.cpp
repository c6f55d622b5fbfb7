// Layer points to window pixels, and touches as script commands.
#include "desktop/hand.h"

#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/node.h"

eng::Vec2 viewPointOf(const eng::Node* space, eng::Vec2 point) {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    // A null space means the point is already in world coordinates. With no view the world point
    // is returned unchanged.
    const eng::Vec2 world = space ? space->convertToWorldSpace(point) : point;
    return view ? view->convertWorldToView(world) : world;
}

bool onWindow(eng::Vec2 v) {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    if (!view) return false;
    const eng::Size frame = view->getFrameSize();
    // The left and bottom limits belong to the window, the far ones do not: in a frame 800 wide, x
    // = 0 and 799 are on it and 800 is off.
    return v.x >= 0 && v.y >= 0 && v.x < frame.width && v.y < frame.height;
}

std::optional<eng::Vec2> pointIn(const eng::Rect& box, const std::vector<eng::Rect>& avoid,
                                 const std::function<bool(eng::Vec2)>& fits) {
    auto usable = [&](eng::Vec2 p) {
        for (const eng::Rect& r : avoid)
            if (r.containsPoint(p)) return false;
        return !fits || fits(p);
    };
    const eng::Vec2 centre(box.getMidX(), box.getMidY());
    // The centre is tried first, then a 9 x 9 grid of inner points, column by column. For a box
    // from 0 to 100 these lie at 10, 20 up to 90, so a point on the edge is never returned. An
    // empty fits accepts every point that avoid leaves free.
    if (usable(centre)) return centre;
    constexpr int kGrid = 10;
    for (int i = 1; i < kGrid; ++i) {
        for (int j = 1; j < kGrid; ++j) {
            const eng::Vec2 p(box.getMinX() + box.size.width * i / kGrid, box.getMinY() + box.size.height * j / kGrid);
            if (usable(p)) return p;
        }
    }
    return std::nullopt;
}

// Some things lie beyond the window's edge (the bathroom's far rubbish in a portrait window);
// the game still takes touches there, so they are pressed where they are rather than given up.
std::optional<eng::Vec2> freePoint(const eng::Node* space, const eng::Rect& box, const std::vector<eng::Rect>& avoid) {
    // The first search wants a point on the window. The second drops only that wish; the boxes to
    // avoid still hold, so the result can be empty.
    std::optional<eng::Vec2> p = pointIn(box, avoid, [space](eng::Vec2 q) { return onWindow(viewPointOf(space, q)); });
    return p ? p : pointIn(box, avoid);
}

void Hand::finger(ScriptCommand::Kind kind, eng::Vec2 p) {
    // The point is converted when the command is queued, so a later move of space does not change
    // where the touch lands.
    out_.push_back(ScriptCommand::finger(kind, viewPointOf(space_, p)));
}

void Hand::down(eng::Vec2 p) {
    ++touches_;
    finger(ScriptCommand::Kind::Down, p);
}

void Hand::move(eng::Vec2 p) { finger(ScriptCommand::Kind::Move, p); }

void Hand::up(eng::Vec2 p) { finger(ScriptCommand::Kind::Up, p); }

void Hand::tap(eng::Vec2 p) {
    down(p);
    wait();
    up(p);
    wait();
}

void Hand::wait(int frames) {
    // Tested before the cast, as a negative count would turn into an enormous unsigned wait.
    if (frames > 0) out_.push_back(ScriptCommand::waitFrames(static_cast<uint64_t>(frames)));
}

void Hand::shot(const std::string& name) { out_.push_back(ScriptCommand::shot(name)); }
