// The hint pointer on a half-cleaned dust: the dust's faded look is its own, the pointer on it is
// drawn fully visible when the tool is taken again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/helpers.h"
#include "cleaning/room_view.h"
#include "cleaning/rooms.h"
#include "cleaning/stages.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "tests/cleaning/room_moves.h"
#include "tests/support/room_player.h"

using namespace room_moves;

namespace {

// The alpha of every quad drawn around a world point.
class AlphaAt : public eng::Renderer {
public:
    explicit AlphaAt(eng::Vec2 centre) : centre_(centre) {}
    void drawTriangles(const eng::Texture*, const eng::Vertex* v, int count, const int*, int,
                       eng::BlendMode) override {
        if (count != 4) return;
        float x = 0, y = 0;
        for (int i = 0; i < 4; ++i) x += v[i].x / 4, y += v[i].y / 4;
        if (std::fabs(x - centre_.x) < 0.5f && std::fabs(y - centre_.y) < 0.5f) alphas.push_back(v[0].a);
    }
    std::vector<int> alphas;

private:
    eng::Vec2 centre_;
};

// The centre of a node's picture in world coordinates, where its (spinning) quad is centred.
eng::Vec2 worldCentre(const eng::Node* n) { return n->convertToWorldSpace(centreOf(n)); }

// The soap rubs with its own box, 100 above the finger; the spray reaches 200 below the finger.
TEST(DustPointer, OnADustWornDownTo30ItIsDrawnAt255WhenTheToolIsTakenAgain) {
    struct Case {
        const char* name;
        int slot;
        float lift;  // where the finger is for the tool to touch the dust
    };
    const Case cases[] = {{"wall dust, soap", cleaning::kSoapSlot, 100},
                          {"floor dust, spray", cleaning::kSpraySlot, -200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        w.run(Room::createScene());
        RoomPlayer player(w);
        CleaningScene* s = player.scene();
        ASSERT_NE(s, nullptr);
        w.wait(2.05f);
        ASSERT_TRUE(player.binAllRubbish()) << player.failure();
        ASSERT_TRUE(player.tapWhiteDust()) << player.failure();
        const bool soap = c.slot == cleaning::kSoapSlot;
        if (!soap) {
            ASSERT_TRUE(player.rubWallDust()) << player.failure();
        }

        const RoomView room(*s);
        const eng::Sprite* tool = room.tool(c.slot);
        const eng::Sprite* dust = soap ? room.wallDust(1) : room.floorDust(1);
        const eng::Sprite* pointer = soap ? room.wallDustPointer(1) : room.floorDustPointer(1);
        auto onTool = [tool] {
            const eng::Rect box = tool->getBoundingBox();
            return eng::Vec2(box.getMidX(), box.getMidY());
        };
        ASSERT_TRUE(
            player.waitUntil([&] { return tool->getNumberOfRunningActions() == 0 && player.takesTouches(); }, 5));
        const eng::Vec2 home = onTool();
        w.down(home);
        w.runner().step();
        ASSERT_EQ(room.heldTool(), c.slot);
        const eng::Vec2 onDust = fingerFor(dust->getPosition(), c.lift);
        moveAlong(w, home, onDust, 4);
        for (int k = 0; k < 60 && dust->getOpacity() > 30; ++k) rub(w, onDust, 1);
        ASSERT_EQ(dust->getOpacity(), 30) << "each touch takes 5 from 255";
        w.up(onDust);
        w.runner().step();
        EXPECT_EQ(pointer->getOpacity(), 0) << "lifting the tool hides the pointers";

        ASSERT_TRUE(player.waitUntil([&] { return tool->getNumberOfRunningActions() == 0; }, 2));
        w.down(onTool());
        w.runner().step();
        ASSERT_EQ(room.heldTool(), c.slot);
        EXPECT_EQ(pointer->getOpacity(), 255);

        AlphaAt drawn(worldCentre(pointer));
        eng::Director::getInstance()->drawScene(drawn);
        // The dust and its pointer share a centre: the dust at its own 30, the pointer at 255.
        EXPECT_EQ(drawn.alphas, (std::vector<int>{30, 255}));
    }
}

}  // namespace
