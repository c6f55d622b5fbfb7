// The headless game used by the game's tests.
#include "tests/support/game_world.h"

#include <stdlib.h>
#include <filesystem>

#include "app/globals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/display_view.h"
#include "engine/layer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"

#ifndef SPARKLE_ASSET_DIR
#define SPARKLE_ASSET_DIR "assets"
#endif

GameWorld::GameWorld() : GameWorld(Options()) {}

GameWorld::GameWorld(const Options& o) : width_(o.width), height_(o.height) {
    // mkdtemp fills in the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/sparkle-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    dataDir_ = made ? made : "/tmp";
    eng::setWritablePath(dataDir_);
    eng::Settings::getInstance().reset();
    eng::AudioEngine::getInstance().reset();
    eng::TextureCache::instance().purge();
    eng::setAssetRoot(o.assetDir.empty() ? SPARKLE_ASSET_DIR : o.assetDir);
    if (o.realPictures) eng::installSdlTextureLoader();
    eng::TextureCache::instance().setSearchPaths(eng::assetSearchPath());
    eng::TextureCache::instance().setDensity(o.density);
    eng::useSeededRandom(o.seed);

    runner_ = new eng::HeadlessRunner(o.width, o.height);
    const bool wide = o.width > o.height;
    // ExactFit stretches each axis on its own, which is why toView scales x and y by separate
    // factors. A square window takes the portrait size here, matching landscape().
    runner_->view()->setDesignResolutionSize(wide ? 1024 : 768, wide ? 768 : 1024, eng::ResolutionPolicy::ExactFit);
    // These globals outlive a world, so each one sets them again and no test inherits values from
    // the one before.
    isIphone5 = true;
    Music = 1;
    SFX = 0;
    whichLevel = 0;
}

GameWorld::~GameWorld() {
    delete runner_;
    eng::TextureCache::instance().purge();
    eng::setWritablePath("");
    eng::Settings::getInstance().reset();
    eng::useSystemRandom();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameWorld::run(eng::Scene* scene) {
    eng::Director::getInstance()->runWithScene(scene);
    runner_->step();
}

// Gives null when no scene runs, the scene has no children, or its first child is not a Layer.
eng::Layer* GameWorld::layer() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<eng::Layer*>(scene->getChildren().front());
}

eng::Vec2 GameWorld::toView(eng::Vec2 p) const {
    if (landscape()) {
        // In a 1024x768 window, layer point (0, 768) gives worldX 512 - 512 * 0.8 = 102.4 and
        // pixel (102.4, 0): layer y grows upward, window y downward.
        const float worldX = 512 + (p.x - 512) * 0.8f;
        return {worldX * width_ / 1024.0f, (768 - p.y) * height_ / 768.0f};
    }
    const float worldY = 512 + (p.y - 512) * 0.8f;
    return {p.x * width_ / 768.0f, (1024 - worldY) * height_ / 1024.0f};
}

void GameWorld::tap(eng::Vec2 p) {
    down(p);
    // The press gets a frame of its own before the finger lifts.
    runner_->step();
    up(p);
    runner_->step();
}

void GameWorld::down(eng::Vec2 p) {
    eng::Vec2 v = toView(p);
    runner_->touchDown(v.x, v.y);
}

void GameWorld::move(eng::Vec2 p) {
    eng::Vec2 v = toView(p);
    runner_->touchMove(v.x, v.y);
}

void GameWorld::up(eng::Vec2 p) {
    eng::Vec2 v = toView(p);
    runner_->touchUp(v.x, v.y);
}

void GameWorld::drag(eng::Vec2 from, eng::Vec2 to, int steps, bool release) {
    down(from);
    runner_->step();
    for (int i = 1; i <= steps; ++i) {
        // The cast avoids integer division, which would give 0 until the last step. From x 100 to
        // 200 in 10 steps, the moves land on 110, 120 and so on up to 200.
        move(from + (to - from) * (static_cast<float>(i) / steps));
        runner_->step();
    }
    // Without release the finger stays down, and the caller ends the touch with up().
    if (!release) return;
    up(to);
    runner_->step();
}
