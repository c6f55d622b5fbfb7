// Finger moves on a running cleaning scene, in its layer's points: what a child does with each
// stage's tool, spelled out so the tests can check every step.
#pragma once
#include "cleaning/cleaning_scene.h"
#include "cleaning/room_view.h"
#include "tests/support/game_world.h"

namespace room_moves {

inline CleaningScene* scene(GameWorld& w) { return dynamic_cast<CleaningScene*>(w.layer()); }

// Where a finger must be for the carried node (held `lift` above it) to sit at `target`.
inline eng::Vec2 fingerFor(eng::Vec2 target, float lift = 100) { return {target.x, target.y - lift}; }

// Moves the finger already down from `from` to `to` in even steps, one frame each.
inline void moveAlong(GameWorld& w, eng::Vec2 from, eng::Vec2 to, int steps) {
    for (int k = 1; k <= steps; ++k) {
        w.move(from + (to - from) * (static_cast<float>(k) / steps));
        w.runner().step();
    }
}

// Presses on rubbish item i and carries it into the bin zone; returns the index actually picked.
inline int binRubbish(GameWorld& w, int i) {
    const RoomView room(*scene(w));
    eng::Vec2 from = room.rubbish(i)->getPosition();
    w.down(from);
    w.runner().step();
    int picked = room.heldRubbish();
    const eng::Rect zone = room.binZone();
    const eng::Vec2 middle(zone.getMidX(), zone.getMidY());
    moveAlong(w, from, fingerFor(middle), 8);
    w.up(fingerFor(middle));
    w.runner().step();
    return picked;
}

// Rubs with the held tool: `events` small moves around `finger`, one frame each.
inline void rub(GameWorld& w, eng::Vec2 finger, int events) {
    for (int k = 0; k < events; ++k) {
        w.move({finger.x + ((k % 2) ? 1.0f : -1.0f), finger.y});
        w.runner().step();
    }
}

}  // namespace room_moves
