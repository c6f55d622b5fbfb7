// A headless game for tests: a fixed-step runner with the wide-screen layout set up as at launch,
// recorded audio, a private data folder, the built assets and a seeded random source. Fingers are
// given in points of a scene layer, turned into window pixels the way a player's finger would be.
#pragma once
#include <string>
#include <vector>
#include "engine/headless.h"
#include "engine/math.h"

namespace eng {
class Scene;
class Layer;
}  // namespace eng

class GameWorld {
public:
    struct Options {
        int width = 1024, height = 768;
        unsigned seed = 1;
        bool realPictures = false;  // decode pictures (needed to draw); else sizes from PNG headers
        int density = 1;            // the set of pictures: 1, or 2 for the sharp one
        std::string assetDir;       // empty: the assets the build generated
    };
    GameWorld();
    explicit GameWorld(const Options& options);
    ~GameWorld();

    eng::HeadlessRunner& runner() { return *runner_; }
    const std::string& dataDir() const { return dataDir_; }
    bool landscape() const { return width_ > height_; }

    // Runs a scene as the first one (no transition) and steps one frame so it is on stage.
    void run(eng::Scene* scene);
    // The running scene's first child: the layer every scene of the game is built on.
    eng::Layer* layer() const;

    // A point of a scene layer (squeezed to 0.8 along the longer axis about the design centre)
    // as the window pixel that shows it.
    eng::Vec2 toView(eng::Vec2 layerPoint) const;
    void tap(eng::Vec2 layerPoint);
    void down(eng::Vec2 layerPoint);
    void move(eng::Vec2 layerPoint);
    void up(eng::Vec2 layerPoint);
    // Down at `from`, moves in `steps` even steps (one frame each) to `to`, then up unless asked not to.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10, bool release = true);
    void wait(float seconds) { runner_->advance(seconds); }

    bool hasLine(const std::string& line) const { return runner_->hasLine(line); }
    int countLines(const std::string& line) const { return runner_->countLines(line); }
    const std::vector<std::string>& log() const { return runner_->logLines(); }

private:
    eng::HeadlessRunner* runner_ = nullptr;
    std::string dataDir_;
    int width_ = 1024, height_ = 768;
};
