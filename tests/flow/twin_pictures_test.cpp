// The sharp set of pictures changes pixels only: every scene built from it has each node where,
// as big and as touchable as the plain set puts it, every picture it shows comes from the sharp
// set, and the pictures the game writes keep the design's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cleaning/room_view.h"
#include "app/scenes.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/counting_host.h"
#include "tests/support/game_world.h"

namespace {

// What a node shows and where a finger finds it, in world coordinates.
struct Placed {
    std::string path;     // the node's place in the tree, e.g. "0/3/1 MS_play-button.png"
    std::string picture;  // empty for a node without one
    // Stays 0 for a node without a picture, at either density.
    int density = 0;
    eng::Size content;
    eng::Vec2 position;
    eng::Vec2 worldMin, worldMax;  // the bounding box, taken to world coordinates
};

// Goes depth first, a parent before its children and the children in their stored order, so two
// trees of the same shape give lists that match index by index.
void collect(const eng::Node* node, const std::string& path, std::vector<Placed>& out) {
    Placed p;
    p.path = path;
    // A sprite that has no texture is treated like a plain node and keeps an empty picture name.
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node); sprite && sprite->getTexture()) {
        p.picture = sprite->getTexture()->name();
        p.density = sprite->getTexture()->density();
        // The picture's name goes on this node's label only; the children are given the bare path,
        // so theirs hold just one name, at the end.
        p.path += " " + p.picture;
    }
    p.content = node->getContentSize();
    p.position = node->getPosition();
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    // A bounding box is in the parent's coordinates, so it is the parent's transform, not the
    // node's own, that takes it to the world.
    const eng::Affine toWorld = parent ? parent->getNodeToWorldTransform() : eng::Affine{};
    p.worldMin = toWorld.apply(box.origin);
    p.worldMax = toWorld.apply(eng::Vec2(box.getMaxX(), box.getMaxY()));
    out.push_back(p);
    const std::vector<eng::Node*>& children = node->getChildren();
    for (size_t i = 0; i < children.size(); ++i) collect(children[i], path + "/" + std::to_string(i), out);
}

struct SceneCase {
    const char* name;
    // Called only once buildAt has its world running, so filling the table of cases builds no
    // scene.
    std::function<eng::Scene*()> make;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Each call has a world of its own, so the two densities never exist side by side. The list holds
// copied values and no node pointers, which is why it can outlive the reset and the world.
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
    // Must stop the test here, because the loop uses the same index for both lists.
    ASSERT_EQ(plain.size(), sharp.size());
    int pictures = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const Placed& a = plain[i];
        const Placed& b = sharp[i];
        SCOPED_TRACE(a.path);
        // A different picture means that the lists no longer describe the same nodes, and
        // comparing the rest would only add noise.
        ASSERT_EQ(a.picture, b.picture);
        // Sizes and places are compared exactly, without a tolerance: the doubled pixels must be
        // divided out without leaving even a rounding error in the layout.
        EXPECT_EQ(a.content.width, b.content.width);
        EXPECT_EQ(a.content.height, b.content.height);
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.worldMin.x, b.worldMin.x);
        EXPECT_EQ(a.worldMin.y, b.worldMin.y);
        EXPECT_EQ(a.worldMax.x, b.worldMax.x);
        EXPECT_EQ(a.worldMax.y, b.worldMax.y);
        // Nodes without a picture have density 0 in both builds, so the density checks below do
        // not apply to them.
        if (a.picture.empty()) continue;
        ++pictures;
        EXPECT_EQ(a.density, 1);
        EXPECT_EQ(b.density, 2) << "not drawn from the sharp set";
    }
    // Without this, a scene that showed no pictures at all would pass the density checks.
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

// The two pictures the game writes, the room's photograph and the title's share picture, are the
// design's size at any density, and the sharp set draws them as the plain one does.
struct WrittenCase {
    const char* file;
    // Brings up the screen and presses the button that makes the game write the file; it reports
    // nothing itself, and a press that never happened shows up as a missing file.
    std::function<void(GameWorld&)> take;
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.file; }

eng::Vec2 middle(const eng::Node* n) {
    const eng::Rect r = n->getBoundingBox();
    return {r.getMidX(), r.getMidY()};
}

// Plays the case in a fresh world and reads back what the game wrote. An empty picture stands for
// failure, which the test's first assertions catch.
eng::Image writtenAt(const WrittenCase& c, int density) {
    GameWorld::Options o;
    o.realPictures = true;
    o.density = density;
    GameWorld world(o);
    CountingHost host;
    c.take(world);
    std::string bytes;
    eng::Image picture;
    // Decoding is tried only if the reading succeeded.
    if (!eng::readFile(world.dataDir() + "/" + c.file, bytes, 64 << 20) || !eng::decodeImage(bytes, picture)) return {};
    eng::Director::getInstance()->reset();
    return picture;
}

class WrittenPictures : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenPictures, StayTheDesignsSizeAndShowTheSameAtEitherDensity) {
    const eng::Image plain = writtenAt(GetParam(), 1);
    const eng::Image sharp = writtenAt(GetParam(), 2);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(sharp.empty());
    EXPECT_EQ(plain.width, 1024);
    EXPECT_EQ(plain.height, 768);
    EXPECT_EQ(sharp.width, 1024);
    EXPECT_EQ(sharp.height, 768);
    // Every third pixel each way gives 342 x 256 = 87552 samples, so up to 1751 of them may be far
    // apart before the 0.02 limit is reached.
    int far = 0, samples = 0;
    for (int y = 0; y < 768; y += 3)
        for (int x = 0; x < 1024; x += 3, ++samples) {
            const uint32_t a = plain.pixel(x, y), b = sharp.pixel(x, y);
            int worst = 0;
            // Takes the four 8-bit channels in turn and keeps the largest gap. A pixel is far when
            // one channel is off by more than 64: 128 against 192 still passes, 128 against 193
            // counts. Smaller gaps are allowed because the two sets are scaled differently and
            // edges come out slightly softer or sharper.
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
            far += worst > 64;
        }
    EXPECT_LT(double(far) / samples, 0.02) << far << " of " << samples << " sampled pixels differ";
}

const WrittenCase kWritten[] = {
    {"saveImage.png",
     [](GameWorld& w) {
         w.run(createRoomScene("Room"));
         w.wait(2.05f);
         auto* room = dynamic_cast<CleaningScene*>(w.layer());
         // If the running layer is not a room, nothing is tapped and no file is written, so the
         // test fails on the empty picture instead of crashing here.
         if (room) w.tap(RoomView(*room).cameraButton()->getPosition());
     }},
    {"imageNameToSave.png",
     [](GameWorld& w) {
         w.run(MainScreen::createScene());
         w.wait(2.05f);
         auto* title = dynamic_cast<MainScreen*>(w.layer());
         // The button is checked as well as the screen, since middle would follow a null pointer.
         if (title && title->shareButton) w.tap(middle(title->shareButton));
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, WrittenPictures, ::testing::ValuesIn(kWritten),
                         [](const ::testing::TestParamInfo<WrittenCase>& info) {
                             // GoogleTest allows no dot in a test name, so the ending is cut off:
                             // "saveImage.png" becomes "saveImage".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
