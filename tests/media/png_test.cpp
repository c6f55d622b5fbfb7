// PNG writing: real files other decoders read back, colour types, and failed saves.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "test_support.h"

using mediatest::TempDir;
using mediatest::WarnCapture;

namespace {

// 3 × 2 picture with a distinct colour in every pixel, top row first.
eng::Image sample() {
    eng::Image img;
    img.width = 3;
    img.height = 2;
    img.rgba = {255, 0, 0, 255,  0, 255, 0, 128,  0, 0, 255, 0,
                10, 20, 30, 40,  50, 60, 70, 80,  90, 100, 110, 255};
    return img;
}

}  // namespace

TEST(Png, RoundTripKeepsSizePixelsAndRowOrder) {
    eng::Image img = sample();
    std::string png = eng::encodePng(img, true);
    // The 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4 CRC) take 33
    // bytes, so this also makes the read of byte 25 valid.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[25], 6) << "RGBA colour type";
    eng::Image back;
    ASSERT_TRUE(eng::decodeImage(png, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    // The sample holds alpha 0, 40, 80 and 128, so equality here also shows that colours are
    // neither scaled by alpha nor lost where alpha is 0.
    EXPECT_EQ(back.rgba, img.rgba);
    EXPECT_EQ(back.pixel(0, 0), eng::rgbaValue(255, 0, 0, 255));
    EXPECT_EQ(back.pixel(2, 1), eng::rgbaValue(90, 100, 110, 255));
    // x = 3 is one past the last column and must read as 0, not run on into the next row's first
    // pixel (10, 20, 30, 40).
    EXPECT_EQ(back.pixel(3, 0), 0u);
}

TEST(Png, WithoutAlphaIsOpaqueRgb) {
    std::string png = eng::encodePng(sample(), false);
    EXPECT_EQ(png[25], 2);
    eng::Image back;
    ASSERT_TRUE(eng::decodeImage(png, back));
    // This pixel went in with alpha 0. Colour type 2 stores no alpha, so it comes back as opaque
    // blue.
    EXPECT_EQ(back.pixel(2, 0), eng::rgbaValue(0, 0, 255, 255));
    int w = 0, h = 0;
    EXPECT_TRUE(eng::pngSize(png, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST(Png, SaveWritesTheFileAndFailuresReturnFalse) {
    TempDir tmp;
    EXPECT_TRUE(eng::savePng(sample(), tmp.file("saveImage.png"), true));
    eng::Image back;
    ASSERT_TRUE(eng::decodeImage(mediatest::readAll(tmp.file("saveImage.png")), back));
    EXPECT_EQ(back.rgba, sample().rgba);

    mediatest::writeAll(tmp.file("plainfile"), "x");
    // A missing parent folder, a regular file used as a folder, and a path that is itself a
    // directory.
    const std::string badPaths[] = {tmp.file("missing/dir/a.png"), tmp.file("plainfile/a.png"), tmp.path()};
    for (const std::string& p : badPaths) {
        WarnCapture warnings;
        EXPECT_FALSE(eng::savePng(sample(), p, true)) << p;
        EXPECT_TRUE(warnings.any(p)) << "the warning names the path";
    }
    WarnCapture warnings;
    EXPECT_FALSE(eng::savePng(eng::Image{}, tmp.file("empty.png"), true));
}

TEST(Png, DecodeRefusesNonPictures) {
    eng::Image out;
    EXPECT_FALSE(eng::decodeImage("not a picture", out));
    EXPECT_FALSE(eng::decodeImage("", out));
    int w, h;
    // The signature alone, with no IHDR to take a size from; w and h are uninitialised and must
    // not be read after the refusal.
    EXPECT_FALSE(eng::pngSize("\x89PNG\r\n\x1a\n", w, h));
}
