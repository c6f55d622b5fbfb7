// Scene transitions handed to Director::replaceScene. While one runs both scenes are on stage,
// the incoming one already live, and no input reaches either.
#pragma once
#include "engine/scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    float getDuration() const { return duration_; }
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const;
    // Draws both scenes as the transition shows them at its current progress.
    virtual void drawTransition(Renderer& renderer, Size designSize) = 0;
    ~TransitionScene() override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* in);

private:
    friend class Director;
    void begin(Scene* out);
    void advance(float dt);
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    double elapsed_ = 0;
    bool stepped_ = false;
};

// Through black: the outgoing scene fades to black over the first half, the incoming one
// comes up from black over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* in);
    void drawTransition(Renderer& renderer, Size designSize) override;
    // Opacity of the black veil at the current progress (0 to 255).
    uint8_t veilOpacity() const;

protected:
    TransitionFade() = default;
};

}  // namespace eng
