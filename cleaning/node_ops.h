// Small node steps the stages share. Every picture exists (a missing one is an empty picture, see
// createSprite), so none of these has a null to skip.
#pragma once
#include "app/helpers.h"
#include "engine/actions.h"
#include "engine/node.h"

namespace cleaning {

// Where a node waits that must exist but must not be seen or hit.
inline const eng::Vec2 kParking(100000, 100000);

// The node runs no action.
inline bool idle(const eng::Node* n) { return n->getNumberOfRunningActions() == 0; }
// Stops the node's actions and makes it transparent.
inline void hide(eng::Node* n) {
    n->stopAllActions();
    n->setOpacity(0);
}
// A turn of 360 degrees every 6 s, forever.
inline void spin(eng::Node* n) { n->runAction(eng::RepeatForever::create(eng::RotateBy::create(6.0f, 360.0f))); }

}  // namespace cleaning
