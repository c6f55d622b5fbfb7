// A cache that sharpens later: each scene opens from the plain set, and the twins come in the
// frames after, a budget's worth a frame, outside fades, only to pictures a renderer has drawn.
#include <string>
#include <vector>

#include "test_support.h"

namespace enginetest {
namespace {

// A picture that knows whether a renderer has drawn it yet, as a window's pictures do.
class DrawnOrNot : public SizedTexture {
public:
    using SizedTexture::SizedTexture;
    bool hasBeenDrawn() const override { return drawn; }
    bool drawn = true;
};

// The fake table of FakeTextures, with pictures whose drawn flag a test sets.
struct SharpLater {
    explicit SharpLater(std::map<std::string, Size> table) : files(table) {
        TextureCache& c = TextureCache::instance();
        c.setLoader([this](const std::string& path, const std::string& name, int density) -> TexturePtr {
            loads.push_back(path);
            const Size s = table_.at(path);
            return std::make_shared<DrawnOrNot>(name, int(s.width) / density, int(s.height) / density, density);
        });
        table_ = std::move(table);
        c.setDensity(2);
        c.setSharpenLater(true);
    }
    DrawnOrNot& picture(const std::string& name) {
        return static_cast<DrawnOrNot&>(*TextureCache::instance().getTextureForKey(name));
    }
    int density(const std::string& name) { return TextureCache::instance().getTextureForKey(name)->density(); }
    Sprite* show(Scene* scene, const std::string& file) {
        Sprite* s = Sprite::create(file);
        scene->addChild(s);
        return s;
    }

    FakeTextures files;
    std::vector<std::string> loads;
    std::map<std::string, Size> table_;
};

TEST(SharpenLater, EachSceneOpensPlainAndTakesItsTwinsOnceOnStageOutsideFades) {
    HeadlessRunner runner(1024, 768);
    SharpLater k({{"a.png", {10, 20}}, {"2x/a.png", {20, 40}}, {"b.png", {5, 6}}, {"2x/b.png", {10, 12}},
                  {"c.png", {7, 7}}, {"d.png", {4, 4}}, {"2x/d.png", {8, 8}}, {"e.png", {3, 3}},
                  {"2x/e.png", {6, 6}}});
    TextureCache& c = TextureCache::instance();
    Scene* title = Scene::create();
    Sprite* a = k.show(title, "a.png");
    k.show(title, "b.png");
    k.show(title, "c.png");  // no twin
    k.show(title, "d.png");
    k.picture("d.png").drawn = false;  // on stage, never drawn yet
    EXPECT_EQ(k.loads, (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png"}));
    EXPECT_EQ(c.twinsWaiting(), 3u);
    EXPECT_EQ(a->getContentSize(), Size(10, 20));

    Director::getInstance()->runWithScene(title);
    runner.step();
    EXPECT_EQ(c.countAtDensity(2), 0u) << "the first frame is the plain set's";
    runner.step();
    EXPECT_EQ(k.density("a.png"), 2);
    EXPECT_EQ(k.density("b.png"), 2);
    EXPECT_EQ(k.density("c.png"), 1);
    EXPECT_EQ(k.density("d.png"), 1) << "a picture no renderer drew keeps its cheap first upload";
    EXPECT_EQ(a->getContentSize(), Size(10, 20));
    EXPECT_EQ(a->getBoundingBox().size, Size(10, 20));
    k.picture("d.png").drawn = true;
    runner.step();
    EXPECT_EQ(k.density("d.png"), 2);
    EXPECT_EQ(c.twinsWaiting(), 0u);

    // The next scene fades in over a second: its pictures stay plain until the fade is over.
    Scene* room = Scene::create();
    k.show(room, "e.png");
    Director::getInstance()->replaceScene(TransitionFade::create(1, room));
    for (int frame = 0; frame < 60; ++frame) {
        runner.step();
        ASSERT_EQ(k.density("e.png"), 1) << "frame " << frame << " of the fade";
    }
    runner.step(2);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(k.density("e.png"), 2);
}

struct BudgetCase {
    size_t budget;
    std::vector<int> perCall;  // pictures sharpened by each call until none wait
};

// Twins are 20x40 (3,200 bytes), 10x12 (480) and 8x8 (256), in the order they were loaded.
TEST(SharpenLater, EachCallTakesTwinsUpToItsBudgetAndAtLeastOne) {
    const BudgetCase cases[] = {
        {1, {1, 1, 1}},
        {3200, {1, 2}},
        {3680, {2, 1}},
        {3936, {3}},
    };
    for (const BudgetCase& t : cases) {
        SCOPED_TRACE(t.budget);
        SharpLater k({{"a.png", {10, 20}}, {"2x/a.png", {20, 40}}, {"b.png", {5, 6}}, {"2x/b.png", {10, 12}},
                      {"d.png", {4, 4}}, {"2x/d.png", {8, 8}}});
        TextureCache& c = TextureCache::instance();
        RefPtr<Sprite> held[] = {RefPtr<Sprite>(Sprite::create("a.png")), RefPtr<Sprite>(Sprite::create("b.png")),
                                 RefPtr<Sprite>(Sprite::create("d.png"))};
        std::vector<int> perCall;
        while (int n = c.adoptTwins(t.budget)) perCall.push_back(n);
        EXPECT_EQ(perCall, t.perCall);
        EXPECT_EQ(c.countAtDensity(2), 3u);
    }
}

// A picture let go before its twin came takes nothing; one asked for again waits anew.
TEST(SharpenLater, APictureLetGoBeforeItsTwinCameIsNotSharpened) {
    SharpLater k({{"a.png", {10, 20}}, {"2x/a.png", {20, 40}}, {"b.png", {5, 6}}, {"2x/b.png", {10, 12}}});
    TextureCache& c = TextureCache::instance();
    RefPtr<Sprite> kept(Sprite::create("a.png"));
    ASSERT_TRUE(c.addImage("b.png"));
    EXPECT_EQ(c.removeUnusedTextures(), 1);
    EXPECT_EQ(c.twinsWaiting(), 1u);
    EXPECT_EQ(c.adoptTwins(1 << 20), 1);
    EXPECT_EQ(k.loads, (std::vector<std::string>{"a.png", "b.png", "2x/a.png"})) << "b's twin was never loaded";
    ASSERT_TRUE(c.addImage("b.png"));
    EXPECT_EQ(c.twinsWaiting(), 1u);
    c.setSharpenLater(false);
    EXPECT_EQ(c.twinsWaiting(), 0u);
    EXPECT_EQ(c.adoptTwins(1 << 20), 0);
}

}  // namespace
}  // namespace enginetest
