// The frame in which a room's fade starts. LevelRedirect builds the room inside that frame, so with
// a cold texture cache the frame also decodes every picture of the room. "cold" is a first visit
// as the game is today; "warmed" has the room's pictures decoded before the tap, the state that
// warming the cache while the level screen is shown would leave. The figure is the longest update
// from the tap to the end of the fade; a frame lasts 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "cleaning/rooms.h"
#include "engine/autorelease_pool.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "menus/level_screen.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_FadeStartFrame(benchmark::State& state) {
    const bool warmed = state.range(0) != 0;
    double longest = 0, total = 0;
    long runs = 0;
    for (auto _ : state) {
        GameWorld::Options options;
        options.realPictures = true;
        GameWorld world(options);
        if (warmed) {
            Room::createScene();  // decodes what the bedroom needs, then is dropped
            eng::AutoreleasePool::instance().drain();
        }
        world.run(LevelScreen::createScene());
        world.wait(2.1f);  // the listener comes 2 s after set-up
        LevelScreen* levels = dynamic_cast<LevelScreen*>(world.layer());
        // The pictures overlap (all under the finger would react): a point only the bedroom's has.
        std::vector<eng::Rect> others{levels->homeButton->getBoundingBox()};
        for (int j = 1; j < 5; ++j) others.push_back(levels->levelPictures.at(j)->getBoundingBox());
        auto point = RoomPlayer::pointIn(levels->levelPictures.at(0)->getBoundingBox(), others);
        if (!point) {
            state.SkipWithError("the bedroom's picture is covered");
            break;
        }
        world.tap(*point);
        eng::Director* d = eng::Director::getInstance();
        double worst = 0;
        for (int frame = 0; frame < 90; ++frame) {
            auto t0 = Clock::now();
            d->mainLoop(eng::HeadlessRunner::kStep);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        if (!dynamic_cast<Room*>(world.layer())) state.SkipWithError("the tap did not open the bedroom");
        longest = std::max(longest, worst);
        total += worst;
        ++runs;
    }
    state.counters["longest_frame_ms"] = total / double(runs);
    state.counters["worst_of_runs_ms"] = longest;
}
BENCHMARK(BM_FadeStartFrame)->ArgName("warmed")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
