// Transitions: the clock, and the fade through black.
#include "engine/transition.h"
#include <algorithm>
#include "engine/action.h"  // kTimeEpsilon
#include "engine/log.h"

namespace eng {

TransitionScene::~TransitionScene() {
    // Either pointer can be null here: `create` deletes a transition whose set-up failed, and
    // `out_` is only handed over in `begin`.
    if (in_) in_->release();
    if (out_) out_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!Scene::init()) return false;
    if (!in) {
        warn("scene", "transition to a null scene");
        return false;
    }
    // Negative and NaN durations both become 0.
    duration_ = duration > 0 ? duration : 0;
    in_ = in;
    in_->retain();
    return true;
}

void TransitionScene::begin(Scene* out) {
    out_ = out;  // takes over the director's reference
    elapsed_ = 0;
}

void TransitionScene::advance(float dt) {
    elapsed_ += dt;
    stepped_ = true;
}

float TransitionScene::getProgress() const {
    // Avoids dividing by zero: a zero-length transition stands at 0 until its first `advance`,
    // then at 1.
    if (duration_ <= 0) return stepped_ ? 1.f : 0.f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

// Requiring a step gives even a zero-length transition one `advance` before it ends, and the
// epsilon absorbs rounding in the summed frame times.
bool TransitionScene::isFinished() const { return stepped_ && elapsed_ + kTimeEpsilon >= duration_; }

TransitionFade* TransitionFade::create(float duration, Scene* in) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, in)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

uint8_t TransitionFade::veilOpacity() const {
    float p = getProgress();
    // The veil rises to full black at the midpoint and falls again: progress 0.25 gives 128, 0.5
    // gives 255, 1 gives 0.
    float v = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::min(255.f, std::max(0.f, v * 255.f + 0.5f)));
}

void TransitionFade::drawTransition(Renderer& renderer, Size design) {
    // The scenes swap at exactly the progress where the veil is opaque, so the cut is hidden.
    // Moving this threshold without the one in `veilOpacity` would show it.
    Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, Affine{}, 255, Color3B::white());
    Vertex v[4];
    const float xs[4] = {0, design.width, 0, design.width};
    const float ys[4] = {0, 0, design.height, design.height};
    uint8_t a = veilOpacity();
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].r = v[i].g = v[i].b = 0;
        v[i].a = a;
    }
    // Two triangles sharing the diagonal between corners 1 and 2 cover the whole design area.
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, v, 4, kIndices, 6, BlendMode::Alpha);
}

}  // namespace eng
