// 300 sprites drawn through the scene graph (Director::drawScene → SdlRenderer) against a raw loop
// of SDL_RenderGeometry calls drawing the very same quads on the same software renderer. The
// "ratio" counter is scene time / raw time; the engine should stay within 10% of raw SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/headless.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/texture_loader.h"
#include "sdl_texture.h"

namespace {

constexpr int kW = 1024, kH = 768, kSprites = 300;

// Alpha is fixed at 200 rather than 255, so every pixel is translucent and drawing it takes real
// blending work.
eng::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    eng::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 200});
    return img;
}

// Keeps every triangle batch the scene submits, already in pixel coordinates.
struct Batch {
    // Borrowed, not owned: the texture has to outlive the batch, so captured batches are to be
    // used only while their Stage is alive.
    const eng::SdlTexture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
class CapturingRenderer : public eng::Renderer {
public:
    std::vector<Batch> batches;
    void drawTriangles(const eng::Texture* t, const eng::Vertex* v, int n, const int* idx, int ni,
                       eng::BlendMode) override {
        // The cast yields null for a texture of another kind, and drawRaw dereferences the pointer
        // unchecked, so a captured scene may hold only SdlTexture batches. The blend mode is not
        // kept either, as drawRaw sets ordinary alpha blending for each batch.
        Batch b{dynamic_cast<const eng::SdlTexture*>(t), {}, std::vector<int>(idx, idx + ni)};
        // Scene y grows upwards and SDL's grows downwards, hence the flip against the height: y =
        // 57 becomes 768 - 57 = 711. x passes through unchanged because design and canvas sizes
        // are equal.
        for (int i = 0; i < n; ++i)
            b.vertices.push_back(SDL_Vertex{{v[i].x, kH - v[i].y}, {v[i].r, v[i].g, v[i].b, v[i].a}, {v[i].u, v[i].v}});
        batches.push_back(std::move(b));
    }
};

// A 1024 × 768 scene of 300 sprites from 4 pictures; rotated ones sit in a layer squeezed to 0.8
// along x, as every game scene is.
struct Stage {
    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::SoftwareCanvas canvas;
    explicit Stage(bool rotated) {
        runner = std::make_unique<eng::HeadlessRunner>(kW, kH);
        runner->view()->setDesignResolutionSize(kW, kH, eng::ResolutionPolicy::ExactFit);
        canvas.create(kW, kH);
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        if (rotated) layer->setScaleX(0.8f);
        scene->addChild(layer);
        eng::TexturePtr pics[4] = {
            eng::textureFromImage(solid(48, 48, 255, 0, 0), "a"), eng::textureFromImage(solid(64, 32, 0, 255, 0), "b"),
            eng::textureFromImage(solid(32, 64, 0, 0, 255), "c"), eng::textureFromImage(solid(40, 40, 255, 255, 0), "d")};
        // Everything derives from i, so each run draws the same scene. Sprite 11 lands at x = 1067
        // % 1024 = 43, y = 627. Opacity climbs from 128 to 255 and starts over at i = 128. Sprites
        // with the same i % 5 are 5 apart and so change picture each time: 0, 5, 10 and 15 take a,
        // b, c and d.
        for (int i = 0; i < kSprites; ++i) {
            eng::Sprite* s = eng::Sprite::createWithTexture(pics[i % 4]);
            s->setPosition(float((i * 97) % kW), float((i * 57) % kH));
            if (rotated) s->setRotation(float(i * 7 % 360));
            s->setOpacity(uint8_t(128 + i % 128));
            layer->addChild(s, i % 5);
        }
        eng::Director::getInstance()->runWithScene(scene);
        runner->step();
    }
    void drawScene() { canvas.draw(*eng::Director::getInstance()); }
};

// Clears and then replays the batches in captured order, since translucent quads give another
// picture in another order.
void drawRaw(SDL_Renderer* r, const std::vector<Batch>& batches) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Batch& b : batches) {
        SDL_Texture* t = b.texture->textureFor(r);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, t, b.vertices.data(), int(b.vertices.size()), b.indices.data(), int(b.indices.size()));
    }
    // SDL may queue render commands; the flush makes the drawing happen inside the caller's timed
    // span.
    SDL_RenderFlush(r);
}

void BM_SceneVersusRawGeometry(benchmark::State& state) {
    Stage stage(state.range(0) != 0);
    CapturingRenderer capture;
    // One capture serves the whole run: the loop draws but never steps the director, so the quads
    // stay as captured.
    eng::Director::getInstance()->drawScene(capture);
    SDL_Renderer* sdl = stage.canvas.sdlRenderer()->sdl();
    using Clock = std::chrono::steady_clock;
    double sceneNs = 0, rawNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.drawScene();
        auto t1 = Clock::now();
        drawRaw(sdl, capture.batches);
        auto t2 = Clock::now();
        sceneNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        rawNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // The sums cover all iterations and kAvgIterations divides by their number: 50,000,000 ns over
    // 100 iterations shows as 500 us.
    state.counters["scene_us"] = benchmark::Counter(sceneNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["raw_us"] = benchmark::Counter(rawNs / 1000, benchmark::Counter::kAvgIterations);
    // A quotient of totals, so it needs no averaging; 1.1 means the scene path took 10% longer.
    state.counters["ratio"] = sceneNs / rawNs;
    state.counters["batches"] = double(capture.batches.size());
}
BENCHMARK(BM_SceneVersusRawGeometry)->ArgName("rotated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Scene graph only: traversal and vertex work with drawing taken out.
void BM_SceneTraversalOnly(benchmark::State& state) {
    Stage stage(true);
    struct Null : eng::Renderer {
        void drawTriangles(const eng::Texture*, const eng::Vertex*, int, const int*, int, eng::BlendMode) override {}
    } null;
    for (auto _ : state) eng::Director::getInstance()->drawScene(null);
}
BENCHMARK(BM_SceneTraversalOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
