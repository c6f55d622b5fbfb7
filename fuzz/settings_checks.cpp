// Properties of the stored-settings format. The same bytes are used twice: as a file to parse,
// and as a recipe for a map of arbitrary keys and values that must survive a write and a read.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/settings.h"
#include "fuzz_checks.h"
#include "fuzz_fail.h"

namespace fuzz {
namespace {

// Equal as stored: floats by their bits, so -0 stays -0; a NaN keeps its sign but not its payload
// (text has no way to spell one, and nothing reads it).
bool sameValue(const eng::SettingValue& a, const eng::SettingValue& b) {
    if (a.isFloat != b.isFloat) return false;
    if (!a.isFloat) return a.b == b.b;
    if (std::isnan(a.f) && std::isnan(b.f)) return std::signbit(a.f) == std::signbit(b.f);
    return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
}

bool sameMap(const eng::SettingsMap& a, const eng::SettingsMap& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia->first != ib->first || !sameValue(ia->second, ib->second)) return false;
    return true;
}

// Writing then reading gives the map back, and the writing is canonical.
void requireRoundTrip(const eng::SettingsMap& m, const char* what) {
    const std::string text = eng::formatSettings(m);
    std::optional<eng::SettingsMap> back = eng::parseSettings(text);
    FUZZ_REQUIRE(back.has_value(), "%s: the written file does not parse:\n%s", what, text.c_str());
    FUZZ_REQUIRE(sameMap(*back, m), "%s: the written file reads back different:\n%s", what, text.c_str());
    FUZZ_REQUIRE(eng::formatSettings(*back) == text, "%s: writing is not canonical", what);
}

// Reads records off the bytes: kind, key length, key bytes, value.
eng::SettingsMap mapFromRecipe(const uint8_t* data, size_t size) {
    eng::SettingsMap m;
    size_t at = 0;
    while (at + 2 <= size) {
        const bool isFloat = data[at] & 1;
        const size_t keyLength = std::min<size_t>(data[at + 1], size - at - 2);
        at += 2;
        std::string key(reinterpret_cast<const char*>(data + at), keyLength);
        at += keyLength;
        eng::SettingValue v;
        v.isFloat = isFloat;
        if (isFloat) {
            uint32_t bits = 0;
            for (int i = 0; i < 4 && at < size; ++i) bits |= uint32_t(data[at++]) << (8 * i);
            std::memcpy(&v.f, &bits, sizeof v.f);
        } else if (at < size) {
            v.b = data[at++] & 1;
        }
        m[key] = v;
    }
    return m;
}

}  // namespace

void checkSettingsFile(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (std::optional<eng::SettingsMap> parsed = eng::parseSettings(text)) requireRoundTrip(*parsed, "parsed file");
    requireRoundTrip(mapFromRecipe(data, size), "recipe map");
}

}  // namespace fuzz
