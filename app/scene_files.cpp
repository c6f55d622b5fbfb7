// The wait of a scene whose files are still on the way (see scene_files.h).
#include "app/scene_files.h"

#include <utility>

namespace scene_files {
namespace {

Check g_check;
std::string g_waiting;
std::function<void()> g_open;

}  // namespace

void setCheck(Check check) { g_check = std::move(check); }

void openWhenHere(const std::string& scene, std::function<void()> open) {
    if (!g_check || g_check(scene)) {
        open();
        return;
    }
    g_waiting = scene;
    g_open = std::move(open);
}

const std::string& waiting() { return g_waiting; }

bool openWaiting() {
    if (!g_open) return false;
    // Cleared first: the open may itself ask for another scene, which may have to wait in turn.
    std::function<void()> open = std::move(g_open);
    g_open = nullptr;
    g_waiting.clear();
    open();
    return true;
}

}  // namespace scene_files
