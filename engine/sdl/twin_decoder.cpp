// Decodes the sharp twins of a window's pictures on a thread of its own, so no frame waits for a
// twin's inflating and the first touch of its pixels; the main thread only wraps what is finished.
#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/texture_loader.h"
#include "sdl_texture.h"

namespace eng {
namespace {

// SDL keeps one shared record per pixel format, made by whichever thread first asks for it, under
// a spin lock of its own that ThreadSanitizer cannot see. The formats a picture decodes to are made
// here, on the main thread before the decoder's starts, and held while it runs.
const Uint32 kDecodedFormats[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24,
                                  SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_INDEX8};

class BackgroundTwinDecoder : public TwinDecoder {
public:
    BackgroundTwinDecoder() : formats_(heldFormats()), worker_([this] { work(); }) {}

    ~BackgroundTwinDecoder() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
        for (Job& job : finished_) SDL_FreeSurface(job.surface);
        for (SDL_PixelFormat* format : formats_) SDL_FreeFormat(format);
    }

    void ask(const std::string& name, const std::string& fullPath, int density) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            asked_.push_back(Job{name, fullPath, density, nullptr});
        }
        wake_.notify_one();
    }

    std::vector<std::pair<std::string, TexturePtr>> takeFinished() override {
        std::vector<Job> done;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done.swap(finished_);
        }
        std::vector<std::pair<std::string, TexturePtr>> out;
        out.reserve(done.size());
        for (Job& job : done) out.emplace_back(job.name, SdlTexture::fromSurface(job.surface, job.name, job.density));
        return out;
    }

private:
    static std::vector<SDL_PixelFormat*> heldFormats() {
        std::vector<SDL_PixelFormat*> held;
        for (Uint32 format : kDecodedFormats)
            if (SDL_PixelFormat* made = SDL_AllocFormat(format)) held.push_back(made);
        return held;
    }

    struct Job {
        std::string name, path;
        int density;
        SDL_Surface* surface;  // decoded, RGBA32; owned by the job until wrapped
    };

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
            if (stopping_) return;
            Job job = std::move(asked_.front());
            asked_.pop_front();
            lock.unlock();
            job.surface = decodePictureFile(job.path);
            lock.lock();
            finished_.push_back(std::move(job));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> asked_;
    std::vector<Job> finished_;
    bool stopping_ = false;
    std::vector<SDL_PixelFormat*> formats_;
    std::thread worker_;  // last: it starts once everything it uses is made
};

}  // namespace

std::unique_ptr<TwinDecoder> makeBackgroundTwinDecoder() {
    // SDL_image sets up its PNG reader on first use without a lock: do it here, on the main thread.
    IMG_Init(IMG_INIT_PNG);
    return std::make_unique<BackgroundTwinDecoder>();
}

}  // namespace eng
