// The hint pointer on a half-rubbed stain: the stain's faded look is its own, the pointer on it
// is drawn fully visible when the soap is taken again.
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

TEST(DustPointer, OnAStainRubbedDownTo30ItIsDrawnAt255WhenTheSoapIsTakenAgain) {
    GameWorld w;
    w.run(Room::createScene());
    RoomPlayer player(w);
    CleaningScene* s = player.scene();
    ASSERT_NE(s, nullptr);
    w.wait(2.05f);
    ASSERT_TRUE(player.binAllRubbish()) << player.failure();
    ASSERT_TRUE(player.tapWhiteDust()) << player.failure();

    const RoomView room(*s);
    const eng::Sprite* soap = room.tool(cleaning::kSoapSlot);
    const eng::Sprite* stain = room.wallDust(1);
    const eng::Sprite* pointer = s->wallDustPointers[1];
    ASSERT_TRUE(player.waitUntil([&] { return soap->getNumberOfRunningActions() == 0 && player.takesTouches(); }, 5));
    const eng::Vec2 home = soap->getPosition();
    w.down(home);
    w.runner().step();
    ASSERT_EQ(room.heldTool(), cleaning::kSoapSlot);
    const eng::Vec2 onStain = fingerFor(stain->getPosition());
    moveAlong(w, home, onStain, 4);
    for (int k = 0; k < 60 && stain->getOpacity() > 30; ++k) rub(w, onStain, 1);
    ASSERT_EQ(stain->getOpacity(), 30) << "rubbing takes 5 at a time from 255";
    w.up(onStain);
    w.runner().step();
    EXPECT_EQ(pointer->getOpacity(), 0) << "lifting the soap hides the pointers";

    ASSERT_TRUE(player.waitUntil([&] { return soap->getNumberOfRunningActions() == 0; }, 2));
    w.down(soap->getPosition());
    w.runner().step();
    ASSERT_EQ(room.heldTool(), cleaning::kSoapSlot);
    EXPECT_EQ(pointer->getOpacity(), 255);

    AlphaAt drawn(worldCentre(pointer));
    eng::Director::getInstance()->drawScene(drawn);
    // The stain and its pointer share a centre: the stain at its own 30, the pointer at 255.
    EXPECT_EQ(drawn.alphas, (std::vector<int>{30, 255}));
}

}  // namespace
