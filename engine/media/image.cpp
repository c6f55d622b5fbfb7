// PNG writer: filter type 0 rows, one zlib stream, CRC per chunk. Small, and needs no SDL.
#include "engine/image.h"

#include <zlib.h>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

// Highest byte first, as PNG stores its numbers: 258 becomes the bytes 0, 0, 1, 2.
void putU32(std::string& out, uint32_t v) {
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

// The casts through unsigned char stop a byte above 127 from being sign-extended and spoiling the
// higher bits. The caller makes sure that four bytes exist from at onwards.
uint32_t getU32(const std::string& s, size_t at) {
    return uint32_t((unsigned char)s[at]) << 24 | uint32_t((unsigned char)s[at + 1]) << 16 |
           uint32_t((unsigned char)s[at + 2]) << 8 | uint32_t((unsigned char)s[at + 3]);
}

// The length counts data alone, while the CRC covers the type and the data. An empty IEND thus has
// length 0 but a CRC over its four letters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    putU32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// The literal also ends in a zero byte, so its users pass the length 8 explicitly.
const char kSignature[] = "\x89PNG\r\n\x1a\n";

}  // namespace

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // For a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return rgbaValue(p[0], p[1], p[2], p[3]);
}

std::string encodePng(const Image& image, bool withAlpha) {
    // The exact size check keeps the row pointers below inside rgba.
    if (image.empty() || image.rgba.size() != size_t(image.width) * image.height * 4) return "";
    int channels = withAlpha ? 4 : 3;
    std::string raw;
    // Each row takes one filter byte more than its pixels: 2 x 2 without alpha needs 2 * (2 * 3 +
    // 1) = 14 bytes.
    raw.reserve(size_t(image.height) * (size_t(image.width) * channels + 1));
    for (int y = 0; y < image.height; ++y) {
        raw += '\0';  // filter: none
        const uint8_t* row = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x)
            raw.append(reinterpret_cast<const char*>(row + x * 4), size_t(channels));
    }
    // Starts as the worst-case size, which compress2() replaces with the real one; the resize then
    // cuts off the unused tail.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6) != Z_OK)
        return "";
    packed.resize(packedSize);

    std::string header;
    putU32(header, uint32_t(image.width));
    putU32(header, uint32_t(image.height));
    header += char(8);                      // bits per channel
    header += char(withAlpha ? 6 : 2);      // colour type
    header += std::string(3, '\0');         // compression, filter, interlace
    std::string png(kSignature, 8);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

// Whole or not at all: a game's host may be copying the previous picture of that name.
bool savePng(const Image& image, const std::string& path, bool withAlpha) {
    std::string png = encodePng(image, withAlpha);
    // Stopping here leaves an earlier file at path untouched.
    if (png.empty()) {
        warn("image", "cannot save %s: no picture to save", path.c_str());
        return false;
    }
    return writeFileWhole(path, png);
}

bool pngSize(const std::string& bytes, int& width, int& height) {
    // 24 bytes reach just past the height: 8 of signature, 4 of length, 4 of type, 4 of width and
    // 4 of height. Checking this first keeps the reads at 16 and 20 in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    uint32_t w = getU32(bytes, 16), h = getU32(bytes, 20);
    // Larger values would not fit an int. On failure width and height keep what the caller had in
    // them.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace eng
