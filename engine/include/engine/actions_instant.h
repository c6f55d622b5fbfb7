// Zero-length actions, done at their first step.
#pragma once
#include <functional>
#include "engine/action.h"

namespace eng {

// Calls a function once. The function may stop the node's actions, remove nodes or replace
// the scene: the action system stays consistent.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

private:
    std::function<void()> fn_;
};

// Shows or hides the node at once.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

protected:
    Show() = default;
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

protected:
    Hide() = default;
    void execute() override;
};

}  // namespace eng
