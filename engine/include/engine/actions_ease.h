// Easing wrappers: they run an action on a reshaped time curve. Both elastic eases start at
// exactly 0 and end at exactly 1, so the wrapped action still lands on its end value.
#pragma once
#include "engine/action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    ~ActionEase() override;
    // The curve: maps the time fraction to the fraction given to the wrapped action.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(FiniteTimeAction* inner);
    FiniteTimeAction* inner_;
};

// Winds up with growing swings before it goes (overshoots below the start).
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(FiniteTimeAction* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    float ease(float t) const override;

protected:
    EaseElasticIn(FiniteTimeAction* a, float p) : ActionEase(a), period_(p) {}
    float period_;
};

// Shoots past the end and settles with shrinking swings.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseElasticOut(FiniteTimeAction* a, float p) : ActionEase(a), period_(p) {}
    float period_;
};

}  // namespace eng
