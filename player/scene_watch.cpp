// Scene names and the scene trace.
#include "player/scene_watch.h"

#include "app/scenes.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transition.h"

// Compares the director's state after each frame with what was remembered from the last call, and
// turns differences into an entry frame number and, when tracing, log lines. Names are looked up
// from a scene's first child, not from the scene itself. afterFrame must follow every frame, or a
// change that comes and goes between calls is missed.
eng::Layer* sceneLayer(const eng::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<eng::Layer*>(scene->getChildren().front());
}

std::string sceneName(const eng::Scene* scene) { return sceneNameOf(sceneLayer(scene)); }

void SceneWatch::afterFrame(uint64_t frame) {
    eng::Director* d = eng::Director::getInstance();
    const eng::Scene* running = d->getRunningScene();
    eng::TransitionScene* t = d->getTransition();
    if (t && !inTransition_) {
        leaving_ = t->getOutScene() ? sceneName(t->getOutScene()) : "";
        if (trace_)
            eng::log("scene: %s %g s from %s to %s", dynamic_cast<eng::TransitionFade*>(t) ? "fade" : "transition",
                     static_cast<double>(t->getDuration()), leaving_.empty() ? "nothing" : leaving_.c_str(),
                     sceneName(t->getInScene()).c_str());
    }
    if (running != scene_) {
        scene_ = running;
        enteredAt_ = frame;
        if (trace_ && running) eng::log("scene: entered %s", sceneName(running).c_str());
    }
    // Uses the name saved when the transition began, so the outgoing scene is not touched here.
    if (!t && inTransition_) {
        if (trace_ && !leaving_.empty()) eng::log("scene: left %s", leaving_.c_str());
        if (trace_) eng::log("scene: transition over");
        leaving_.clear();
    }
    inTransition_ = t != nullptr;
}
