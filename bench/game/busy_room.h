// The bedroom after its set-up, made as busy as play can make it at once: every piece of rubbish
// tilted and its pointer spinning, soap bubbles streaming and a level reward burst. Shared by the
// frame benchmarks of the scene graph and of the window's two renderers.
#pragma once
#include "app/helpers.h"
#include "cleaning/rooms.h"
#include "engine/particles.h"
#include "tests/support/game_world.h"

struct BusyRoom {
    GameWorld world{[] {
        GameWorld::Options o;
        o.realPictures = true;
        return o;
    }()};
    CleaningScene* room = nullptr;
    eng::ParticleSystem* reward = nullptr;

    BusyRoom() {
        world.run(Room::createScene());
        world.wait(2.5f);  // listeners registered, tools and dustbin slid in
        room = dynamic_cast<CleaningScene*>(world.layer());
        room->ShowIndication();  // a forever turn on every rubbish and ornament pointer
        if (room->soapBubbles) {
            room->soapBubbles->resetSystem();
            room->soapBubbles->setPosition(500, 420);
        }
        const size_t before = room->getChildrenCount();
        setParticle(room, designCentre(), true);
        if (room->getChildrenCount() > before)
            for (eng::Node* n : room->getChildren())
                if (auto* p = dynamic_cast<eng::ParticleSystem*>(n); p && p->getLocalZOrder() == 1000) reward = p;
        warmBurst();
    }
    // Restarts the reward burst and lets it fill up, so measured frames see it near its peak.
    void warmBurst() {
        if (reward) reward->resetSystem();
        world.wait(0.75f);
    }
};

