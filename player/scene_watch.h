// Keeps an eye on which scene runs: when it came on stage (the autoplay waits out listeners
// that register some time after), and, for --trace scene, lines for scenes entered and left and
// for transitions.
#pragma once
#include <cstdint>
#include <string>

namespace eng {
class Layer;
class Scene;
}  // namespace eng

// The layer every scene of the game is built on: the scene's first child.
eng::Layer* sceneLayer(const eng::Scene* scene);
// The scene's name in the table of scenes (app/scenes.h): "MainScreen", "LevelScreen", a room's
// class ("Room", "Bathroom"...), else "Scene".
std::string sceneName(const eng::Scene* scene);

class SceneWatch {
public:
    void setTrace(bool on) { trace_ = on; }

    // Looks at the director after each frame; `frame` counts frames run so far.
    void afterFrame(uint64_t frame);

    const eng::Scene* scene() const { return scene_; }
    // The frame count when the running scene came on stage.
    uint64_t enteredAt() const { return enteredAt_; }

private:
    bool trace_ = false;
    const eng::Scene* scene_ = nullptr;  // compared only; the director owns it
    uint64_t enteredAt_ = 0;
    bool inTransition_ = false;
    std::string leaving_;  // the scene a running transition takes away
};
