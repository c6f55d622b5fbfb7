// Shows a room's decoration panel page by page, the way its arrows do, for the checks that look
// at each ornament as a page shows it.
#pragma once
#include <functional>
#include <string>

#include "cleaning/cleaning_scene.h"
#include "cleaning/room_view.h"
#include "tests/support/game_world.h"

namespace assets_test {

// Calls `look(i, when)` for each ornament i of page 0 as the room opens (its starting scales),
// then for each ornament of every page once the paging has grown it to its page scale; `when`
// names the page for messages. It turns the pages the way the arrows' handler does, by setting
// the page the handler reads.
inline void eachPanelOrnament(GameWorld& world, CleaningScene& scene,
                              const std::function<void(int i, const std::string& when)>& look) {
    const int count = RoomView(scene).ornamentCount(), pages = (count + 2) / 3;
    for (int page = 0; page <= pages; ++page) {
        if (page > 0) {
            scene.panelPage = page - 1;
            scene.BottomPanelTouchManage();
            world.wait(0.5f);
        }
        const int shown = page > 0 ? page - 1 : 0;
        const std::string when = "on panel page " + std::to_string(shown) + (page == 0 ? " as the room opens" : "");
        for (int i = 3 * shown; i < count && i < 3 * shown + 3; ++i) look(i, when);
    }
}

}  // namespace assets_test
