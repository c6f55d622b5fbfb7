// The host on a web page: the player's local host (links and ads traced only, the rewarded video
// closed 1.5 s later), except that a share hands the picture to the page and a photograph goes to
// the page's storage, which every tab of the site shares (web/host/page_storage.js). The settings
// the game flushes are handed to that storage too, to be merged with what other tabs stored.
#pragma once
#include <string>
#include <vector>

#include "player/local_host.h"

class WebHost : public LocalHost {
public:
    explicit WebHost(Options options);

    // The share picture's PNG bytes, the ones this game wrote, to window.sparkleHost.share(Uint8Array),
    // when the page has it.
    void openShare() override;
    // The photograph this game wrote (read through its own descriptor and checked, as the local
    // host does) to the page's storage as "<Pictures>/<stem>-<n><ext>", n the first number no
    // tab has stored. The page traces "host: saved …" once it is stored (even after the run has
    // ended), never before, and says on the console when it could not be stored.
    void saveToGallary(const char* fileName) override;

private:
    std::string ownBytes(const std::string& path, std::vector<unsigned char>& bytes);
};
