// The layer both menus are built on: holding touch here flips the engine's global input switch,
// so while a menu holds touch the whole application is deaf, keys included. The rooms hold only
// their own touch listener (TouchLayer's default), and their back key keeps working.
#pragma once
#include "app/touch_layer.h"

class MenuLayer : public TouchLayer {
public:
    void DisableTouch() override;
    void EnableTouch() override;
};
