// Encodes mono float samples to an MP3 file with LAME (see mp3_writer.h).
#include "mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "warn.h"

namespace gen {

bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate, int kbps) {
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
    std::vector<float> pcm(samples.begin(), samples.end());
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
