// The layer every scene of the game is built on: its touch point, its listeners registered a
// while after set-up, holding touch off for a moment, and the construction pattern of its factory.
#pragma once
#include <functional>
#include <new>
#include "engine/events.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/scene.h"

class TouchLayer : public eng::Layer {
public:
    // The handlers the listeners are bound to. Touch began always claims the touch.
    virtual bool onTouchBegan(eng::Touch*, eng::Event*) { return true; }
    virtual void onTouchMoved(eng::Touch*, eng::Event*) {}
    virtual void onTouchEnded(eng::Touch*, eng::Event*) {}
    // A cancelled touch (a system gesture) is let go exactly like a lifted finger.
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); }
    virtual void onKeyReleased(eng::KeyCode, eng::Event*) {}

    // Creates the single-touch and key listeners, bound to the handlers, living with this layer.
    void setTouchRegister();
    // Touch off now and back on after `seconds`; a newer hold replaces a pending re-enable.
    void HoldTouchOFF(float seconds);
    // The rooms switch their own touch listener; the menus override these to switch all input.
    virtual void DisableTouch();
    virtual void EnableTouch();

    // Leaves this scene for the one `next` builds, through a fade of `fadeSeconds`. A scene leaves
    // once: the first leave that starts wins, and any later one does nothing (it does not even
    // build its scene, whose set-up may call the host). A leave whose scene cannot be built does
    // not count, and the scene stays.
    void leaveTo(float fadeSeconds, const std::function<eng::Scene*()>& next);
    bool leaving() const { return leaving_; }

    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    eng::EventListenerKeyboard* keyListener = nullptr;
    eng::Vec2 touchPoint;  // the latest touch, in this layer's own coordinates

protected:
    // Until the listeners exist, 2 s after set-up, the scene takes no touch and no key.
    void registerListenersAfter(float seconds);
    // View (window pixels) → world (design units) → this layer; the result goes to touchPoint.
    void convertTouch(eng::Touch* touch);

private:
    bool leaving_ = false;
};

// Constructs a layer, runs its set-up and hands it to the deferred release; null when set-up fails.
template <class T>
T* createLayer() {
    T* layer = new (std::nothrow) T();
    if (!layer) return nullptr;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A new scene holding a new layer of class T (T::create()), the static createScene() of every
// scene class; the scene stays empty when the layer's set-up fails.
template <class T>
eng::Scene* sceneWithLayer() {
    eng::Scene* scene = eng::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}
