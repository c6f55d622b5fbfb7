// The description of a particle effect as particle editors save it (an XML property list), parsed
// into plain numbers. Kept apart from the node so the parser can be fuzzed on its own.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/math.h"

namespace eng {

// Limits on what a particle file may ask for; anything beyond them is refused as damaged or hostile.
struct ParticleLimits {
    static constexpr size_t kMaxFileBytes = 4u << 20;       // the XML file itself
    static constexpr int kMaxParticles = 2000;              // live particles of one system
    static constexpr size_t kMaxInflatedImage = 16u << 20;  // textureImageData once inflated
    static constexpr long kMaxImagePixels = 4u << 20;       // embedded picture, width × height
};

struct ParticleConfig {
    int emitterType = 0;  // 0 gravity, 1 radius
    int maxParticles = 0;
    float duration = -1;  // seconds of emission, -1 forever
    float emissionRate = 0;  // particles per second: maxParticles / lifespan
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: same as the start size
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};

    // Gravity emitter.
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius emitter.
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    int blendSource = 770, blendDestination = 771;  // GL blend factors, as the editors store them
    std::string textureFileName;
    std::string textureImage;  // picture file bytes from textureImageData, already inflated
};

// What went wrong, for the warning; empty on success.
struct ParticleParseResult {
    std::optional<ParticleConfig> config;
    std::string error;
};

ParticleParseResult parseParticleFile(const std::string& bytes);

}  // namespace eng
