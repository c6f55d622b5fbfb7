// The sharp set of pictures changes pixels only: every scene built from it has each node where,
// as big and as touchable as the plain set puts it, and every picture it shows comes from the
// sharp set.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cleaning/rooms.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/game_world.h"

namespace {

// What a node shows and where a finger finds it, in world coordinates.
struct Placed {
    std::string path;     // the node's place in the tree, e.g. "0/3/1 MS_play-button.png"
    std::string picture;  // empty for a node without one
    int density = 0;
    eng::Size content;
    eng::Vec2 position;
    eng::Vec2 worldMin, worldMax;  // the bounding box, taken to world coordinates
};

void collect(const eng::Node* node, const std::string& path, std::vector<Placed>& out) {
    Placed p;
    p.path = path;
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node); sprite && sprite->getTexture()) {
        p.picture = sprite->getTexture()->name();
        p.density = sprite->getTexture()->density();
        p.path += " " + p.picture;
    }
    p.content = node->getContentSize();
    p.position = node->getPosition();
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    const eng::Affine toWorld = parent ? parent->getNodeToWorldTransform() : eng::Affine{};
    p.worldMin = toWorld.apply(box.origin);
    p.worldMax = toWorld.apply(eng::Vec2(box.getMaxX(), box.getMaxY()));
    out.push_back(p);
    const std::vector<eng::Node*>& children = node->getChildren();
    for (size_t i = 0; i < children.size(); ++i) collect(children[i], path + "/" + std::to_string(i), out);
}

struct SceneCase {
    const char* name;
    std::function<eng::Scene*()> make;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

std::vector<Placed> buildAt(const SceneCase& c, int density) {
    GameWorld::Options o;
    o.realPictures = true;
    o.density = density;
    GameWorld world(o);
    world.run(c.make());
    std::vector<Placed> placed;
    collect(eng::Director::getInstance()->getRunningScene(), "0", placed);
    eng::Director::getInstance()->reset();
    return placed;
}

class TwinPictures : public ::testing::TestWithParam<SceneCase> {};

TEST_P(TwinPictures, SharpSetKeepsEveryNodesSizePlaceAndHitBox) {
    const std::vector<Placed> plain = buildAt(GetParam(), 1);
    const std::vector<Placed> sharp = buildAt(GetParam(), 2);
    ASSERT_EQ(plain.size(), sharp.size());
    int pictures = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const Placed& a = plain[i];
        const Placed& b = sharp[i];
        SCOPED_TRACE(a.path);
        ASSERT_EQ(a.picture, b.picture);
        EXPECT_EQ(a.content.width, b.content.width);
        EXPECT_EQ(a.content.height, b.content.height);
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.worldMin.x, b.worldMin.x);
        EXPECT_EQ(a.worldMin.y, b.worldMin.y);
        EXPECT_EQ(a.worldMax.x, b.worldMax.x);
        EXPECT_EQ(a.worldMax.y, b.worldMax.y);
        if (a.picture.empty()) continue;
        ++pictures;
        EXPECT_EQ(a.density, 1);
        EXPECT_EQ(b.density, 2) << "not drawn from the sharp set";
    }
    EXPECT_GT(pictures, 0);
}

const SceneCase kScenes[] = {
    {"MainScreen", [] { return MainScreen::createScene(); }},
    {"LevelScreen", [] { return LevelScreen::createScene(); }},
    {"Room", [] { return createRoomScene("Room"); }},
    {"Bathroom", [] { return createRoomScene("Bathroom"); }},
    {"Kitchen", [] { return createRoomScene("Kitchen"); }},
    {"FoodTable", [] { return createRoomScene("FoodTable"); }},
    {"Hall", [] { return createRoomScene("Hall"); }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, TwinPictures, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
