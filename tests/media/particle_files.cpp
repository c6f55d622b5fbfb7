// Builders for particle description files used by the parser and node tests.
#include "particle_files.h"

#include <cstdio>

namespace mediatest {

// Nine significant digits are enough to bring any float back unchanged. Large values come out in
// exponent form, for example 1e9 as "1e+09". The longest result is about 30 characters, well
// within the buffer.
std::string real(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<real>%.9g</real>", v);
    return buf;
}

// Values are pasted in without escaping or checks, which lets tests insert wrong element types or,
// with an empty string, a key that has no value.
std::string plist(const std::map<std::string, std::string>& entries) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // The map is sorted, so keys appear in the file in alphabetical order, not in the order in
    // which a test set them.
    for (const auto& [key, value] : entries) xml += "  <key>" + key + "</key>\n  " + value + "\n";
    return xml + "</dict>\n</plist>\n";
}

// Each call returns a new map that the caller can change freely. The variances listed here are
// zero, so counts and paths are predictable until a test asks for spread. There is no
// textureImageData entry, so the picture comes from the file name unless a test adds one.
std::map<std::string, std::string> gravityEmitter() {
    return {
        {"emitterType", real(0)},
        {"maxParticles", "<integer>50</integer>"},
        {"duration", real(-1)},
        {"particleLifespan", real(1)},
        {"particleLifespanVariance", real(0)},
        {"angle", real(90)},
        {"angleVariance", real(0)},
        {"speed", real(100)},
        {"speedVariance", real(0)},
        {"gravityx", real(0)},
        {"gravityy", real(0)},
        {"radialAcceleration", real(0)},
        {"tangentialAcceleration", real(0)},
        {"sourcePositionVariancex", real(0)},
        {"sourcePositionVariancey", real(0)},
        {"startParticleSize", real(8)},
        {"startParticleSizeVariance", real(0)},
        {"finishParticleSize", real(-1)},
        {"rotationStart", real(0)},
        {"rotationEnd", real(0)},
        {"startColorRed", real(1)},
        {"startColorGreen", real(1)},
        {"startColorBlue", real(1)},
        {"startColorAlpha", real(1)},
        {"finishColorRed", real(1)},
        {"finishColorGreen", real(1)},
        {"finishColorBlue", real(1)},
        {"finishColorAlpha", real(1)},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
        {"textureFileName", "<string>spark.png</string>"},
        {"configName", "<string>test</string>"},
        {"positionType", real(0)},
    };
}

}  // namespace mediatest
