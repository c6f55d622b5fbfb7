// Director: scene changes, transitions, the frame step and teardown.
#include "engine/director.h"
#include "engine/autorelease_pool.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/transition.h"

namespace eng {

Director* Director::getInstance() {
    static Director* d = new Director();  // never destroyed: node destructors call back into it
    return d;
}

Director::Director() : mainThread_(std::this_thread::get_id()) {}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return warn("scene", "runWithScene with a null scene");
    if (running_ || transition_) {
        warn("scene", "runWithScene while a scene runs; replacing it");
        return replaceScene(scene);
    }
    if (scene->isTransition()) {
        scene->retain();
        return startTransition(static_cast<TransitionScene*>(scene));
    }
    scene->retain();
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return warn("scene", "replaceScene with a null scene");
    if (scene == running_ && !transition_) return warn("scene", "replaceScene with the running scene");
    scene->retain();
    if (pending_) pending_->release();  // the latest request wins
    pending_ = scene;
    holdInputForSceneChange();
}

// The request is applied at the start of the next frame, after that frame's input: without the
// hold, a tap in between would still reach the scene being replaced (and could ask for another).
void Director::holdInputForSceneChange() { dispatcher_.setSceneChangeHold(pending_ || transition_); }

void Director::applyPendingScene() {
    if (!pending_ || transition_) return;
    Scene* next = pending_;
    pending_ = nullptr;
    holdInputForSceneChange();
    if (next->isTransition()) return startTransition(static_cast<TransitionScene*>(next));
    Scene* old = running_;
    running_ = next;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->autorelease();  // our reference now belongs to the pool: released at frame end
        sceneLeft_ = true;
    }
    next->onEnter();
}

void Director::startTransition(TransitionScene* t) {
    Scene* in = t->getInScene();
    if (!in || in == running_) {
        warn("scene", "transition to the running scene ignored");
        t->release();
        return;
    }
    t->begin(running_);  // the transition holds the outgoing scene until it ends
    transition_ = t;
    in->retain();
    running_ = in;
    holdInputForSceneChange();
    in->onEnter();
}

void Director::finishTransition() {
    TransitionScene* t = transition_;
    transition_ = nullptr;
    Scene* out = t->out_;
    t->out_ = nullptr;
    if (out) {
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out->autorelease();
        sceneLeft_ = true;
    }
    holdInputForSceneChange();
    dispatcher_.setEnabled(true);  // whatever the outgoing scene left the switch at
    t->autorelease();
}

void Director::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(fn));
}

void Director::runTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (auto& fn : tasks) fn();
}

void Director::mainLoop(float dt) {
    if (ended_) return;
    runTasks();
    // A scene opens from the pictures it was built with; a cache that sharpens later gives them
    // their twins once the scene has been on stage for a frame, outside fades, a few at a time.
    if (running_ && running_ == settled_ && !transition_ && !pending_)
        TextureCache::instance().adoptTwins(kTwinBytesPerFrame);
    applyPendingScene();
    if (!paused_) {
        actions_.update(dt);
        scheduler_.update(dt);
        if (transition_) transition_->advance(dt);
    }
    if (transition_ && transition_->isFinished()) finishTransition();
    AutoreleasePool::instance().drain();
    // The pictures of the scene on stage (and of the one coming in during a fade) are held by its
    // nodes; once a scene has left, whatever it alone showed goes with it.
    if (sceneLeft_) TextureCache::instance().removeUnusedTextures();
    sceneLeft_ = false;
    settled_ = transition_ ? nullptr : running_;
    ++frames_;
}

void Director::drawScene(Renderer& renderer) {
    if (transition_) return transition_->drawTransition(renderer, getWinSize());
    if (running_) running_->visit(renderer, Affine{}, 255, Color3B::white());
}

void Director::reset() {
    Scene* pending = pending_;
    TransitionScene* t = transition_;
    Scene* running = running_;
    pending_ = nullptr;
    transition_ = nullptr;
    running_ = nullptr;
    if (t && t->out_) {
        Scene* out = t->out_;
        t->out_ = nullptr;
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out->release();
    }
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
        running->release();
    }
    if (t) t->release();
    if (pending) pending->release();
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks_.clear();
    }
    AutoreleasePool::instance().drainAll();
    actions_.removeAll();
    scheduler_.unscheduleAll();
    dispatcher_.removeAllEventListeners();
    dispatcher_.reset();
    view_.reset();
    AutoreleasePool::instance().drainAll();
    paused_ = false;
    ended_ = false;
    sceneLeft_ = false;
    settled_ = nullptr;
    displayStats_ = false;
    orthographic_ = false;
    animationInterval_ = 1.0f / 60.0f;
    frames_ = 0;
    mainThread_ = std::this_thread::get_id();
}

}  // namespace eng
