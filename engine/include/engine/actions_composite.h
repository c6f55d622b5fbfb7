// Actions built from actions: one after another, side by side, repeated. Time that a child
// runs past its end in a step flows into whatever comes next.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>
#include "engine/action.h"

namespace eng {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return createWithList(std::vector<FiniteTimeAction*>{first, more...});
    }
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~Sequence() override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<FiniteTimeAction*> actions_;
    size_t current_ = 0;
    double currentBegin_ = 0;  // time at which the current child began
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return createWithList(std::vector<FiniteTimeAction*>{first, more...});
    }
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~Spawn() override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

// Runs the action `times` times in a row; each run starts from the node's state at that moment.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~Repeat() override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    void finishRun();
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

// Runs the action again and again until stopped. A zero-length action runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_; }
    ~RepeatForever() override;

protected:
    explicit RepeatForever(FiniteTimeAction* action);

private:
    FiniteTimeAction* inner_;
};

}  // namespace eng
