// Particle description files for the tests, written the way particle editors write them.
#pragma once
#include <map>
#include <string>

namespace mediatest {

// A <plist><dict> with the given keys; values are raw XML elements like "<real>1</real>".
std::string plist(const std::map<std::string, std::string>& entries);
// A complete, sensible gravity emitter: 50 particles of 1 s, white, additive, texture "spark.png".
std::map<std::string, std::string> gravityEmitter();
std::string real(double v);

}  // namespace mediatest
