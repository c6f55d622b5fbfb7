// Properties of the particle file parser, and of an effect built from whatever it accepts: a
// description that passed the parser must emit, move and draw without trouble, since a damaged
// file in the assets folder reaches exactly that code.
#include <algorithm>
#include <string>

#include "engine/autorelease_pool.h"
#include "engine/image.h"
#include "engine/particle_config.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "fuzz_checks.h"
#include "fuzz_fail.h"

namespace fuzz {
namespace {

// Checks every batch a particle node submits: whole quads, every index naming a vertex.
class CheckingRenderer : public eng::Renderer {
public:
    int quads = 0;
    void drawTriangles(const eng::Texture*, const eng::Vertex*, int vertexCount, const int* indices, int indexCount,
                       eng::BlendMode) override {
        FUZZ_REQUIRE(vertexCount > 0 && vertexCount % 4 == 0, "%d vertices", vertexCount);
        FUZZ_REQUIRE(indexCount == vertexCount / 4 * 6, "%d indices for %d vertices", indexCount, vertexCount);
        for (int i = 0; i < indexCount; ++i)
            FUZZ_REQUIRE(indices[i] >= 0 && indices[i] < vertexCount, "index %d of %d", indices[i], vertexCount);
        quads += vertexCount / 4;
    }
};

void checkAccepted(const eng::ParticleConfig& c) {
    using Limits = eng::ParticleLimits;
    FUZZ_REQUIRE(c.emitterType == 0 || c.emitterType == 1, "emitterType %d", c.emitterType);
    FUZZ_REQUIRE(c.maxParticles >= 0 && c.maxParticles <= Limits::kMaxParticles, "maxParticles %d", c.maxParticles);
    FUZZ_REQUIRE(c.textureImage.size() <= Limits::kMaxInflatedImage, "%zu picture bytes", c.textureImage.size());
    if (!c.textureImage.empty()) {
        int w = 0, h = 0;
        FUZZ_REQUIRE(eng::pngSize(c.textureImage, w, h), "an accepted embedded picture is not a PNG");
        FUZZ_REQUIRE(long(w) * long(h) <= Limits::kMaxImagePixels, "%dx%d picture", w, h);
    }
}

// A few frames as the game would run them, including the zero step of a scene's first frame and
// one long stall, then a draw half faded.
void runEffect(const eng::ParticleConfig& c) {
    eng::ParticleSystem* system = eng::ParticleSystem::createWithConfig(c, nullptr);
    const float steps[] = {0.f, 1.f / 60, 1.f / 60, 0.f, 2.5f, 1.f / 60};
    CheckingRenderer renderer;
    for (float dt : steps) {
        system->update(dt);
        FUZZ_REQUIRE(system->getParticleCount() <= c.maxParticles, "%d live particles, at most %d",
                     system->getParticleCount(), c.maxParticles);
        system->draw(renderer, eng::Affine(), 128, eng::Color3B{255, 255, 255});
    }
    eng::AutoreleasePool::instance().drain();
}

}  // namespace

void checkParticleFile(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::ParticleParseResult r = eng::parseParticleFile(bytes);
    FUZZ_REQUIRE(r.config.has_value() != !r.error.empty(), "a result must be a description or a reason");
    if (!r.config) return;
    checkAccepted(*r.config);
    runEffect(*r.config);
}

}  // namespace fuzz
