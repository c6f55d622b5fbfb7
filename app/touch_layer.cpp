// Listener registration, touch holds and touch-point conversion shared by every scene.
#include "app/touch_layer.h"

#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/transition.h"

namespace {
// HoldTouchOFF cancels and schedules under this one key, which is how a newer hold finds the older
// timer.
const char* kEnableTouch = "EnableTouch";
const char* kTouchRegister = "setTouchRegister";
}  // namespace

void TouchLayer::setTouchRegister() {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    touchListener = eng::EventListenerTouchOneByOne::create();
    // The lambdas call the virtual handlers through `this`, so a scene only has to override a
    // handler to receive its events.
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    // onTouchBegan claims every touch by default; without this setting a claimed touch would stop
    // here and not reach the listeners behind this one.
    touchListener->setSwallowTouches(false);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);

    keyListener = eng::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener, this);
}

// Goes through the virtual DisableTouch() and EnableTouch(), so a scene that overrides them has
// its own kind of hold. A hold of 1 s followed after 0.5 s by one of 2 s gives touch back 2.5 s
// after the first.
void TouchLayer::HoldTouchOFF(float seconds) {
    DisableTouch();
    unschedule(kEnableTouch);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouch);
}

void TouchLayer::DisableTouch() {
    // The listener is null until setTouchRegister() has run.
    if (touchListener) touchListener->setEnabled(false);
}

void TouchLayer::EnableTouch() {
    if (touchListener) touchListener->setEnabled(true);
}

// A second way out (the back key during the menu button's press animation, a delayed action that
// fires while the scene already fades) would otherwise queue a second scene behind the first.
void TouchLayer::leaveTo(float fadeSeconds, const std::function<eng::Scene*()>& next) {
    if (leaving_) return;
    eng::Scene* scene = next();
    if (!scene) return;
    // Nothing in the class sets this back to false, so the guard lasts for the rest of the layer's
    // life, fade included.
    leaving_ = true;
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(fadeSeconds, scene));
}

void TouchLayer::registerListenersAfter(float seconds) {
    scheduleOnce([this](float) { setTouchRegister(); }, seconds, kTouchRegister);
}

void TouchLayer::convertTouch(eng::Touch* touch) {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    eng::Vec2 world = view ? view->convertViewToWorld(touch->getLocationInView()) : touch->getLocation();
    // Going to node space undoes the layer's own position and scale, such as that of
    // squeezeLayer(), so the point can be compared with the boxes of the layer's direct children.
    touchPoint = convertToNodeSpace(world);
}
