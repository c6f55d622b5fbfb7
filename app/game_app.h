// The game's application object: sets up the view and the first scene at launch, and quiets
// the game while it is in the background.
#pragma once
#include "engine/application.h"

class GameApp : public eng::Application {
public:
    GameApp() = default;
    ~GameApp() override = default;

    void initSurfaceAttrs() override;
    // The launch sequence; always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    // Sound comes back only if the player had it on (Music == 1).
    void applicationWillEnterForeground() override;
};
