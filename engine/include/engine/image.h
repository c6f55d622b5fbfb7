// A picture in memory as plain RGBA bytes, and its PNG file form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA, 4 bytes a pixel, rows top first (the way PNG stores them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y), y counted from the top; {0,0,0,0} outside.
    uint32_t pixel(int x, int y) const;
};

// Packs r, g, b, a as 0xRRGGBBAA, the order pixel() returns.
constexpr uint32_t rgbaValue(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}

// PNG bytes of the image: colour type 6 (RGBA) with alpha, else 2 (RGB).
std::string encodePng(const Image& image, bool withAlpha);
// Writes the PNG whole or not at all (writeFileWhole); false (with a warning naming the path) when
// the file cannot be written.
bool savePng(const Image& image, const std::string& path, bool withAlpha);

// Width and height from a PNG's header without decoding it; false when it is not a PNG.
bool pngSize(const std::string& bytes, int& width, int& height);
// Decodes any picture format the loader understands (PNG, JPEG...) into RGBA rows; false on failure.
bool decodeImage(const std::string& bytes, Image& out);

}  // namespace eng
