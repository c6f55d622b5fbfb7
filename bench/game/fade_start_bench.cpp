// The frame in which a room's fade starts. LevelRedirect builds the room inside that frame, so with
// a cold texture cache the frame also decodes every picture of the room. "cold" is a first visit
// as the game is today; "warmed" has the room's pictures decoded before the tap, the state that
// warming the cache while the level screen is shown would leave. The figure is the longest update
// from the tap to the end of the fade; a frame lasts 16.7 ms.
//
// The window player keeps the size-only loader and lets SdlRenderer decode each picture the first
// time it is drawn (once a process), so there the stall moves into the first drawn frames of the
// fade. BM_FadeStartFrameDrawn plays that: every frame updated and drawn on the software canvas;
// visit 1 is the first visit of the process (run it in a process of its own), visit 2 comes back.
// The room's own software draw is already over a frame; the stall is what visit 1 adds to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "cleaning/rooms.h"
#include "engine/autorelease_pool.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"
#include "menus/level_screen.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

using Clock = std::chrono::steady_clock;

// Taps the bedroom's picture on the running level screen; false when no point of it is free.
bool tapBedroom(GameWorld& world) {
    LevelScreen* levels = dynamic_cast<LevelScreen*>(world.layer());
    if (!levels) return false;
    // The pictures overlap (all under the finger would react): a point only the bedroom's has.
    std::vector<eng::Rect> others{levels->homeButton->getBoundingBox()};
    for (int j = 1; j < 5; ++j) others.push_back(levels->levelPictures.at(j)->getBoundingBox());
    auto point = RoomPlayer::pointIn(levels->levelPictures.at(0)->getBoundingBox(), others);
    if (!point) return false;
    world.tap(*point);
    return true;
}

// set: 0 the plain pictures; 1 the sharp ones decoded as they load (a sharp window before it
// sharpened later); 2 the sharp ones as a sharp window takes them now, the plain set first and
// the twins decoded on a thread.
void BM_FadeStartFrame(benchmark::State& state) {
    const bool warmed = state.range(0) != 0;
    const int set = int(state.range(1));
    std::vector<double> worstPerRun;
    for (auto _ : state) {
        GameWorld::Options options;
        options.realPictures = true;
        options.density = set == 0 ? 1 : eng::kSharpDensity;
        GameWorld world(options);
        if (set == 2) eng::TextureCache::instance().setSharpenLater(true, eng::makeBackgroundTwinDecoder());
        if (warmed) {
            Room::createScene();  // decodes what the bedroom needs, then is dropped
            eng::AutoreleasePool::instance().drain();
        }
        world.run(LevelScreen::createScene());
        world.wait(2.1f);  // the listener comes 2 s after set-up
        if (!tapBedroom(world)) {
            state.SkipWithError("the bedroom's picture is covered");
            break;
        }
        eng::Director* d = eng::Director::getInstance();
        double worst = 0;
        for (int frame = 0; frame < 90; ++frame) {
            auto t0 = Clock::now();
            d->mainLoop(eng::HeadlessRunner::kStep);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        if (!dynamic_cast<Room*>(world.layer())) state.SkipWithError("the tap did not open the bedroom");
        worstPerRun.push_back(worst);
    }
    if (worstPerRun.empty()) return;
    std::sort(worstPerRun.begin(), worstPerRun.end());
    state.counters["longest_frame_ms"] = worstPerRun[worstPerRun.size() / 2];  // median over the runs
    state.counters["worst_of_runs_ms"] = worstPerRun.back();
}
BENCHMARK(BM_FadeStartFrame)->ArgNames({"warmed", "set"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({0, 2})
    ->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FadeStartFrameDrawn(benchmark::State& state) {
    const int visits = int(state.range(0));
    std::vector<double> frames;
    eng::SoftwareCanvas canvas;  // one renderer for the process, like the window's
    canvas.create(1024, 768);
    for (auto _ : state) {
        for (int visit = 1; visit <= visits; ++visit) {
            GameWorld world;
            eng::Director* d = eng::Director::getInstance();
            world.run(LevelScreen::createScene());
            world.wait(2.1f);
            canvas.draw(*d);  // the level screen's own pictures are not what is measured
            if (!tapBedroom(world)) {
                state.SkipWithError("the bedroom's picture is covered");
                return;
            }
            frames.clear();
            // 0.5 s to LevelRedirect, then the 1 s fade; the room is first drawn half way through it.
            for (int frame = 0; frame < 100; ++frame) {
                auto t0 = Clock::now();
                d->mainLoop(eng::HeadlessRunner::kStep);
                canvas.draw(*d);
                frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["longest_frame_ms"] = sorted.back();
    state.counters["median_frame_ms"] = sorted[sorted.size() / 2];
}
BENCHMARK(BM_FadeStartFrameDrawn)->ArgName("visit")->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
