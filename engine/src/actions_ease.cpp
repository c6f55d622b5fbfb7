// Elastic easing curves around a wrapped action.
#include "engine/actions_ease.h"
#include <cmath>
#include "engine/log.h"

namespace eng {

ActionEase::ActionEase(FiniteTimeAction* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
    inner_->retain();
}

ActionEase::~ActionEase() { inner_->release(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    adopt(inner_);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!target_) return;
    // The end must stay exact whatever the curve's floating point does near 1.
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

namespace {
constexpr float kTwoPi = 6.28318530718f;
float safePeriod(float p) { return p > 0 ? p : 0.3f; }
}  // namespace

EaseElasticIn* EaseElasticIn::create(FiniteTimeAction* action, float period) {
    if (!action) {
        warn("action", "EaseElasticIn of a null action");
        return nullptr;
    }
    auto* e = new EaseElasticIn(action, safePeriod(period));
    e->autorelease();
    return e;
}

EaseElasticIn* EaseElasticIn::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), period_);
}

// Growing sine swings under an exponential envelope: 2^(10(t-1)) * -sin(((t-1) - p/4) * 2pi / p).
float EaseElasticIn::ease(float t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period_ / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / period_);
}

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    if (!action) {
        warn("action", "EaseElasticOut of a null action");
        return nullptr;
    }
    auto* e = new EaseElasticOut(action, safePeriod(period));
    e->autorelease();
    return e;
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), period_);
}

// The mirror image: 2^(-10t) * sin((t - p/4) * 2pi / p) + 1, settling on 1.
float EaseElasticOut::ease(float t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period_) + 1;
}

}  // namespace eng
