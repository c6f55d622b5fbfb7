// A particle effect node made from a particle description file (see particle_config.h). It emits
// and moves its particles on the engine's frame step with the engine's random source, so seeded
// runs repeat exactly, and draws them as textured quads in its own space.
#pragma once
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/particle_config.h"
#include "engine/texture.h"

namespace eng {

class ParticleSystem : public Node {
public:
    // Never null: a missing, damaged or hostile file gives (after one warning naming the file and
    // the reason) a system that draws nothing, so callers can add it like any other.
    static ParticleSystem* create(const std::string& file);
    // From a parsed description and a picture (null: untextured, solid-colour quads).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, TexturePtr texture);

    // Stops emitting; particles alive finish their lives.
    void stopSystem();
    // Starts over: no particles, emission clock at zero, emitting.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return int(particles_.size()); }
    const ParticleConfig& getConfig() const { return config_; }
    const TexturePtr& getTexture() const { return texture_; }
    BlendMode getBlendMode() const { return blend_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& worldTransform, uint8_t opacity, Color3B color) override;

    // The GL blend factor pair of a particle file as the nearest renderer blend mode.
    static BlendMode blendModeFor(int source, int destination);

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 pos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Vec2 velocity;             // gravity emitter
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius emitter (radians)
    };

    void setUp(const ParticleConfig& config, TexturePtr texture);
    void emitOne();
    void advance(Particle& p, float dt);

    ParticleConfig config_;
    TexturePtr texture_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Particle> particles_;
    bool active_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
