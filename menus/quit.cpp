// The replaceable way out of the program.
#include "menus/quit.h"

#include <cstdlib>

namespace {
std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setQuitHandler(std::function<void()> h) { handler() = std::move(h); }

void quitApp() {
    if (handler()) {
        handler()();
        return;
    }
    std::exit(0);
}
