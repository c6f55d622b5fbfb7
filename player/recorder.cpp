// The --record file.
#include "player/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "player/crash_report.h"
#include "engine/log.h"

Recorder::~Recorder() {
    if (fd_ >= 0) {
        flush();
        ::close(fd_);
    }
}

bool Recorder::open(const std::string& path, const std::string& about) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    committed_ = 0;
    flushed_ = 0;
    lastFrame_ = 0;
    if (fd_ < 0) {
        eng::warn("record", "cannot write %s", path.c_str());
        return false;
    }
    if (!about.empty()) line("# " + about);
    return true;
}

void Recorder::flush() {
    const size_t end = committed_.load();
    size_t from = flushed_.load();
    while (from < end) {
        const ssize_t n = ::write(fd_, buffer_ + from, end - from);
        if (n <= 0) break;  // a full disk loses the rest of the recording, not the run
        from += static_cast<size_t>(n);
        flushed_ = from;  // a crash in the middle writes only what is not out yet
    }
    // In this order a crash at any point writes nothing twice.
    committed_ = 0;
    flushed_ = 0;
}

void Recorder::line(const std::string& text) {
    if (fd_ < 0) return;
    const size_t size = text.size() + 1;
    if (committed_.load() + size > kBufferBytes) flush();
    if (size > kBufferBytes) {  // no command is this long; keep it whole anyway
        writeAll(fd_, text.c_str(), text.size());
        writeAll(fd_, "\n", 1);
        return;
    }
    const size_t at = committed_.load();
    std::memcpy(buffer_ + at, text.data(), text.size());
    buffer_[at + text.size()] = '\n';
    committed_.store(at + size, std::memory_order_release);
}

void Recorder::waitUntil(uint64_t frame) {
    const uint64_t last = lastFrame_.load();
    if (frame <= last) return;
    line("wait " + formatFrames(frame - last));
    lastFrame_ = frame;
}

void Recorder::input(const ScriptCommand& command, uint64_t frame) {
    if (fd_ < 0 || command.kind == ScriptCommand::Kind::Shot) return;
    waitUntil(frame);
    line(formatCommand(command));
}

void Recorder::finish(uint64_t frame) {
    if (fd_ < 0) return;
    waitUntil(frame);
    flush();
    ::close(fd_);
    fd_ = -1;
}

void Recorder::finishAfterCrash(uint64_t frame) {
    if (fd_ < 0) return;
    const size_t end = committed_.load(std::memory_order_acquire);
    const size_t from = flushed_.load();
    if (end > from) writeAll(fd_, buffer_ + from, end - from);
    const uint64_t last = lastFrame_.load();
    if (frame > last) {
        // "wait S" with S = frames / 60 to four decimals, zeros trimmed, as formatFrames writes it.
        const uint64_t tenThousandths = ((frame - last) * 10000 + 30) / 60;
        char text[48] = "wait ";
        size_t len = 5 + spellDecimal(tenThousandths / 10000, text + 5);
        uint64_t fraction = tenThousandths % 10000;
        if (fraction > 0) {
            text[len++] = '.';
            for (uint64_t scale = 1000; scale > 0 && fraction > 0; scale /= 10) {
                text[len++] = static_cast<char>('0' + fraction / scale);
                fraction %= scale;
            }
        }
        text[len++] = '\n';
        writeAll(fd_, text, len);
    }
    ::close(fd_);
    fd_ = -1;
}
