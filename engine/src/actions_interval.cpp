// The property tweens. At t = 1 every tween sets its exact end value instead of the
// interpolated one, so rounding never leaves a node a hair off. Any other t, including an
// ease's t beyond 1 or below 0, follows the line through start and end.
#include "engine/actions_interval.h"
#include <algorithm>
#include <cmath>
#include "engine/node.h"

namespace eng {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Only the action's finish hands over exactly 1; an elastic curve passing 1 on its way keeps
// swinging, so "t >= 1" would freeze it at the end.
bool finished(float t) { return t == 1.0f; }

// 8-bit channels: intermediate values are truncated like the stored value would be.
uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    if (finished(t)) return b;
    float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    v = std::min(255.f, std::max(0.f, v));
    return static_cast<uint8_t>(v);
}

template <typename T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}

}  // namespace

DelayTime* DelayTime::create(float d) { return autoreleased(new DelayTime(d)); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// --- MoveBy: adds its travel to whatever else moves the node -------------------------------

MoveBy* MoveBy::create(float d, Vec2 delta) { return autoreleased(new MoveBy(d, delta)); }
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = lastSet_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last update shifts our path along with it.
    start_ += target_->getPosition() - lastSet_;
    Vec2 p = finished(t) ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(p);
    lastSet_ = p;
}

MoveTo* MoveTo::create(float d, Vec2 pos) { return autoreleased(new MoveTo(d, pos)); }
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    if (finished(t)) return target_->setPosition(end_);
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

JumpTo* JumpTo::create(float d, Vec2 pos, float height, int jumps) {
    return autoreleased(new JumpTo(d, pos, height, jumps));
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (finished(t)) return target_->setPosition(end_);
    float hop = 0;
    if (jumps_ > 0) {
        float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        hop = height_ * 4 * frac * (1 - frac);
    }
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + hop);
}

ScaleTo* ScaleTo::create(float d, float s) { return autoreleased(new ScaleTo(d, s, s)); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) { return autoreleased(new ScaleTo(d, sx, sy)); }
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (finished(t)) return target_->setScale(endX_, endY_);
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- RotateBy: stacks like MoveBy ----------------------------------------------------------

RotateBy* RotateBy::create(float d, float deg) { return autoreleased(new RotateBy(d, deg)); }
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = lastSet_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    start_ += target_->getRotation() - lastSet_;
    float r = finished(t) ? start_ + delta_ : start_ + delta_ * t;
    target_->setRotation(r);
    lastSet_ = r;
}

RotateTo* RotateTo::create(float d, float deg) { return autoreleased(new RotateTo(d, deg)); }
RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Work in (-360, 360) so that "the short way" is measured on the visible angle.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_, 360.0f) - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(finished(t) ? end_ : start_ + diff_ * t);
}

FadeTo* FadeTo::create(float d, uint8_t o) { return autoreleased(new FadeTo(d, o)); }
FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(lerp8(start_, end_, t));
}

FadeIn* FadeIn::create(float d) { return autoreleased(new FadeIn(d)); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeOut* FadeOut::create(float d) { return autoreleased(new FadeOut(d)); }
FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(d, Color3B(r, g, b)));
}
TintTo* TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(lerp8(start_.r, end_.r, t), lerp8(start_.g, end_.g, t), lerp8(start_.b, end_.b, t)));
}

}  // namespace eng
