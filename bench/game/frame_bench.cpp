// Frame cost of a room at its busiest: every piece of rubbish tilted and its pointer spinning, the
// dust pointers spinning, soap bubbles streaming under the finger and a level reward burst. The
// benchmark's time is update plus draw submission (the scene graph handing its triangles to a
// renderer that drops them). Beside it, in the same iterations: the scene drawn through SdlRenderer
// onto the software canvas, and a raw loop of SDL_RenderGeometry drawing the very same quads on the
// same canvas; "ratio" is the first over the second, the overhead of our draw path.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/game/busy_room.h"
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sdl_renderer.h"
#include "sdl_texture.h"
#include "tests/support/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Drops everything: what is left is the scene graph's own submission work.
struct NullRenderer : eng::Renderer {
    long triangles = 0;
    void drawTriangles(const eng::Texture*, const eng::Vertex*, int, const int*, int indexCount,
                       eng::BlendMode) override {
        triangles += indexCount / 3;
    }
};

// Keeps each batch as SDL would be handed it, in canvas pixels.
struct Batch {
    const eng::SdlTexture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
class CapturingRenderer : public eng::Renderer {
public:
    CapturingRenderer(float sx, float sy, float pixelHeight) : sx_(sx), sy_(sy), h_(pixelHeight) {}
    std::vector<Batch> batches;
    void drawTriangles(const eng::Texture* t, const eng::Vertex* v, int n, const int* idx, int ni,
                       eng::BlendMode blend) override {
        Batch b{dynamic_cast<const eng::SdlTexture*>(t),
                blend == eng::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, {}, {}};
        if (idx) b.indices.assign(idx, idx + ni);
        for (int i = 0; i < n; ++i)
            b.vertices.push_back(SDL_Vertex{{v[i].x * sx_, h_ - v[i].y * sy_}, {v[i].r, v[i].g, v[i].b, v[i].a}, {v[i].u, v[i].v}});
        batches.push_back(std::move(b));
    }

private:
    float sx_, sy_, h_;
};

void drawRaw(SDL_Renderer* r, const std::vector<Batch>& batches) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Batch& b : batches) {
        SDL_Texture* t = b.texture ? b.texture->textureFor(r) : nullptr;
        if (t) SDL_SetTextureBlendMode(t, b.blend);
        SDL_RenderGeometry(r, t, b.vertices.data(), int(b.vertices.size()), b.indices.empty() ? nullptr : b.indices.data(),
                           int(b.indices.size()));
    }
    SDL_RenderFlush(r);
}

void BM_BusiestRoomFrame(benchmark::State& state) {
    BusyRoom busy;
    eng::Director* director = eng::Director::getInstance();
    eng::SoftwareCanvas canvas;
    canvas.create(1024, 768);
    SDL_Renderer* sdl = canvas.sdlRenderer()->sdl();
    NullRenderer null;
    CapturingRenderer capture(1, 1, 768);
    canvas.draw(*director);  // every picture uploaded once before timing
    std::vector<double> updateUs, submitUs, frameUs, sceneUs, rawUs;
    long frames = 0, particles = 0;
    for (auto _ : state) {
        if (frames % 60 == 59) {
            state.PauseTiming();
            busy.warmBurst();
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        director->mainLoop(eng::HeadlessRunner::kStep);
        const double u = microsSince(t0);
        t0 = Clock::now();
        director->drawScene(null);
        const double s = microsSince(t0);
        updateUs.push_back(u);
        submitUs.push_back(s);
        frameUs.push_back(u + s);
        state.SetIterationTime((u + s) / 1e6);
        // Not part of the figure: the real draw and the raw loop over the same quads, side by side.
        capture.batches.clear();
        director->drawScene(capture);
        t0 = Clock::now();
        canvas.draw(*director);
        sceneUs.push_back(microsSince(t0));
        t0 = Clock::now();
        drawRaw(sdl, capture.batches);
        rawUs.push_back(microsSince(t0));
        ++frames;
        if (busy.reward) particles += busy.reward->getParticleCount();
    }
    const double n = double(frames);
    // Medians over the frames: a neighbour's burst on a shared machine moves a mean, not these.
    state.counters["median_frame_us"] = median(frameUs);
    state.counters["update_us"] = median(updateUs);
    state.counters["submit_us"] = median(submitUs);
    state.counters["sdl_draw_us"] = median(sceneUs);
    state.counters["raw_draw_us"] = median(rawUs);
    state.counters["ratio"] = median(sceneUs) / median(rawUs);
    state.counters["actions"] = double(director->getActionManager()->totalActions());
    state.counters["batches"] = double(capture.batches.size());
    state.counters["reward_particles"] = double(particles) / n;
    state.counters["bubbles"] = busy.room->soapBubbles ? busy.room->soapBubbles->getParticleCount() : 0;
}
// A fixed count: the software draws beside the figure take far longer than the figure itself.
BENCHMARK(BM_BusiestRoomFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(240);

}  // namespace
