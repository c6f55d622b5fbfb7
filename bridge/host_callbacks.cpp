// The host's reports, moved onto the engine's main thread before they touch the game.
#include "bridge/host_callbacks.h"

#include <functional>
#include <utility>

#include "app/globals.h"
#include "bridge/bridge_class.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace {

// The scene graph and the settings have no locks: an Android host that reports from its UI
// thread would race the frame. Reports from another thread wait for the next frame instead.
void onMainThread(std::function<void()> work) {
    eng::Director* director = eng::Director::getInstance();
    if (director->isMainThread()) {
        work();
        return;
    }
    director->runOnMainThread(std::move(work));
}

}  // namespace

void hostCallScaleMyView(bool loaded) {
    onMainThread([loaded] {
        eng::log("RESULT == %d", loaded ? 1 : 0);
        if (!loaded) return;
        eng::Settings::getInstance().setBool(kIsAdLoaded, true);
        BridgeClass::scaleMyView();
    });
}

void hostCallSetRewardedVideoClosed(bool closed) {
    onMainThread([closed] {
        eng::log("RESULT == %d", closed ? 1 : 0);
        if (closed) BridgeClass::setRewardedVideoClosed();
    });
}
