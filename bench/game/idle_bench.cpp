// Long idle: the bedroom left untouched for an hour of game time. Every 5 s the hint call stacks one
// more forever turn on each pointer of what is left to do (as designed: nothing stops them until a
// pick), so after an hour each pointer carries 720 of them. The figure is the update cost of one
// frame at 0, 10, 30 and 60 minutes. One world lives through the four runs, which Google Benchmark
// makes in the order registered, so each run only plays the minutes since the one before, frame by
// frame at 1/60 s: the heap the actions end up in is then the one a player's hour leaves (coarser
// steps leave the same actions, better packed, and measured half the cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "cleaning/rooms.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "tests/support/game_world.h"

namespace {

struct IdleRoom {
    GameWorld world;
    double minutes = 0;
    IdleRoom() { world.run(Room::createScene()); }
    void playUntil(double minute) {
        const long frames = long((minute - minutes) * 60 * 60);
        if (frames <= 0) return;
        world.runner().step(int(frames));
        minutes = minute;
    }
};

IdleRoom& idleRoom() {
    static auto* room = new IdleRoom();  // kept across the runs on purpose (see the header comment)
    return *room;
}

void BM_IdleRoomUpdate(benchmark::State& state) {
    IdleRoom& idle = idleRoom();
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
    state.counters["game_min"] = idle.minutes;
}
// 600 frames per point: ten seconds of game time, two hint calls.
BENCHMARK(BM_IdleRoomUpdate)->ArgName("minute")->Arg(0)->Arg(10)->Arg(30)->Arg(60)->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
