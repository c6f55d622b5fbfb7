// A sharp screen's frames against a plain one's, side by side in one run: a 2048 x 1536 window
// (twice the design's pixels) with the software renderer, each frame stepped, drawn and presented
// at the window player's 60 Hz, with the asset files evicted from the page cache first. Three sets:
// the plain one, the sharp one decoded as each scene is built (the window player before it
// sharpened later), and the sharp one as the player takes it now, each scene opened from the
// plain set and given its twins, decoded on a thread, in the frames after. Each iteration plays the
// title's first two seconds, then the level screen, the tap on the bedroom and its whole fade.
// Figures, medians over the iterations:
//   first_frame_ms   the title built, stepped, drawn and presented (the window's first frame)
//   fade_start_ms    the longest update from the bedroom's tap to the end of its fade (BM_FadeStartFrame)
//   worst_update_ms  the longest update of those frames (the twins are handed over in updates)
//   worst_after_ms   the longest frame (step, draw, present) after the title's first, to one second
//                    after the fade: the frames that take the twins, the room's first drawn frame
//   median_frame_ms  the median of those frames
// Needs a display (bench/run starts a private Xvfb).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/scenes.h"
#include "bench/game/asset_files.h"
#include "cleaning/rooms.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"
#include "engine/window.h"
#include "menus/level_screen.h"
#include "tests/support/game_world.h"
#include "tests/support/room_player.h"

namespace {

using Clock = std::chrono::steady_clock;
enum Set { kPlain, kSharpAtOnce, kSharpLater };

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Frames {
    eng::WindowRunner& window;
    std::vector<double> drawn;  // whole frames after the first
    double fadeUpdate = 0;      // the longest update from the tap to the fade's end
    double worstUpdate = 0;     // the longest update of all

    // One frame as the window player plays it, then a sleep to the next 1/60 s.
    void play(bool inFade = false) {
        const auto t0 = Clock::now();
        eng::Director::getInstance()->mainLoop(eng::HeadlessRunner::kStep);
        const double update = msSince(t0);
        if (inFade) fadeUpdate = std::max(fadeUpdate, update);
        worstUpdate = std::max(worstUpdate, update);
        window.drawFrame();
        const double ms = msSince(t0);
        drawn.push_back(ms);
        if (ms < 1000.0 / 60) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 60 - ms));
    }
};

GameWorld::Options worldFor(Set set) {
    GameWorld::Options o;
    o.width = 2048;
    o.height = 1536;
    o.realPictures = true;
    o.density = set == kPlain ? 1 : eng::kSharpDensity;
    return o;
}

void sharpenLaterIf(Set set, eng::WindowRunner& window) {
    eng::Director::getInstance()->setView(window.view());
    if (set == kSharpLater) eng::TextureCache::instance().setSharpenLater(true, eng::makeBackgroundTwinDecoder());
}

void BM_SharpScreenFrames(benchmark::State& state) {
    const Set set = Set(state.range(0));
    eng::WindowRunner window;  // one renderer for the process, like the player's
    if (!window.open(2048, 1536, false, "bench", eng::WindowDrawing::Software)) {
        state.SkipWithError("no window (no display)");
        return;
    }
    window.view()->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ExactFit);
    std::vector<double> first, fade, worstUpdate, worst, med;
    for (auto _ : state) {
        Frames frames{window, {}, 0, 0};
        {
            benchgame::evictAssetFiles(benchgame::assetDir());
            GameWorld world(worldFor(set));
            sharpenLaterIf(set, window);
            const auto t0 = Clock::now();
            eng::Director::getInstance()->runWithScene(createTitleScene());
            eng::Director::getInstance()->mainLoop(eng::HeadlessRunner::kStep);
            window.drawFrame();
            first.push_back(msSince(t0));
            for (int i = 0; i < 120; ++i) frames.play();
        }
        {
            GameWorld world(worldFor(set));
            sharpenLaterIf(set, window);
            eng::Director::getInstance()->runWithScene(LevelScreen::createScene());
            for (int i = 0; i < 130; ++i) frames.play();  // the listener comes 2 s after set-up
            LevelScreen* levels = dynamic_cast<LevelScreen*>(world.layer());
            std::vector<eng::Rect> others{levels->homeButton->getBoundingBox()};
            for (int j = 1; j < 5; ++j) others.push_back(levels->levelPictures.at(j)->getBoundingBox());
            auto point = RoomPlayer::pointIn(levels->levelPictures.at(0)->getBoundingBox(), others);
            if (!point) {
                state.SkipWithError("the bedroom's picture is covered");
                return;
            }
            const eng::Vec2 at = world.toView(*point);
            eng::Director::getInstance()->getView()->handleTouchesBegin(at.x, at.y);
            eng::Director::getInstance()->getView()->handleTouchesEnd(at.x, at.y);
            for (int i = 0; i < 90; ++i) frames.play(true);  // 0.5 s to LevelRedirect, then the 1 s fade
            for (int i = 0; i < 60; ++i) frames.play();
            if (!dynamic_cast<Room*>(world.layer())) state.SkipWithError("the tap did not open the bedroom");
            state.counters["sharp_pictures"] = double(eng::TextureCache::instance().countAtDensity(eng::kSharpDensity));
        }
        fade.push_back(frames.fadeUpdate);
        worstUpdate.push_back(frames.worstUpdate);
        worst.push_back(*std::max_element(frames.drawn.begin(), frames.drawn.end()));
        med.push_back(median(frames.drawn));
    }
    state.counters["first_frame_ms"] = median(first);
    state.counters["fade_start_ms"] = median(fade);
    state.counters["worst_update_ms"] = median(worstUpdate);
    state.counters["worst_after_ms"] = median(worst);
    state.counters["median_frame_ms"] = median(med);
    eng::Director::getInstance()->reset();
    window.close();
}
BENCHMARK(BM_SharpScreenFrames)->ArgName("set")->Arg(kPlain)->Arg(kSharpAtOnce)->Arg(kSharpLater)->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
