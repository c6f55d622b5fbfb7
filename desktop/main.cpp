// sparklehome: the game on a desktop, in a window or headless, by hand, script or autoplay.
#include <cstdio>
#include <string>
#include <vector>

#include "player/player_options.h"
#include "player/session.h"

int main(int argc, char** argv) {
    const OptionsParse parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.options.help) {
        std::fputs(usageText(), stdout);
        return parsed.ok() ? 0 : 2;
    }
    if (!parsed.ok()) {
        std::fprintf(stderr, "sparklehome: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    PlayerSession session(parsed.options);
    return session.run();
}
