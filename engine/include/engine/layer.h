// A full-screen container: the design size, positioned by its origin, scaled and rotated about
// its centre. Scenes put their content in layers.
#pragma once
#include "engine/node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace eng
