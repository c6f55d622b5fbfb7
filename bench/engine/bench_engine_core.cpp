// Frame cost of the engine core: stepping many running actions and timers, drawing a large
// tree, and dispatching touches through many listeners.
#include <benchmark/benchmark.h>
#include <memory>
#include "engine/engine.h"
#include "engine/headless.h"

using namespace eng;

namespace {

// A renderer that only counts, so drawing cost is the scene graph's own.
class CountingRenderer : public Renderer {
public:
    // The vertex pointer goes to DoNotOptimize so that the compiler must treat the vertices as
    // used and cannot drop the work of producing them.
    void drawTriangles(const Texture*, const Vertex* v, int vc, const int*, int, BlendMode) override {
        vertices += vc;
        benchmark::DoNotOptimize(v);
    }
    long vertices = 0;
};

struct Stage {
    // runner is declared first, so it is built before the scene is created and destroyed after the
    // other members. The scene and sprite pointers are plain ones that Stage does not delete.
    explicit Stage(int nodes) : runner(1024, 768) {
        runner.view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        texture = std::make_shared<SizedTexture>("bench.png", 32, 32);
        for (int i = 0; i < nodes; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            // The grid has 100 columns, 10 apart, with rows 7 apart: node 1234 sits at (340, 84).
            // Even 10,000 nodes end at (990, 693), inside the 1024 x 768 design area.
            s->setPosition(float(i % 100) * 10, float(i / 100) * 7);
            // The z orders cycle through -2 to 2, so neighbours in insertion order differ in depth
            // and the children are not added in drawing order.
            scene->addChild(s, i % 5 - 2);
            sprites.push_back(s);
        }
    }
    HeadlessRunner runner;
    Scene* scene = nullptr;
    TexturePtr texture;
    std::vector<Sprite*> sprites;
};

// Five running actions per node, the kinds the game runs: spins, pulses, wobbles, blinks and
// delayed callbacks.
void addGameLikeActions(Sprite* s, int& sink) {
    s->runAction(RepeatForever::create(RotateBy::create(6, 360)));
    s->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f))));
    // One round takes 1.6 s. The two moves cancel out, so a node does not drift however long the
    // benchmark runs.
    s->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(0.5f, -10), RotateTo::create(0.5f, 10), MoveBy::create(0.3f, Vec2(2, 0)),
                          MoveBy::create(0.3f, Vec2(-2, 0))})));
    s->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 150), FadeOut::create(0.5f))));
    s->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&sink] { ++sink; }))));
}

void BM_StepNodesWithActions(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Stage stage(nodes);
    int sink = 0;
    for (Sprite* s : stage.sprites) addGameLikeActions(s, sink);
    // This step runs outside the timed loop, so whatever the first step does for new actions is
    // not measured.
    stage.runner.step(1);
    for (auto _ : state) Director::getInstance()->mainLoop(HeadlessRunner::kStep);
    state.counters["actions"] = double(Director::getInstance()->getActionManager()->totalActions());
    state.counters["nodes"] = nodes;
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_StepNodesWithActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepSimpleSpins(benchmark::State& state) {
    // The cheapest action shape: the cost of walking 50,000 actions itself.
    Stage stage(10000);
    // Five identical endless spins on each of 10,000 sprites: nothing finishes and no callback
    // runs, unlike the mixed set above.
    for (Sprite* s : stage.sprites)
        for (int k = 0; k < 5; ++k) s->runAction(RepeatForever::create(RotateBy::create(6, 360)));
    stage.runner.step(1);
    for (auto _ : state) Director::getInstance()->mainLoop(HeadlessRunner::kStep);
}
BENCHMARK(BM_StepSimpleSpins)->Unit(benchmark::kMicrosecond);

void BM_StepFiniteActionsEndingEveryFrame(benchmark::State& state) {
    // Churn: each frame some actions finish and new ones start (sweeping and re-adding).
    Stage stage(10000);
    int frame = 0;
    for (auto _ : state) {
        // Each frame starts 1,000 moves, on every tenth sprite from a shifting offset: frame 3
        // takes 3, 13, up to 9993. A sprite's turn comes again ten frames later. Creating the
        // actions is inside the timed loop and counts towards the result.
        for (int i = frame % 10; i < 10000; i += 10)
            stage.sprites[size_t(i)]->runAction(MoveBy::create(1.0f / 60, Vec2(1, 0)));
        Director::getInstance()->mainLoop(HeadlessRunner::kStep);
        ++frame;
    }
}
BENCHMARK(BM_StepFiniteActionsEndingEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_StepScheduledCallbacks(benchmark::State& state) {
    Stage stage(10000);
    int calls = 0;
    // All timers share one interval and one start, so they tend to come due in the same frames;
    // the reported time averages busy and quiet frames.
    for (Sprite* s : stage.sprites) s->schedule([&calls](float) { ++calls; }, 0.1f, "hint");
    for (auto _ : state) Director::getInstance()->mainLoop(HeadlessRunner::kStep);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_StepScheduledCallbacks)->Unit(benchmark::kMicrosecond);

void BM_DrawTree(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    CountingRenderer r;
    // Nothing steps the director in this loop, so each pass draws the same unchanged tree, and
    // vertices adds up over all passes.
    for (auto _ : state) Director::getInstance()->drawScene(r);
    benchmark::DoNotOptimize(r.vertices);
}
BENCHMARK(BM_DrawTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TouchThroughListeners(benchmark::State& state) {
    Stage stage(1000);
    int began = 0;
    for (int i = 0; i < 100; ++i) {
        auto* l = EventListenerTouchOneByOne::create();
        // The expression counts the call and accepts the touch at once, since began is already
        // above zero when compared.
        l->onTouchBegan = [&began](Touch*, Event*) { return ++began > 0; };
        // The listeners sit on sprites 0, 10, up to 990; with more than 100 of them the index
        // would run past the 1,000 sprites of this stage.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, stage.sprites[size_t(i * 10)]);
    }
    for (auto _ : state) {
        // One iteration is a whole gesture, so the time covers three events, and the closing
        // touchUp leaves no finger down for the next.
        stage.runner.touchDown(100, 100);
        stage.runner.touchMove(110, 110);
        stage.runner.touchUp(110, 110);
    }
    benchmark::DoNotOptimize(began);
}
BENCHMARK(BM_TouchThroughListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

// This expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
