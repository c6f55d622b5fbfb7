// Test helpers: temporary folders, warning capture, gzip and base64 encoders.
#include "test_support.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/log.h"

namespace mediatest {

TempDir::TempDir() {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/media-test-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

WarnCapture::WarnCapture() {
    eng::setWarnToStderr(false);
    // The sink holds this object's address, so the object must stay where it is until the
    // destructor removes the sink.
    id_ = eng::addWarnSink([this](const std::string& line) { lines_.push_back(line); });
}

WarnCapture::~WarnCapture() {
    eng::removeWarnSink(id_);
    eng::setWarnToStderr(true);
}

bool WarnCapture::any(const std::string& fragment) const {
    for (const std::string& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::string gzip(const std::string& data) {
    z_stream zs;
    // Null zalloc and zfree make zlib use its default allocators.
    std::memset(&zs, 0, sizeof zs);
    // 15 is the largest window; adding 16 asks for a gzip wrapper instead of a zlib one.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so a single deflate call with Z_FINISH can complete; the string is
    // cut to total_out afterwards.
    std::string out(deflateBound(&zs, uLong(data.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string base64(const std::string& data) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    // "Man" gives "TWFu".
    for (; i + 2 < data.size(); i += 3) {
        unsigned v = (unsigned char)data[i] << 16 | (unsigned char)data[i + 1] << 8 | (unsigned char)data[i + 2];
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += abc[v & 63];
    }
    // One byte left over: "M" gives "TQ==". Two left over, in the branch below, "Ma" gives "TWE=".
    if (i + 1 == data.size()) {
        unsigned v = (unsigned char)data[i] << 16;
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        unsigned v = (unsigned char)data[i] << 16 | (unsigned char)data[i + 1] << 8;
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces any existing content but creates no folders; the data is complete on disk for readers
// once the stream closes on return.
void writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

}  // namespace mediatest
