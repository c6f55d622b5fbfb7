// The headless game with what the menu tests watch: host calls, quits and played sounds, plus
// finger points on the screens' nodes.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include "app/helpers.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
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

    // Every picture a screen's tests touch; false (naming the first missing one) when the
    // assets lack one, so a test stops instead of crashing on it.
    static bool complete(const MainScreen* s, std::string& missing) {
        if (!s) return (missing = "the screen itself"), false;
        const std::pair<const char*, const eng::Sprite*> parts[] = {
            {"background", s->background}, {"title", s->title}, {"playButton", s->playButton},
            {"moreAppsButton", s->moreAppsButton}, {"shareButton", s->shareButton}, {"soundButton", s->soundButton},
            {"toolPicture3", s->toolPicture3}, {"toolPicture5", s->toolPicture5}, {"toolPicture4", s->toolPicture4},
            {"character", s->character}, {"rays", s->rays}};
        for (const auto& [name, sprite] : parts)
            if (!hasPicture(sprite)) return (missing = name), false;
        return true;
    }
    static bool complete(const LevelScreen* s, std::string& missing) {
        if (!s) return (missing = "the screen itself"), false;
        if (!hasPicture(s->background)) return (missing = "background"), false;
        if (!hasPicture(s->homeButton)) return (missing = "homeButton"), false;
        for (const eng::Sprite* p : s->levelPictures)
            if (!hasPicture(p)) return (missing = "a level picture"), false;
        return true;
    }
    // The screen running now when all its pictures are there; else null, with a test failure.
    template <class Screen>
    Screen* completeScreen() const {
        Screen* s = screen<Screen>();
        std::string missing;
        if (complete(s, missing)) return s;
        ADD_FAILURE() << "missing: " << missing;
        return nullptr;
    }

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
