// The root of a screen's node tree; the director runs one at a time (two during a transition).
#pragma once
#include "engine/node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // Transitions are scenes too, so replaceScene can take either.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace eng
