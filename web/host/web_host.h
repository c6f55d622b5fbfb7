// The host on a web page: the desktop player's host (links and ads traced only, the rewarded video
// closed 1.5 s later, photographs kept under the data folder's Pictures, which is the page's
// persistent storage here), except that a share hands the picture to the page.
#pragma once
#include "desktop/desktop_host.h"

class WebHost : public DesktopHost {
public:
    explicit WebHost(Options options) : DesktopHost(std::move(options)) {}

    // The share picture's PNG bytes to window.sparkleHost.share(Uint8Array), when the page has it.
    void openShare() override;
};
