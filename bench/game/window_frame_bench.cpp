// The busiest room drawn in a real window by each of SDL's two renderers, side by side in one run:
// the software one (what the player used before it could choose) and the accelerated one (a GL
// driver: the graphics card, or Mesa's llvmpipe where there is none, as under Xvfb). Each frame
// is stepped, drawn and presented as the window player does it; the figures are the wall time and
// the processor time (all threads: llvmpipe draws on several) of a frame, medians over the frames.
// Needs a display (bench/run starts a private Xvfb).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/game/busy_room.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/headless.h"
#include "engine/sdl_renderer.h"
#include "engine/window.h"

namespace {

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The GL driver's own name for itself ("llvmpipe (LLVM 15.0.6, 256 bits)", a card's name).
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "?";
}

void BM_BusiestRoomInAWindow(benchmark::State& state) {
    const bool gpu = state.range(0) == 1;
    BusyRoom busy;
    eng::WindowRunner window;
    if (!window.open(1024, 768, false, "bench", gpu ? eng::WindowDrawing::Gpu : eng::WindowDrawing::Software)) {
        state.SkipWithError("no window (no display, or no accelerated renderer)");
        return;
    }
    window.view()->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ExactFit);
    eng::Director* director = eng::Director::getInstance();
    director->setView(window.view());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.renderer()->sdl(), &info);
    state.SetLabel(std::string(info.name) + (gpu ? ": " + glRendererName() : ""));
    window.drawFrame();  // every picture uploaded once before timing
    std::vector<double> wallUs, cpuUs;
    long frames = 0;
    for (auto _ : state) {
        if (frames % 60 == 59) {
            state.PauseTiming();
            busy.warmBurst();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuMicros();
        director->mainLoop(eng::HeadlessRunner::kStep);
        window.drawFrame();
        SDL_PumpEvents();
        cpuUs.push_back(cpuMicros() - c0);
        wallUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        ++frames;
    }
    state.counters["frame_ms"] = median(wallUs) / 1000;
    state.counters["cpu_ms"] = median(cpuUs) / 1000;
    window.close();
}
BENCHMARK(BM_BusiestRoomInAWindow)->ArgName("gpu")->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace
