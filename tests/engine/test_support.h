// Small fixtures shared by the engine tests: a headless stage with a running scene, fake
// textures from a size table, and a renderer that records what it is asked to draw.
#pragma once
#include <map>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/engine.h"
#include "engine/headless.h"

namespace enginetest {

using namespace eng;

// A 1024 x 768 window showing a 1024 x 768 design, with an empty scene running.
class StageTest : public ::testing::Test {
protected:
    explicit StageTest(int w = 1024, int h = 768, float dw = 1024, float dh = 768) : runner(w, h) {
        runner.view()->setDesignResolutionSize(dw, dh, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // A plain node already on stage.
    Node* addNode(Node* parent = nullptr, int z = 0) {
        Node* n = Node::create();
        (parent ? parent : scene)->addChild(n, z);
        return n;
    }
    HeadlessRunner runner;
    Scene* scene = nullptr;
};

// Installs a loader that makes sized textures for the paths in the table (and nothing else). The
// table gives pixel sizes: a path in a set of density 2 makes a texture of half that content size.
class FakeTextures {
public:
    explicit FakeTextures(std::map<std::string, Size> table) : table_(std::move(table)) {
        TextureCache& c = TextureCache::instance();
        c.purge();
        c.setFileProbe([this](const std::string& path) { return table_.count(path) > 0; });
        c.setLoader([this](const std::string& path, const std::string& name, int density) -> TexturePtr {
            loads.push_back(path);
            Size s = table_.at(path);
            return std::make_shared<SizedTexture>(name, int(s.width) / density, int(s.height) / density, density);
        });
    }
    ~FakeTextures() { TextureCache::instance().purge(); }
    std::vector<std::string> loads;

private:
    std::map<std::string, Size> table_;
};

struct DrawCall {
    std::string texture;  // empty for untextured triangles
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend;
};

class RecordingRenderer : public Renderer {
public:
    void drawTriangles(const Texture* texture, const Vertex* v, int vc, const int* idx, int ic,
                       BlendMode blend) override {
        calls.push_back({texture ? texture->name() : std::string(), std::vector<Vertex>(v, v + vc),
                         std::vector<int>(idx, idx + ic), blend});
    }
    std::vector<std::string> textureOrder() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.texture);
        return out;
    }
    std::vector<DrawCall> calls;
};

// A node that counts how many of its kind are alive.
class CountedNode : public Node {
public:
    static int alive;
    static CountedNode* create() {
        auto* n = new CountedNode();
        n->init();
        n->autorelease();
        return n;
    }
    ~CountedNode() override { --alive; }

protected:
    CountedNode() { ++alive; }
};

// A scene that records its stage calls.
class ProbeScene : public Scene {
public:
    static ProbeScene* create() {
        auto* s = new ProbeScene();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++exits;
        if (exitCounter) ++*exitCounter;
        Scene::onExit();
    }
    ~ProbeScene() override {
        if (destroyed) *destroyed = true;
    }
    int enters = 0, exits = 0;
    bool* destroyed = nullptr;
    int* exitCounter = nullptr;  // outlives the scene

protected:
    ProbeScene() = default;
};

}  // namespace enginetest
