// Instant actions: callbacks and visibility switches.
#include "engine/actions_instant.h"
#include "engine/node.h"

namespace eng {

// Wraps a stored callback or a visibility change as an action that acts in a single execute call
// on its target. Each create hands back an autoreleased object.
CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc(std::move(fn));
    a->autorelease();
    return a;
}

CallFunc* CallFunc::clone() const { return create(fn_); }

// An empty callback is allowed and does nothing.
void CallFunc::execute() {
    if (fn_) fn_();
}

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}
Show* Show::clone() const { return create(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}
Hide* Hide::clone() const { return create(); }
void Hide::execute() { target_->setVisible(false); }

}  // namespace eng
