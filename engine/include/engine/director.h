// The director runs the show: the running scene and transitions between scenes, the main loop
// step (tasks, actions, schedules, transitions, deferred release), the input dispatcher and
// the view. One per process.
//
// One frame (mainLoop) in order: tasks posted with runOnMainThread; a pending scene change
// (the incoming scene enters the stage, so its actions and schedules start in this frame);
// actions; scheduled callbacks; the transition clock, finishing it if its time is up; the
// deferred-release pool. While paused, actions, schedules and transitions stand still.
#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include "engine/action_manager.h"
#include "engine/event_dispatcher.h"
#include "engine/display_view.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scheduler.h"

namespace eng {

class Scene;
class TransitionScene;

class Director {
public:
    static Director* getInstance();

    // The most twin pixels a cache that sharpens later is given in one frame (at least one
    // picture): each new texture's upload is paid by the frame that first draws it.
    static constexpr size_t kTwinBytesPerFrame = size_t(8) << 20;

    // Makes scene the running one at once (no transition).
    void runWithScene(Scene* scene);
    // Swaps scenes at the start of the next frame. A transition scene (e.g. TransitionFade)
    // brings its incoming scene on stage when it starts and lets the outgoing one run until it
    // ends. From the request until the swap (and its transition) is done no input reaches any
    // scene; the global input switch is on afterwards.
    // A replace asked for while a transition runs waits for it to end; the latest one wins.
    // At the end of the frame in which a scene has left, the texture cache lets go of every
    // picture no node uses any more.
    void replaceScene(Scene* scene);
    // The running scene; during a transition the incoming one.
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const { return transition_ != nullptr; }
    TransitionScene* getTransition() const { return transition_; }

    void mainLoop(float dt);
    // Draws the running scene (or the transition) in world coordinates.
    void drawScene(Renderer& renderer);

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Ends the main loop: the runner stops calling mainLoop.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // These three only record the host's wish, for the app's set-up calls: the director plays its
    // fixed 1/60 s step whatever interval is asked for, draws no statistics, and 2D orthographic
    // projection is the only one there is.
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setOrthographicProjection() { orthographic_ = true; }
    bool isOrthographicProjection() const { return orthographic_; }

    DisplayView* getView() const { return view_.get(); }
    void setView(DisplayView* view) { view_ = view; }
    // The design size (0 x 0 without a view).
    Size getWinSize() const;

    // Queues fn for the next frame; callable from any thread.
    void runOnMainThread(std::function<void()> fn);
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    uint64_t getTotalFrames() const { return frames_; }

    // Back to the start-up state: scenes torn down and released, every action, schedule and
    // listener dropped, the pool drained, the view released, the calling thread made main.
    void reset();

private:
    Director();
    void applyPendingScene();
    void startTransition(TransitionScene* t);
    void finishTransition();
    void holdInputForSceneChange();
    void runTasks();

    Scene* running_ = nullptr;           // retained
    TransitionScene* transition_ = nullptr;  // retained while it runs
    Scene* pending_ = nullptr;           // retained until applied
    RefPtr<DisplayView> view_;
    ActionManager actions_;
    Scheduler scheduler_;
    EventDispatcher dispatcher_;
    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
    std::thread::id mainThread_;
    float animationInterval_ = 1.0f / 60.0f;
    bool paused_ = false;
    bool ended_ = false;
    bool sceneLeft_ = false;  // a scene went this frame: its pictures go once the pool lets it go
    const Scene* settled_ = nullptr;  // the scene on stage at the end of the last frame, no fade running
    bool displayStats_ = false;
    bool orthographic_ = false;
    uint64_t frames_ = 0;
};

}  // namespace eng
