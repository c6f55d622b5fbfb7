// Scene build: createScene() of the title screen, the level screen and the five rooms, with the
// texture cache warm (every picture already loaded) and cold (emptied, and the asset files pushed
// out of the kernel's file cache, as in a fresh process after a reboot). "decode" loads pixels with
// SDL_image the way a window draws them; "header" reads only PNG sizes, the headless way.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/globals.h"
#include "bench/game/asset_files.h"
#include "cleaning/rooms.h"
#include "engine/autorelease_pool.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/game_world.h"

namespace {

struct SceneMaker {
    std::string name;
    std::function<eng::Scene*()> create;
};

// The two menus, then every room of the list of rooms.
const std::vector<SceneMaker>& scenes() {
    static const std::vector<SceneMaker> makers = [] {
        std::vector<SceneMaker> all = {{"MainScreen", [] { return MainScreen::createScene(); }},
                                       {"LevelScreen", [] { return LevelScreen::createScene(); }}};
        for (const RoomContent& room : allRooms())
            all.push_back({room.className, [level = room.level] { return createRoomScene(level); }});
        return all;
    }();
    return makers;
}

enum class Cache { Warm, Cold };

void BM_CreateScene(benchmark::State& state, const SceneMaker& maker, bool decode, Cache cache) {
    GameWorld::Options options;
    options.realPictures = decode;
    GameWorld world(options);
    eng::AutoreleasePool& pool = eng::AutoreleasePool::instance();
    pool.drain();
    pool.drain();
    // One build first: warms the cache, and the particle files, which are parsed once a process.
    maker.create();
    pool.drain();
    const std::string dir = benchgame::assetDir();
    for (auto _ : state) {
        if (cache == Cache::Cold) {
            state.PauseTiming();
            eng::TextureCache::instance().removeAll();
            benchgame::evictAssetFiles(dir);
            state.ResumeTiming();
        }
        eng::Scene* scene = maker.create();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        pool.drain();  // the scene was handed to the deferred release: this destroys it
        state.ResumeTiming();
    }
    state.counters["textures"] = double(eng::TextureCache::instance().size());
    state.counters["pixel_MB"] = double(benchgame::textureBytesHeld()) / (1024.0 * 1024.0);
}

// Decoded pixels the texture cache holds once every scene has been built: the cache keeps each
// picture for the whole process, so this is what a run that visits every screen ends up holding.
void BM_TexturesHeldAfterEveryScene(benchmark::State& state) {
    GameWorld::Options options;
    options.realPictures = true;
    GameWorld world(options);
    for (auto _ : state)
        for (const SceneMaker& maker : scenes()) {
            maker.create();
            eng::AutoreleasePool::instance().drain();
        }
    state.counters["textures"] = double(eng::TextureCache::instance().size());
    state.counters["pixel_MB"] = double(benchgame::textureBytesHeld()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TexturesHeldAfterEveryScene)->Iterations(1)->Unit(benchmark::kMillisecond);

// Registers every scene × loader × cache state, named SceneBuild/<scene>/<loader>/<cache>.
int registerAll() {
    for (const SceneMaker& maker : scenes())
        for (bool decode : {true, false})
            for (Cache cache : {Cache::Warm, Cache::Cold}) {
                std::string name = std::string("SceneBuild/") + maker.name + (decode ? "/decode" : "/header") +
                                   (cache == Cache::Warm ? "/warm" : "/cold");
                benchmark::RegisterBenchmark(name.c_str(), [&maker, decode, cache](benchmark::State& s) {
                    BM_CreateScene(s, maker, decode, cache);
                })->Unit(benchmark::kMillisecond)->MinTime(0.2);
            }
    return 0;
}
const int registered = registerAll();

}  // namespace
