// Encodes mono float samples to an MP3 file with LAME (see mp3_writer.h).
#include "mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "warn.h"

namespace gen {

namespace {

// Samples of the neighbouring passes a loop is encoded with, on each side: a few frames, so the
// encoder's look-ahead and the decoder's overlap both see the music go on. The tag holds at
// most 4095 samples of delay and of padding, and LAME's own take up to about 1,700.
constexpr size_t kLoopContext = 2048;

// CRC-16 (polynomial 0x8005, reflected, starting at 0) as the LAME tag protects itself with.
uint16_t crc16(const unsigned char* p, size_t n) {
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

// Adds `before` samples to the delay and `after` to the padding the LAME tag in `tag` declares.
bool declareContext(unsigned char* tag, size_t size, size_t before, size_t after) {
    size_t xing = 0;
    while (xing + 4 <= size && std::memcmp(tag + xing, "Info", 4) != 0 && std::memcmp(tag + xing, "Xing", 4) != 0) ++xing;
    // The Xing part is 120 bytes with every field present, then the LAME part: its delay and
    // padding are two 12-bit numbers 21 bytes in, its own CRC the last two of 36 bytes.
    const size_t lame = xing + 120, crcAt = lame + 34;
    if (crcAt + 2 > size || std::memcmp(tag + lame, "LAME", 4) != 0) return false;
    unsigned char* f = tag + lame + 21;
    const size_t delay = (size_t(f[0]) << 4 | f[1] >> 4) + before, padding = (size_t(f[1] & 0x0f) << 8 | f[2]) + after;
    if (delay > 0xfff || padding > 0xfff) return false;
    f[0] = uint8_t(delay >> 4);
    f[1] = uint8_t((delay & 0x0f) << 4 | padding >> 8);
    f[2] = uint8_t(padding & 0xff);
    const uint16_t crc = crc16(tag, crcAt);
    tag[crcAt] = uint8_t(crc >> 8);
    tag[crcAt + 1] = uint8_t(crc & 0xff);
    return true;
}

}  // namespace

bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate, int kbps, bool loop) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) {
        warn("assets", "lame_init failed for %s", path.c_str());
        return false;
    }
    lame_set_in_samplerate(lame.get(), rate);
    lame_set_out_samplerate(lame.get(), rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    // Constant bit rate keeps the output a pure function of the samples.
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 2);
    if (lame_init_params(lame.get()) < 0) {
        warn("assets", "lame rejected the settings for %s", path.c_str());
        return false;
    }
    const size_t context = loop ? std::min(kLoopContext, samples.size()) : 0;
    std::vector<float> pcm(samples.end() - long(context), samples.end());
    pcm.insert(pcm.end(), samples.begin(), samples.end());
    pcm.insert(pcm.end(), samples.begin(), samples.begin() + long(context));
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer_ieee_float(lame.get(), pcm.data(), nullptr, int(pcm.size()),
                                          out.data(), int(out.size()));
    if (n < 0) {
        warn("assets", "lame failed to encode %s (%d)", path.c_str(), n);
        return false;
    }
    int tail = lame_encode_flush(lame.get(), out.data() + n, int(out.size()) - n);
    if (tail < 0) {
        warn("assets", "lame failed to flush %s (%d)", path.c_str(), tail);
        return false;
    }
    out.resize(size_t(n + tail));
    // The first frame was reserved for the info tag; filling it tells decoders the encoder delay
    // and padding, so they trim them and the music loops without a gap.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (loop && (tagSize == 0 || tagSize > sizeof tag || !declareContext(tag, tagSize, context, context))) {
        warn("assets", "no LAME tag in %s to declare its loop context (%d kbit/s frames)", path.c_str(), kbps);
        return false;
    }
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        warn("assets", "cannot write %s", path.c_str());
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) warn("assets", "short write of %s", path.c_str());
    return ok;
}

}  // namespace gen
