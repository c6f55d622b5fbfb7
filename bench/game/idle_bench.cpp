// Long idle: the bedroom left untouched for up to eight hours of game time. Every 5 s the hint call
// stacks one more forever turn on each pointer of what is left to do (as designed: nothing stops
// them until a pick), so after an hour each pointer turns 720 times as fast, after eight hours 5,760
// times. The figure is the update cost of one frame at each point, with the heap in use and the
// action objects the manager steps beside it; the stacked rows run every turn as its own action
// (the spin stack switched off), the form before it. One world lives through the runs of a kind,
// which Google Benchmark makes in the order registered, so each run only plays the minutes since the
// one before: frame by frame at the game's own 1/60 s step, before the timed loop starts.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "cleaning/rooms.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "tests/support/game_world.h"

namespace {

struct IdleRoom {
    bool joined;
    GameWorld world;
    double minutes = 0;
    explicit IdleRoom(bool joinSpins) : joined(joinSpins) {
        eng::Director::getInstance()->getActionManager()->setJoiningSpins(joined);
        world.run(Room::createScene());
    }
    ~IdleRoom() { eng::Director::getInstance()->getActionManager()->setJoiningSpins(true); }
    void playUntil(double minute) {
        const long frames = long((minute - minutes) * 60 * 60);
        if (frames <= 0) return;
        world.runner().step(int(frames));
        minutes = minute;
    }
};

// Kept across the runs of one kind on purpose (see the header comment).
IdleRoom& idleRoom(bool joined) {
    static std::unique_ptr<IdleRoom> room;
    if (!room || room->joined != joined) {
        room.reset();
        room = std::make_unique<IdleRoom>(joined);
    }
    return *room;
}

void runIdle(benchmark::State& state, bool joined) {
    IdleRoom& idle = idleRoom(joined);
    idle.playUntil(double(state.range(0)));
    eng::Director* director = eng::Director::getInstance();
    std::vector<double> us;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        director->mainLoop(eng::HeadlessRunner::kStep);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(us.begin(), us.begin() + long(us.size() / 2), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    idle.minutes += double(state.iterations()) / 3600.0;
    state.counters["actions"] = double(director->getActionManager()->totalActions());
    state.counters["heap_kb"] = double(mallinfo2().uordblks) / 1024.0;
    state.counters["game_min"] = idle.minutes;
}

void BM_IdleRoomUpdate(benchmark::State& state) { runIdle(state, true); }
void BM_IdleRoomUpdateStacked(benchmark::State& state) { runIdle(state, false); }

// 600 frames per point: ten seconds of game time, two hint calls.
BENCHMARK(BM_IdleRoomUpdate)->ArgName("minute")->Arg(0)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Arg(240)
    ->Arg(480)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleRoomUpdateStacked)->ArgName("minute")->Arg(0)->Arg(10)->Arg(30)->Arg(60)->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
