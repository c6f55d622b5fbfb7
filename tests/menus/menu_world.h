// The headless game with what the menu tests watch: host calls, quits and played sounds, plus
// finger points on the screens' nodes.
#pragma once
#include <string>
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "menus/quit.h"
#include "tests/support/counting_host.h"
#include "tests/support/game_world.h"

class MenuWorld {
public:
    explicit MenuWorld(const GameWorld::Options& options = GameWorld::Options()) : world(options) {
        setQuitHandler([this] { ++quits; });
    }
    ~MenuWorld() { setQuitHandler(nullptr); }

    template <class Screen>
    Screen* screen() const { return dynamic_cast<Screen*>(world.layer()); }

    // Effects played so far with this file name.
    static int played(const std::string& file) {
        const eng::RecordingAudioBackend* r = eng::AudioEngine::getInstance().recorder();
        int n = 0;
        if (!r) return 0;
        for (const eng::AudioEvent& e : r->events)
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.file == file) ++n;
        return n;
    }
    static int stopsOfAllEffects() {
        const eng::RecordingAudioBackend* r = eng::AudioEngine::getInstance().recorder();
        int n = 0;
        if (!r) return 0;
        for (const eng::AudioEvent& e : r->events)
            if (e.kind == eng::AudioEvent::Kind::StopAllEffects) ++n;
        return n;
    }
    static bool inputOn() { return eng::Director::getInstance()->getEventDispatcher()->acceptsInput(); }
    static bool inTransition() { return eng::Director::getInstance()->isInTransition(); }

    // Middle of a node's box, in its parent's points (the screen layer for the screens' nodes).
    static eng::Vec2 mid(const eng::Node* n) {
        const eng::Rect r = n->getBoundingBox();
        return {r.getMidX(), r.getMidY()};
    }
    void tapOn(const eng::Node* n) { world.tap(mid(n)); }

    GameWorld world;
    CountingHost host;
    int quits = 0;
};
