// Everything a child touches in a room is at least 48 window pixels each way in a 1024 x 768
// window: a box is what answers a touch, so it is measured as the scene builds it (the picture's
// size, the node's scale and, in the window, the layer's 0.8 squeeze), on every page of the
// decoration panel with the scales the paging gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes.h"
#include "cleaning/cleaning_scene.h"
#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "engine/sprite.h"
#include "panel_pages.h"
#include "tests/support/game_world.h"

namespace {

constexpr float kFingerPx = 48;
constexpr float kSqueeze = 0.8f;  // the layer's squeeze along the window's longer axis

// Names the boxes under 48 x 48 window pixels.
void checkBox(const eng::Sprite* node, const std::string& what, std::vector<std::string>& small) {
    if (!node) return;
    const eng::Rect box = node->getBoundingBox();
    const float w = box.size.width * kSqueeze, h = box.size.height;
    if (w + 0.01f < kFingerPx || h + 0.01f < kFingerPx)
        small.push_back(what + " " + std::to_string(int(w + 0.5f)) + " x " + std::to_string(int(h + 0.5f)) + " px");
}

TEST(TouchTargets, EveryBoxAChildTouchesInARoomIsAFingerWide) {
    for (int level = 1; level <= 5; ++level) {
        GameWorld world;
        world.run(createRoomScene(level));
        auto* scene = dynamic_cast<CleaningScene*>(world.layer());
        ASSERT_NE(scene, nullptr) << "room " << level;
        const RoomView view(*scene);
        const std::string room = "room " + std::to_string(level) + ": ";
        std::vector<std::string> small;
        for (int i = 0; i < view.rubbishCount(); ++i)
            checkBox(view.rubbish(i), room + "rubbish " + std::to_string(i), small);
        for (int t : {0, 2, 3, 4}) checkBox(view.tool(t), room + "tool " + std::to_string(t), small);
        checkBox(view.menuButton(), room + "menu button", small);
        checkBox(view.videoButton(), room + "video button", small);
        checkBox(view.cameraButton(), room + "camera button", small);
        checkBox(view.nextArrow(), room + "next arrow", small);
        checkBox(view.prevArrow(), room + "previous arrow", small);
        assets_test::eachPanelOrnament(world, *scene, [&](int i, const std::string& when) {
            checkBox(view.ornament(i), room + "ornament " + std::to_string(i) + " " + when, small);
        });
        std::string list;
        for (const std::string& s : small) list += "\n  " + s;
        EXPECT_TRUE(small.empty()) << "too small for a finger:" << list;
    }
}

}  // namespace
