// ParticleSystem: loading, emission, motion and drawing of one particle effect.
#include "engine/particles.h"

#include <map>
#include <optional>
#include <set>

#include <algorithm>
#include <cmath>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture_cache.h"
#include "engine/texture_loader.h"

namespace eng {
namespace {

// Runs one particle effect from file to triangles. create loads and caches a config with its
// texture, and setUp copies them into a system. update then emits particles through emitOne at the
// configured rate, moves the living ones through advance and removes the dead. emitOne turns start
// and end values into per-second steps, so advance needs nothing but the elapsed time. draw
// rebuilds one quad per visible particle and sends them to the renderer in a single call.
constexpr float kPi = 3.14159265358979f;
float radians(float degrees) { return degrees * kPi / 180.f; }

// A uniform value in [-1, 1] from one draw of the engine's random source.
float minus1To1() { return float(double(random32()) / 4294967295.0) * 2.f - 1.f; }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Each channel takes its own random draw, so the hue can shift as well as the brightness. Clamping
// keeps 0.9 with a variance of 0.2 from reaching 1.1.
Color4F varied(const Color4F& base, const Color4F& variance) {
    Color4F c;
    c.r = clamp01(base.r + variance.r * minus1To1());
    c.g = clamp01(base.g + variance.g * minus1To1());
    c.b = clamp01(base.b + variance.b * minus1To1());
    c.a = clamp01(base.a + variance.a * minus1To1());
    return c;
}

// Keeps the final slash so a file name can be appended directly: "fx/star.plist" gives "fx/", and
// a bare name gives "".
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The particle picture: next to the file, then on the texture cache's search path, then the
// picture embedded in the file. Null when none of them gives a picture.
TexturePtr findTexture(const ParticleConfig& c, const std::string& filePath, const std::string& file) {
    TextureCache& cache = TextureCache::instance();
    // A name containing ".." could lead out of the effect's folder, so both lookups by name are
    // skipped and just the embedded picture is left.
    if (!c.textureFileName.empty() && c.textureFileName.find("..") == std::string::npos) {
        std::string beside = directoryOf(filePath) + c.textureFileName;
        if (std::string found = findAsset(beside); !found.empty())
            if (TexturePtr t = cache.addImage(found)) return t;
        if (!cache.fullPathFor(c.textureFileName).empty())
            if (TexturePtr t = cache.addImage(c.textureFileName)) return t;
    }
    if (c.textureImage.empty()) return nullptr;
    // The effect's file name is part of the key, so two effects that embed different pictures
    // under the same name do not share a texture.
    std::string key = file + "#" + (c.textureFileName.empty() ? "embedded" : c.textureFileName);
    if (TexturePtr t = cache.getTextureForKey(key)) return t;
    TexturePtr t = textureFromBytes(c.textureImage, key);
    if (t) cache.addTexture(key, t);
    return t;
}

}  // namespace

// Maps OpenGL blend factors to the renderer's modes. Source 0x0302 with destination 1 is additive,
// while source 1 with destination 0x0303 is premultiplied alpha. Pairs not listed fall back to
// ordinary alpha blending.
BlendMode ParticleSystem::blendModeFor(int source, int destination) {
    constexpr int kOne = 1, kZero = 0, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
    if (destination == kOne && (source == kSrcAlpha || source == kOne)) return BlendMode::Additive;
    if (source == kOne && destination == kOneMinusSrcAlpha) return BlendMode::PremultipliedAlpha;
    if (source == kOne && destination == kZero) return BlendMode::None;
    return BlendMode::Alpha;
}

namespace {

// A particle file is read and parsed once per path; the game makes a burst for every item cleared.
struct LoadedEffect {
    // Empty when loading failed, so a cached entry can also record that a file is bad.
    std::optional<ParticleConfig> config;
    TexturePtr texture;
};

// Why a file gives no effect, or "" when it gives one.
std::string loadEffect(const std::string& file, const std::string& path, LoadedEffect& out) {
    if (path.empty()) return "file not found";
    std::string bytes;
    if (!readFile(path, bytes, ParticleLimits::kMaxFileBytes)) return "unreadable or larger than 4 MB";
    ParticleParseResult parsed = parseParticleFile(bytes);
    if (!parsed.config) return parsed.error;
    // An effect without a picture counts as failed. config is assigned after this check, so it is
    // set only when there is a texture to go with it.
    out.texture = findTexture(*parsed.config, path, file);
    if (!out.texture) return "no usable picture (textureFileName \"" + parsed.config->textureFileName + "\")";
    out.config = *parsed.config;
    return "";
}

}  // namespace

// Returns a system even when loading fails; that one is simply not set up. The result is
// autoreleased, so a caller that wants to keep it must retain it or add it to an owner.
ParticleSystem* ParticleSystem::create(const std::string& file) {
    static std::map<std::string, LoadedEffect> loaded;  // by resolved path
    static std::set<std::string> warned;                // by file name: one warning each
    ParticleSystem* system = new ParticleSystem();
    system->init();
    system->autorelease();
    const std::string path = findAsset(file);
    // A name that resolves to no path has no cache key, so the search is repeated on each call and
    // a file that turns up later can still load.
    auto it = path.empty() ? loaded.end() : loaded.find(path);
    if (it == loaded.end()) {
        LoadedEffect effect;
        std::string why = loadEffect(file, path, effect);
        if (!why.empty() && warned.insert(file).second)
            warn("particles", "%s: %s; the effect stays empty", file.c_str(), why.c_str());
        if (path.empty()) return system;
        // Failures are stored too, so a broken file is not read and parsed again for each burst.
        it = loaded.emplace(path, std::move(effect)).first;
    }
    if (it->second.config) system->setUp(*it->second.config, it->second.texture);
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, TexturePtr texture) {
    ParticleSystem* system = new ParticleSystem();
    system->init();
    system->autorelease();
    system->setUp(config, std::move(texture));
    return system;
}

void ParticleSystem::setUp(const ParticleConfig& config, TexturePtr texture) {
    config_ = config;
    // A config passed to createWithConfig has not been through the parser's range check, so the
    // limit is applied here as well.
    config_.maxParticles = std::clamp(config_.maxParticles, 0, ParticleLimits::kMaxParticles);
    texture_ = std::move(texture);
    blend_ = blendModeFor(config_.blendSource, config_.blendDestination);
    // update does not emit beyond maxParticles, so this one allocation is enough for the emission
    // that follows.
    particles_.reserve(size_t(config_.maxParticles));
    active_ = true;
    scheduleUpdate();
}

// Ends emission only. Living particles keep moving in update until their time runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Starts the effect over with the same config and texture, dropping the living particles at once.
void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = config_.maxParticles > 0;
}

// Picks random start and end values and stores the difference divided by life as a step per
// second. A size going from 10 to 30 over 2 seconds gets deltaSize 10.
void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    // A variance larger than the lifespan could give a negative time: 1 + 2 * -1 is -1, which
    // becomes 0.
    p.timeToLive = std::max(0.f, c.lifespan + c.lifespanVariance * minus1To1());
    p.pos = Vec2(c.sourcePositionVariance.x * minus1To1(), c.sourcePositionVariance.y * minus1To1());
    float life = p.timeToLive > 0 ? p.timeToLive : 1.f;  // dies this step anyway; avoid dividing by 0

    p.color = varied(c.startColor, c.startColorVariance);
    Color4F end = varied(c.finishColor, c.finishColorVariance);
    p.deltaColor = Color4F{(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * minus1To1());
    // A finishSize of -1 means the particle keeps its starting size, so no step is computed.
    if (c.finishSize != -1.f) {
        float endSize = std::max(0.f, c.finishSize + c.finishSizeVariance * minus1To1());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.rotationStart + c.rotationStartVariance * minus1To1();
    float endRotation = c.rotationEnd + c.rotationEndVariance * minus1To1();
    p.deltaRotation = (endRotation - p.rotation) / life;

    float angle = radians(c.angle + c.angleVariance * minus1To1());
    if (c.emitterType == 0) {
        float speed = c.speed + c.speedVariance * minus1To1();
        p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = c.radialAcceleration + c.radialAccelerationVariance * minus1To1();
        p.tangentialAccel = c.tangentialAcceleration + c.tangentialAccelerationVariance * minus1To1();
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVariance * minus1To1();
        float endRadius = c.minRadius + c.minRadiusVariance * minus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Stored in radians per second, the unit advance adds to p.angle.
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * minus1To1());
        // Replaces the position drawn above, so sourcePositionVariance has no effect in radius
        // mode. advance uses the same formula, which avoids a jump on the first step.
        p.pos = Vec2(-std::cos(angle) * startRadius, -std::sin(angle) * startRadius);
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) {
    if (config_.emitterType == 0) {
        Vec2 radial;
        float len = p.pos.length();
        // At the exact centre there is no outward direction, and the division would be by zero.
        if (len > 0) radial = p.pos * (1.f / len);
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        // Velocity changes before position, so the acceleration already counts in this step's
        // movement.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Emission comes first, so new particles also age and move by dt in this same call.
void ParticleSystem::update(float dt) {
    if (active_ && config_.emissionRate > 0) {
        float interval = 1.f / config_.emissionRate;
        int max = config_.maxParticles;
        if (int(particles_.size()) < max) emitCounter_ += dt;
        // At 50 a second the interval is 0.02; a 0.05 second frame emits two particles and carries
        // 0.01 over, so the rate holds at any frame rate.
        while (int(particles_.size()) < max && emitCounter_ >= interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        if (int(particles_.size()) >= max) emitCounter_ = 0;  // a full system does not save up a burst
        elapsed_ += dt;
        // A duration of -1 means emission has no end.
        if (config_.duration != -1.f && elapsed_ > config_.duration) stopSystem();
    }
    // Swap-remove keeps this O(n); drawing order among particles does not matter.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // The last particle moves into this slot and i stays put, so the moved one is aged on
            // the next pass instead of being skipped.
            p = particles_.back();
            particles_.pop_back();
        }
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    if (particles_.empty()) return;
    vertices_.clear();
    indices_.clear();
    float tintR = color.r / 255.f, tintG = color.g / 255.f, tintB = color.b / 255.f, fade = opacity / 255.f;
    // A colour gone NaN (an infinite colour step times a zero-length frame) must not reach the
    // conversion, which is undefined for it: it draws as 0.
    auto byte = [](float v) { return v > 0.f ? uint8_t(std::min(v, 1.f) * 255.f + 0.5f) : uint8_t(0); };
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // The quad is centred on the particle, so corners lie half a size away. The angle below is
        // negated because the cos and sin formula turns counter-clockwise.
        float half = p.size * 0.5f;
        // Rotation is clockwise in degrees, like node rotation.
        float rad = -radians(p.rotation), cs = std::cos(rad), sn = std::sin(rad);
        uint8_t r = byte(p.color.r * tintR), g = byte(p.color.g * tintG), b = byte(p.color.b * tintB),
                a = byte(p.color.a * fade);
        // Each row is x, y, u, v. The edge at +half has v = 0, the top row of the picture.
        const float corners[4][4] = {{-half, half, 0, 0}, {half, half, 1, 0}, {half, -half, 1, 1}, {-half, -half, 0, 1}};
        int base = int(vertices_.size());
        for (const auto& k : corners) {
            // Rotates the corner about the particle's centre, then moves it to the particle's
            // position; world is applied after that, so particles follow the system when it moves.
            Vec2 local(p.pos.x + k[0] * cs - k[1] * sn, p.pos.y + k[0] * sn + k[1] * cs);
            Vec2 w = world.apply(local);
            Vertex v;
            v.x = w.x;
            v.y = w.y;
            v.r = r; v.g = g; v.b = b; v.a = a;
            v.u = k[2];
            v.v = k[3];
            vertices_.push_back(v);
        }
        // Two triangles share the corners 0 and 2. For the second quad base is 4, giving 4, 5, 6
        // and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    // Particles can exist while all have shrunk to size 0, leaving nothing to send.
    if (vertices_.empty()) return;
    renderer.drawTriangles(texture_.get(), vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()), blend_);
}

}  // namespace eng
