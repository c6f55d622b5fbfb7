// The game's application object: sets up the view and the first scene at launch, and quiets
// the game while it is in the background.
#pragma once
#include "engine/application.h"
#include "engine/math.h"

// The design the launch gives a frame of this size: 1024 x 768 for a landscape frame, 768 x 1024
// for any other (a square one counts as portrait).
eng::Size designSizeFor(eng::Size frame);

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
