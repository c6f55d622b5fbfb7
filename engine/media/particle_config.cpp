// parseParticleFile: property-list XML → ParticleConfig, refusing anything malformed or oversized
// before it can cost memory (see ParticleLimits).
#include "engine/particle_config.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "engine/image.h"

namespace eng {
namespace {

using Setter = std::function<void(ParticleConfig&, float)>;

#define FIELD(member) [](ParticleConfig& c, float v) { c.member = v; }

// Numeric keys the editors write; keys not listed (positionType, configName...) are ignored.
const std::map<std::string, Setter>& numericKeys() {
    // Built on the first call and shared afterwards. Two spellings of the radial and tangential
    // variance keys lead to the same field, so if a file holds both, the later one wins.
    static const std::map<std::string, Setter> keys = {
        {"duration", FIELD(duration)},
        {"particleLifespan", FIELD(lifespan)},
        {"particleLifespanVariance", FIELD(lifespanVariance)},
        {"angle", FIELD(angle)},
        {"angleVariance", FIELD(angleVariance)},
        {"speed", FIELD(speed)},
        {"speedVariance", FIELD(speedVariance)},
        {"gravityx", FIELD(gravity.x)},
        {"gravityy", FIELD(gravity.y)},
        {"radialAcceleration", FIELD(radialAcceleration)},
        {"radialAccelVariance", FIELD(radialAccelerationVariance)},
        {"radialAccelerationVariance", FIELD(radialAccelerationVariance)},
        {"tangentialAcceleration", FIELD(tangentialAcceleration)},
        {"tangentialAccelVariance", FIELD(tangentialAccelerationVariance)},
        {"tangentialAccelerationVariance", FIELD(tangentialAccelerationVariance)},
        {"sourcePositionVariancex", FIELD(sourcePositionVariance.x)},
        {"sourcePositionVariancey", FIELD(sourcePositionVariance.y)},
        {"startParticleSize", FIELD(startSize)},
        {"startParticleSizeVariance", FIELD(startSizeVariance)},
        {"finishParticleSize", FIELD(finishSize)},
        {"finishParticleSizeVariance", FIELD(finishSizeVariance)},
        {"rotationStart", FIELD(rotationStart)},
        {"rotationStartVariance", FIELD(rotationStartVariance)},
        {"rotationEnd", FIELD(rotationEnd)},
        {"rotationEndVariance", FIELD(rotationEndVariance)},
        {"startColorRed", FIELD(startColor.r)},
        {"startColorGreen", FIELD(startColor.g)},
        {"startColorBlue", FIELD(startColor.b)},
        {"startColorAlpha", FIELD(startColor.a)},
        {"startColorVarianceRed", FIELD(startColorVariance.r)},
        {"startColorVarianceGreen", FIELD(startColorVariance.g)},
        {"startColorVarianceBlue", FIELD(startColorVariance.b)},
        {"startColorVarianceAlpha", FIELD(startColorVariance.a)},
        {"finishColorRed", FIELD(finishColor.r)},
        {"finishColorGreen", FIELD(finishColor.g)},
        {"finishColorBlue", FIELD(finishColor.b)},
        {"finishColorAlpha", FIELD(finishColor.a)},
        {"finishColorVarianceRed", FIELD(finishColorVariance.r)},
        {"finishColorVarianceGreen", FIELD(finishColorVariance.g)},
        {"finishColorVarianceBlue", FIELD(finishColorVariance.b)},
        {"finishColorVarianceAlpha", FIELD(finishColorVariance.a)},
        {"maxRadius", FIELD(maxRadius)},
        {"maxRadiusVariance", FIELD(maxRadiusVariance)},
        {"minRadius", FIELD(minRadius)},
        {"minRadiusVariance", FIELD(minRadiusVariance)},
        {"rotatePerSecond", FIELD(rotatePerSecond)},
        {"rotatePerSecondVariance", FIELD(rotatePerSecondVariance)},
    };
    return keys;
}

#undef FIELD

// Whole-number keys; checked for range after parsing.
const std::map<std::string, int ParticleConfig::*>& integerKeys() {
    // Plain member pointers are enough here, since these fields are direct int members. They are
    // kept apart from the float table so that fractions can be refused instead of rounded.
    static const std::map<std::string, int ParticleConfig::*> keys = {
        {"emitterType", &ParticleConfig::emitterType},
        {"maxParticles", &ParticleConfig::maxParticles},
        {"blendFuncSource", &ParticleConfig::blendSource},
        {"blendFuncDestination", &ParticleConfig::blendDestination},
    };
    return keys;
}

// Accepts a <real> or <integer> element whose whole text is one finite number, with blanks allowed
// around it. out may have been changed even when the result is false, so callers must test the
// result first.
bool parseNumber(const pugi::xml_node& value, double& out) {
    std::string name = value.name();
    if (name != "real" && name != "integer") return false;
    const char* text = value.child_value();
    while (*text == ' ' || *text == '\n' || *text == '\t' || *text == '\r') ++text;
    // Without this test an empty element would pass as 0, because strtod consumes nothing and
    // leaves end on the terminator.
    if (!*text) return false;
    char* end = nullptr;
    out = std::strtod(text, &end);
    while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r') ++end;
    // Text left after the number, as in "12px", fails the first test; "nan", "inf" and an
    // overflowing "1e999" fail the second.
    return *end == '\0' && std::isfinite(out);
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Collects 6 bits per character and emits a byte whenever 8 are ready. For "TQ==", T is 19 and Q
// is 16, so acc is 19 * 64 + 16 = 1232 with 12 bits; shifting right by 4 gives 77, the letter M,
// and the 4 spare bits are dropped.
bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    unsigned acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = base64Value(c);
        // Once a '=' has been seen, nothing but blanks and more '=' may follow.
        if (v < 0 || padding) return false;
        // Old bits shifted out at the top do no harm: acc is unsigned, and at most 12 low bits are
        // still needed at this point.
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xff);
        }
    }
    return true;
}

// Inflates gzip or zlib data, giving up as soon as the output would pass the cap.
bool inflateCapped(const std::string& in, std::string& out, size_t cap, std::string& error) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // 15 is the largest window zlib supports, and adding 32 makes it detect a gzip or zlib header
    // by itself.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "cannot start inflating textureImageData";
        return false;
    }
    // The cast satisfies zlib's non-const pointer type; inflate reads the input without writing to
    // it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    out.clear();
    char buf[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Covers corrupt data and also Z_BUF_ERROR, which inflate returns when it can make no
        // progress, as with empty input. The check after the loop turns both into an error.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        size_t produced = sizeof buf - zs.avail_out;
        // Tested before appending, so out stays within the cap and at most one buffer of extra
        // data is ever produced. This exit leaves the loop early and has to release the zlib state
        // itself.
        if (out.size() + produced > cap) {
            inflateEnd(&zs);
            error = "textureImageData inflates past " + std::to_string(cap >> 20) + " MB";
            return false;
        }
        out.append(buf, produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) break;  // truncated stream
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = "textureImageData is not valid gzip data";
        return false;
    }
    return true;
}

// Takes the text through base64, then inflation unless the bytes already start with the PNG
// signature, then the header checks. picture may hold rejected data after a failure, so it counts
// only when the result is true.
bool decodeEmbeddedImage(const std::string& base64, std::string& picture, std::string& error) {
    std::string packed;
    if (!decodeBase64(base64, packed)) {
        error = "textureImageData is not base64";
        return false;
    }
    if (packed.size() >= 8 && packed.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0) {
        picture = std::move(packed);  // some tools store the PNG uncompressed
    } else if (!inflateCapped(packed, picture, ParticleLimits::kMaxInflatedImage, error)) {
        return false;
    }
    int w = 0, h = 0;
    // Reading the size from the header lets an oversized picture be refused before anyone decodes
    // its pixels; a small compressed file can declare huge dimensions.
    if (!pngSize(picture, w, h)) {
        error = "textureImageData is not a PNG picture";
        return false;
    }
    if (long(w) * long(h) > ParticleLimits::kMaxImagePixels) {
        error = "textureImageData picture " + std::to_string(w) + "x" + std::to_string(h) + " is too large";
        return false;
    }
    return true;
}

// Leaves config unset, which is how loadEffect tells a refused file from a parsed one.
ParticleParseResult failure(std::string why) {
    ParticleParseResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

// Checks go from cheap to costly: file size, XML, each key, ranges across the config, and last the
// embedded picture. The first problem ends parsing with its reason, so no partly filled config
// gets out.
ParticleParseResult parseParticleFile(const std::string& bytes) {
    if (bytes.empty()) return failure("empty file");
    if (bytes.size() > ParticleLimits::kMaxFileBytes) return failure("file larger than 4 MB");
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) return failure(std::string("bad XML: ") + parsed.description());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return failure("no <plist><dict> at the top");

    ParticleConfig c;
    std::string imageData;
    // In a property list keys and values are siblings, each value right after its key. The value
    // is taken as the next node, and the loop then jumps to the next <key>, passing over it.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.child_value();
        pugi::xml_node value = key.next_sibling();
        // Two keys in a row mean that the first has no value; accepting that would pair names with
        // the wrong data.
        if (!value || std::string(value.name()) == "key") return failure("key " + name + " has no value");
        if (name == "textureFileName" || name == "textureImageData") {
            if (std::string(value.name()) != "string") return failure("key " + name + ": expected a string");
            (name == "textureFileName" ? c.textureFileName : imageData) = value.child_value();
            continue;
        }
        double number = 0;
        auto numeric = numericKeys().find(name);
        auto integer = integerKeys().find(name);
        // Unknown keys are passed over before their value is parsed, so they may hold any type.
        if (numeric == numericKeys().end() && integer == integerKeys().end()) continue;
        if (!parseNumber(value, number)) return failure("key " + name + ": expected a number");
        if (numeric != numericKeys().end()) {
            // Converting a double beyond float's range is undefined, so the limit sits just under
            // the largest float, about 3.4028e38.
            if (std::fabs(number) > 3.4e38) return failure("key " + name + ": out of range");
            numeric->second(c, float(number));
            continue;
        }
        // The bound keeps the cast to int in range. 2.0 passes and becomes 2, while 2.5 is
        // refused.
        if (number != std::floor(number) || std::fabs(number) > 1e9)
            return failure("key " + name + ": expected a whole number below 1e9");
        c.*(integer->second) = int(number);
    }

    // Range checks wait until the loop is done so they cover the final values, whatever the key
    // order or repeats.
    if (c.emitterType != 0 && c.emitterType != 1)
        return failure("emitterType " + std::to_string(c.emitterType) + " (only 0 gravity, 1 radius)");
    if (c.maxParticles < 0 || c.maxParticles > ParticleLimits::kMaxParticles)
        return failure("maxParticles " + std::to_string(c.maxParticles) + " outside 0.." +
                       std::to_string(ParticleLimits::kMaxParticles));
    if (!imageData.empty()) {
        std::string error;
        if (!decodeEmbeddedImage(imageData, c.textureImage, error)) return failure(error);
    }
    // This rate keeps the system about full: 100 particles living 2 seconds give 50 a second, so
    // births match deaths. A lifespan of zero or less gives rate 0, and update then emits nothing.
    c.emissionRate = c.lifespan > 0 ? float(c.maxParticles) / c.lifespan : 0.f;
    ParticleParseResult r;
    r.config = std::move(c);
    return r;
}

}  // namespace eng
