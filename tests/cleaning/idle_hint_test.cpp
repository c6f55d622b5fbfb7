// A bedroom left alone: its hint pointers spin as fast, frame by frame, with the engine keeping each
// pointer's stacked forever turns as one spin as with every turn an action of its own, while the
// number of action objects stays flat; a pick still stops every turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "cleaning/rooms.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "tests/cleaning/room_moves.h"

using namespace room_moves;

namespace {

std::vector<const eng::Sprite*> pointers(const RoomView& room) {
    std::vector<const eng::Sprite*> all;
    for (int i = 0; i < room.dustbinItemPointerCount(); ++i) all.push_back(room.dustbinItemPointer(i));
    for (int i = 0; i < room.fixItemPointerCount(); ++i) all.push_back(room.fixItemPointer(i));
    return all;
}

struct IdleRun {
    std::vector<float> angles;  // frame by frame, pointer by pointer
    std::vector<int> turns;     // running actions of each pointer, every half second
    size_t actionObjects = 0;
};

const long kFrames = 60L * 60 * 10;  // ten minutes: 120 hint calls

IdleRun idle(bool joinSpins) {
    eng::ActionManager* manager = eng::Director::getInstance()->getActionManager();
    IdleRun run;
    {
        GameWorld w;
        manager->setJoiningSpins(joinSpins);
        w.run(Room::createScene());
        std::vector<const eng::Sprite*> ps = pointers(RoomView(*scene(w)));
        for (long f = 0; f < kFrames; ++f) {
            w.runner().step();
            for (const eng::Sprite* p : ps) run.angles.push_back(p->getRotation());
            if (f % 30 == 0)
                for (const eng::Sprite* p : ps) run.turns.push_back(p->getNumberOfRunningActions());
        }
        run.actionObjects = manager->totalActions();
        // Then a pick: every turn of every pointer stops.
        w.wait(0.1f);
        w.down(RoomView(*scene(w)).rubbish(0)->getPosition());
        w.runner().step();
        for (const eng::Sprite* p : ps) EXPECT_EQ(p->getNumberOfRunningActions(), 0);
        std::vector<float> stopped;
        for (const eng::Sprite* p : ps) stopped.push_back(p->getRotation());
        w.runner().step(30);
        for (size_t i = 0; i < ps.size(); ++i) EXPECT_EQ(ps[i]->getRotation(), stopped[i]);
    }
    manager->setJoiningSpins(true);
    return run;
}

}  // namespace

TEST(IdleHint, TenIdleMinutesSpinThePointersAsSeparateTurnsWouldFrameByFrame) {
    IdleRun stacked = idle(false);
    IdleRun joined = idle(true);
    ASSERT_EQ(joined.angles.size(), stacked.angles.size());
    ASSERT_FALSE(stacked.angles.empty());
    // Each turn steps by whole degrees here (360 in 360 frames), so the stacked float sum stays exact
    // until 2^24 degrees, which a pointer passes after about half an hour; the joined angle is that
    // exact sum rounded once. They may differ by a float step at most.
    double worst = 0;
    size_t firstOff = joined.angles.size();
    for (size_t i = 0; i < joined.angles.size(); ++i) {
        float a = joined.angles[i], b = stacked.angles[i];
        float step = std::nextafter(std::fabs(b), std::numeric_limits<float>::infinity()) - std::fabs(b);
        worst = std::max(worst, double(std::fabs(a - b)));
        if (std::fabs(a - b) > step && firstOff == joined.angles.size()) firstOff = i;
    }
    EXPECT_EQ(firstOff, joined.angles.size()) << "first apart at sample " << firstOff << ": joined "
                                              << joined.angles[firstOff] << ", stacked " << stacked.angles[firstOff];
    EXPECT_EQ(joined.turns, stacked.turns) << "each pointer reports all its turns";
    EXPECT_GE(*std::max_element(stacked.turns.begin(), stacked.turns.end()), 120);
    EXPECT_LT(joined.actionObjects * 10, stacked.actionObjects);
    std::printf("[ idle     ] %zu pointer angles over %ld frames: joined off stacked by at most %.3g deg; "
                "action objects %zu joined, %zu stacked\n",
                joined.angles.size(), kFrames, worst, joined.actionObjects, stacked.actionObjects);
}
