// The host on a web page: the player's local host (links and ads traced only, the rewarded video
// closed 1.5 s later, photographs kept under the data folder's Pictures, which is the page's
// persistent storage here), except that a share hands the picture to the page.
#pragma once
#include "player/local_host.h"

class WebHost : public LocalHost {
public:
    explicit WebHost(Options options) : LocalHost(std::move(options)) {}

    // The share picture's PNG bytes to window.sparkleHost.share(Uint8Array), when the page has it.
    void openShare() override;
};
