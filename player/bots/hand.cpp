// Layer points to window pixels, and touches as script commands.
#include "player/bots/hand.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/display_view.h"
#include "engine/node.h"

// Turns points of a node's space into window pixels, finds a point worth pressing and queues the
// touches. Callers usually pick a point with freePoint, then hand it to a Hand, whose down, move
// and up all pass through finger(). That gate drops touches off the window and remembers the first
// one, so callers check strayed() afterwards or reaches() beforehand. Without a view, points stay
// in world coordinates and no pixel counts as on the window.
eng::Vec2 viewPointOf(const eng::Node* space, eng::Vec2 point) {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    const eng::Vec2 world = space ? space->convertToWorldSpace(point) : point;
    return view ? view->convertWorldToView(world) : world;
}

bool onWindow(eng::Vec2 v) {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    if (!view) return false;
    const eng::Size frame = view->getFrameSize();
    // The far edges are excluded: on a window 1024 wide, x = 1023.9 is inside and 1024 is not.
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
    if (usable(centre)) return centre;
    // Tries 9 by 9 inner points, column by column from the minimum corner, and never the edges. A
    // box from x = 0 to 100 is tested at 10, 20 and so on to 90, so a free gap narrower than that
    // can be missed.
    constexpr int kGrid = 10;
    for (int i = 1; i < kGrid; ++i) {
        for (int j = 1; j < kGrid; ++j) {
            const eng::Vec2 p(box.getMinX() + box.size.width * i / kGrid, box.getMinY() + box.size.height * j / kGrid);
            if (usable(p)) return p;
        }
    }
    return std::nullopt;
}

// A thing beyond the window's edge keeps a point there, which the hand then refuses to touch:
// the stuck report names it instead of the thing seeming covered.
std::optional<eng::Vec2> freePoint(const eng::Node* space, const eng::Rect& box, const std::vector<eng::Rect>& avoid) {
    std::optional<eng::Vec2> p = pointIn(box, avoid, [space](eng::Vec2 q) { return onWindow(viewPointOf(space, q)); });
    return p ? p : pointIn(box, avoid);
}

std::string outOfReach(const std::string& what, eng::Vec2 view) {
    return "cannot reach " + what + eng::format(": it lies outside the window, at (%.0f, %.0f)",
                                                static_cast<double>(view.x), static_cast<double>(view.y));
}

bool Hand::reaches(eng::Vec2 p) const { return beyondWindow_ || onWindow(viewPointOf(space_, p)); }

bool Hand::finger(ScriptCommand::Kind kind, eng::Vec2 p) {
    const eng::Vec2 view = viewPointOf(space_, p);
    if (!beyondWindow_ && !onWindow(view)) {
        // Only the first refused pixel is kept, since later ones may merely follow from it.
        if (!strayed_) strayed_ = view;
        return false;
    }
    out_.push_back(ScriptCommand::finger(kind, view));
    return true;
}

void Hand::down(eng::Vec2 p) {
    // A refused press queues nothing and is not counted.
    if (finger(ScriptCommand::Kind::Down, p)) ++touches_;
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
    // Zero or negative counts add nothing; cast to unsigned, a negative one would become an
    // enormous wait.
    if (frames > 0) out_.push_back(ScriptCommand::waitFrames(static_cast<uint64_t>(frames)));
}

void Hand::shot(const std::string& name) { out_.push_back(ScriptCommand::shot(name)); }
