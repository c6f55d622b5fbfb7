// The hint pointers: every few seconds each pointer of what is left to do flashes once.
// Writes no member: it runs actions on dustbinItemPointers and fixItemPointers.
#include "cleaning/cleaning_scene.h"
#include "cleaning/marks.h"
#include "cleaning/node_ops.h"
#include "engine/random.h"

using namespace cleaning;

namespace {

// One more forever turn (they stack: the pointer spins faster) and a flash at a random moment.
void flash(eng::Sprite* p) {
    spin(p);
    float firstWait = 2.0f * static_cast<float>(eng::random32()) / 4294967296.0f + 2.0f;
    float secondWait = static_cast<float>(eng::random32()) / 4294967296.0f + 1.0f;
    p->runAction(eng::Sequence::create({eng::DelayTime::create(firstWait), eng::FadeIn::create(0),
                                  eng::DelayTime::create(secondWait), eng::FadeOut::create(0)}));
}

}  // namespace

void CleaningScene::ShowIndication() {
    for (size_t i = 0; i < dustbinItems.size(); ++i)
        if (dustbinItems.at(i)->getScaleX() > 0) flash(dustbinItemPointers.at(i));
    for (size_t i = 0; i < fixItems.size(); ++i)
        if (!isPlaced(fixItemSpots.at(i))) flash(fixItemPointers.at(i));
}
