// Stored settings: text format, crash-safe writes and recovery from a damaged file.
//
// File format, one record a line:
//   sparklehome-settings 1
//   b <key> 0|1
//   f <key> <float, shortest round-trip form>
//   end <number of records>
// Keys are percent-encoded (every byte outside [A-Za-z0-9_.-]), so spaces, '=', newlines and any
// unicode survive. The end line makes a cut-off file detectable even though writes are atomic.
#include "engine/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

const char* kHeader = "sparklehome-settings 1";
constexpr size_t kMaxSettingsFile = 1 << 20;  // far above a few keys; larger means damage

bool plainKeyByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

std::string encodeKey(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        if (plainKeyByte(c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out.empty() ? "%" : out;  // a lone "%" stands for the empty key
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> decodeKey(const std::string& text) {
    if (text == "%") return std::string();
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '%') {
            if (!plainKeyByte((unsigned char)c)) return std::nullopt;
            out += c;
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Shortest text that reads back as the same float. Written with printf/strtof rather than
// std::to_chars/from_chars, which not every standard library the game is built with has for floats.
std::string formatFloat(float f) {
    if (std::isnan(f)) return "nan";
    char buf[64];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, double(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

// The plain decimal forms formatFloat writes (and "inf", "nan"); no blanks, leading '+' or hex, which
// strtof would take but a damaged file should not be read as.
std::optional<float> parseFloat(const std::string& s) {
    if (s.empty() || s[0] == '+' || s.find_first_of(" \t\n\r\f\vxX") != std::string::npos) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    // ERANGE also marks a subnormal, which is a float like any other; beyond a float's range is not.
    if (end != s.c_str() + s.size() || (errno == ERANGE && (std::isinf(f) || f == 0))) return std::nullopt;
    return f;
}

// Splits "a b c" on single spaces; keys never contain a raw space, so fields are exact.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t sp = line.find(' ', start);
        fields.push_back(line.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return fields;
}

std::string parentDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
}

// An exclusive advisory lock on the folder that holds the settings, taken by every game that flushes
// into it, so that one game's read-merge-write never interleaves with another's. The kernel lets go
// of it when the holder dies, even under kill -9. A folder that cannot be locked (a file system
// without flock) is written unlocked: the save is still whole, only a key another game stored in
// the same instant may be lost.
class FolderLock {
public:
    explicit FolderLock(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        int r;
        while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (r != 0) warn("settings", "cannot lock %s: %s; saving without the lock", dir.c_str(), std::strerror(errno));
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

std::optional<SettingsMap> parseSettings(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    SettingsMap values;
    size_t records = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> f = splitFields(line);
        if (f.size() == 2 && f[0] == "end") {
            size_t count = 0;
            auto res = std::from_chars(f[1].data(), f[1].data() + f[1].size(), count);
            if (res.ec != std::errc() || res.ptr != f[1].data() + f[1].size() || count != records)
                return std::nullopt;
            // Nothing may follow the end line but the final newline.
            if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
            if (text.empty() || text.back() != '\n') return std::nullopt;
            return values;
        }
        if (f.size() != 3) return std::nullopt;
        std::optional<std::string> key = decodeKey(f[1]);
        if (!key) return std::nullopt;
        SettingValue v;
        if (f[0] == "b" && (f[2] == "0" || f[2] == "1")) {
            v.b = f[2] == "1";
        } else if (f[0] == "f") {
            std::optional<float> parsed = parseFloat(f[2]);
            if (!parsed) return std::nullopt;
            v.isFloat = true;
            v.f = *parsed;
        } else {
            return std::nullopt;
        }
        values[*key] = v;
        ++records;
    }
    return std::nullopt;  // no end line: cut off
}

std::string formatSettings(const SettingsMap& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, v] : values) {
        out += v.isFloat ? "f " : "b ";
        out += encodeKey(key);
        out += ' ';
        out += v.isFloat ? formatFloat(v.f) : (v.b ? "1" : "0");
        out += '\n';
    }
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

Settings& Settings::getInstance() {
    static Settings instance;
    return instance;
}

std::string Settings::filePath() const {
    return path_.empty() ? getWritablePath() + "settings.txt" : path_;
}

void Settings::setFilePath(const std::string& path) {
    path_ = path;
    loaded_ = false;
    values_.clear();
    unflushed_.clear();
}

void Settings::reset() {
    values_.clear();
    unflushed_.clear();
    path_.clear();
    loaded_ = false;
}

// Loads the file once; a damaged file is set aside as "<file>.corrupt" and the game starts empty.
void Settings::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::string path = filePath();
    if (::access(path.c_str(), F_OK) != 0) return;  // first run
    std::string text;
    if (!readFile(path, text, kMaxSettingsFile)) {
        warn("settings", "cannot read %s; starting with defaults", path.c_str());
    } else if (std::optional<SettingsMap> parsed = parseSettings(text)) {
        values_ = std::move(*parsed);
        return;
    } else {
        warn("settings", "%s is damaged; starting with defaults", path.c_str());
    }
    std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        warn("settings", "kept the damaged file as %s", aside.c_str());
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() || it->second.isFloat ? defaultValue : it->second.b;
}

void Settings::setBool(const std::string& key, bool value) {
    ensureLoaded();
    SettingValue v;
    v.b = value;
    values_[key] = v;
    unflushed_.insert(key);
}

float Settings::getFloat(const std::string& key, float defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() || !it->second.isFloat ? defaultValue : it->second.f;
}

void Settings::setFloat(const std::string& key, float value) {
    ensureLoaded();
    SettingValue v;
    v.isFloat = true;
    v.f = value;
    values_[key] = v;
    unflushed_.insert(key);
}

// What the file holds now, read under the folder lock: the values other games stored since this
// one loaded. With no file, a file that cannot be read or a damaged one, this game's own values
// (the best it knows, so a flush never drops a key it had; a damaged file is set aside as on
// loading).
SettingsMap Settings::storedOrOwn(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) return values_;
    std::string text;
    if (!readFile(path, text, kMaxSettingsFile)) {
        warn("settings", "cannot read %s again; saving this game's values", path.c_str());
        return values_;
    }
    if (std::optional<SettingsMap> parsed = parseSettings(text)) return std::move(*parsed);
    warn("settings", "%s is damaged; saving this game's values", path.c_str());
    std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        warn("settings", "kept the damaged file as %s", aside.c_str());
    return values_;
}

// Temporary file, fsync, rename over the old one, fsync the directory, all under the folder lock.
// The temporary name is the writer's own (its process id), so even a game that could not take the
// lock never writes into another's half-made file nor renames it away from under it: the file is
// always one whole save. A failed save keeps the keys for the next flush.
bool Settings::flush() {
    ensureLoaded();
    const std::string path = filePath();
    FolderLock lock(parentDirectory(path));
    SettingsMap merged = storedOrOwn(path);
    SettingsMap written;
    for (const std::string& key : unflushed_) written[key] = merged[key] = values_.at(key);
    const std::string tmp = path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        warn("settings", "cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const std::string text = formatSettings(merged);
    bool ok = writeFully(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        warn("settings", "cannot save %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncParentDirectory(path);
    values_ = std::move(merged);
    unflushed_.clear();
    if (flushListener_) flushListener_(written);
    return true;
}

}  // namespace eng
