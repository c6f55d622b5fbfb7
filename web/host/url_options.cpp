// URL query to player options.
#include "web/host/url_options.h"

#include <vector>

// Splits the query at '&' and '=', decodes each name and value, and turns the parameters the
// player knows into command-line style arguments for parseOptions. The fast and step switches go
// straight into UrlRun, and a script path is judged by isSiteRelativePath. An error found here
// replaces one from parseOptions, and either one empties scriptPath.
const char* const kUrlScriptFile = "/tmp/url-script.txt";

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // "%2C" gives 2 * 16 + 12 = 44, a comma.
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool pathByte(char c) {
    // With no ':', '\', '%', '?' or '#' in the set, a path cannot carry a scheme, an escape, a
    // query or a fragment.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
}

}  // namespace

bool isSiteRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path)
        if (!pathByte(c)) return false;
    size_t start = 0;
    // The last part ends at path.size(), so start becomes size + 1 and the loop ends; "a//b" gives
    // an empty part at start 2 and is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

UrlRun parseUrlQuery(const std::string& search) {
    UrlRun run;
    std::vector<std::string> args;
    std::string fail;
    const std::string q = !search.empty() && search[0] == '?' ? search.substr(1) : search;
    size_t start = 0;
    // The first error found here stops the loop, so later parameters are not read.
    while (start < q.size() && fail.empty()) {
        size_t end = q.find('&', start);
        if (end == std::string::npos) end = q.size();
        const std::string pair = q.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Decoding comes after the split, so an escaped '&' or '=' stays part of its name or
        // value.
        const std::string name = decode(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        if (name == "seed" || name == "autoplay" || name == "trace" || name == "density") {
            args.push_back("--" + name);
            args.push_back(value);
        } else if (name == "script") {
            if (!isSiteRelativePath(value)) fail = "?script=" + value + ": only a file of this site can be played";
            // Set even for a refused path; the clearing after parseOptions keeps that path from
            // the caller.
            run.scriptPath = value;
            args.push_back("--script");
            args.push_back(kUrlScriptFile);
        } else if (name == "fast") {
            if (value != "1" && value != "0") fail = "?fast=" + value + ": 1 or 0";
            run.fast = value == "1";
        } else if (name == "step") {
            if (value != "manual") fail = "?step=" + value + ": only manual";
            run.manualSteps = value == "manual";
        }
    }
    run.parsed = parseOptions(args);
    if (!fail.empty()) run.parsed.error = fail;
    if (!run.parsed.ok()) run.scriptPath.clear();
    return run;
}
