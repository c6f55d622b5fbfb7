// The asset generator: paints every picture, synthesises every sound, copies the particle files
// and checks the result against the manifest, which names exactly what the game loads. Every
// picture is written twice from the same drawing: at one pixel per design unit into the asset
// folder, and at two into its "2x/" folder under the same name.
//
//   sparkle_assetgen --out DIR --review DIR --manifest FILE --particles DIR [--web DIR] [--icons DIR]
#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pictures/desktop_icons.h"
#include "pictures/picture.h"
#include "pictures/placement.h"
#include "pictures/review.h"
#include "pictures/room_layout.h"
#include "pictures/web_pictures.h"
#include "sound/mp3_writer.h"
#include "sound/sounds.h"
#include "sound/synth.h"
#include "warn.h"

namespace fs = std::filesystem;
using namespace gen;

namespace {

// Turns the folders named on the command line into a checked set of assets. The picture and sound
// definitions are built first, then turned into jobs that a pool of threads works through; a
// second batch makes the review sheets and the optional web pictures and icons once the first has
// finished. Errors do not stop the run: they gather in one flag, which decides between exit code 0
// and 1, while bad arguments end it at once with 2.
struct Args {
    std::string out, review, manifest, particles, web, icons;
};

bool parseArgs(int argc, char** argv, Args& a) {
    // Options come in pairs, and the i + 1 bound keeps the value's index inside argv. A repeated
    // option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--out") a.out = v;
        else if (k == "--review") a.review = v;
        else if (k == "--manifest") a.manifest = v;
        else if (k == "--particles") a.particles = v;
        else if (k == "--web") a.web = v;
        else if (k == "--icons") a.icons = v;
        else {
            warn("assets", "unknown option %s", k.c_str());
            return false;
        }
    }
    // Only these four are required; an empty web or icons path later means that output is skipped.
    if (a.out.empty() || a.review.empty() || a.manifest.empty() || a.particles.empty()) {
        warn("assets", "usage: sparkle_assetgen --out DIR --review DIR --manifest FILE --particles DIR");
        return false;
    }
    return true;
}

Pictures allPictures() {
    Pictures p;
    addBedroomBackground(p);
    addBathroomBackground(p);
    addKitchenBackground(p);
    addFoodTableBackground(p);
    addHallBackground(p);
    addTitleScreen(p);
    addLevelScreen(p);
    addHud(p);
    addTools(p);
    addRubbish(p);
    addDust(p);
    addBedroomOrnaments(p);
    addBathroomOrnaments(p);
    addKitchenOrnaments(p);
    addFoodTableOrnaments(p);
    addHallOrnaments(p);
    // Has to follow the ornament sets, since it is handed only what p holds so far; the particle
    // textures and level pictures added below do not pass through it.
    padOrnamentsForFingers(p);
    addParticleTextures(p);
    addLevelPictures(p);
    return p;
}

// Runs the jobs on every core; false when any job failed.
bool runAll(const std::vector<std::function<bool()>>& jobs) {
    // Shared by the workers as a ticket counter: each next++ hands out a different index, so no
    // job runs twice, and a worker ends when its ticket reaches jobs.size().
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency() may return 0 when the count is unknown; the max still gives one
    // worker.
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();)
                if (!jobs[i]()) ok = false;
        });
    // The workers hold references to next, ok and jobs, so they must all have ended before ok is
    // read and the locals go away.
    for (std::thread& t : pool) t.join();
    return ok;
}

bool writePicture(const PictureDef& def, const std::string& dir, int density) {
    cairo_surface_t* s = render(def, density);
    cairo_status_t st = cairo_surface_write_to_png(s, (dir + "/" + def.name).c_str());
    // Released before the status is looked at, so both the failing and the successful path free
    // the surface.
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        warn("assets", "cannot write %s: %s", def.name.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

// Names in the manifest: one per line; blank lines and lines starting with '#' are skipped.
std::set<std::string> readManifest(const std::string& path, bool& ok) {
    std::set<std::string> names;
    std::ifstream in(path);
    // Tells only whether the file opened; an empty manifest is readable and gives an empty set.
    ok = bool(in);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.insert(line);
    }
    return names;
}

bool checkAgainstManifest(const std::set<std::string>& made, const std::string& manifestPath) {
    bool readOk = false;
    std::set<std::string> listed = readManifest(manifestPath, readOk);
    if (!readOk) {
        warn("assets", "cannot read the manifest %s", manifestPath.c_str());
        return false;
    }
    // Both directions are checked to the end, so one run reports every difference. With a and b
    // made but b and c listed, it warns that c was not made and that a is missing from the
    // manifest.
    bool ok = true;
    for (const std::string& n : listed)
        if (!made.count(n)) {
            warn("assets", "listed in the manifest but not made: %s", n.c_str());
            ok = false;
        }
    for (const std::string& n : made)
        if (!listed.count(n)) {
            warn("assets", "made but missing from the manifest: %s", n.c_str());
            ok = false;
        }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parseArgs(argc, argv, args)) return 2;
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(args.out, ec);
    fs::create_directories(args.review, ec);
    // The page's own files (its pictures and its lighter tune) may be written in any order.
    if (!args.web.empty()) fs::create_directories(args.web, ec);
    const std::string sharpDir = args.out + "/2x";
    fs::create_directories(sharpDir, ec);

    const Pictures pictures = allPictures();
    const std::vector<SoundDef> sounds = allSounds();
    // Holds the names the run sets out to make, entered before the jobs start. A failed write
    // therefore shows up through the job's result, not through the manifest check.
    std::set<std::string> made;
    bool ok = true;
    // The jobs keep references to args, sharpDir and the elements of pictures and sounds, so none
    // of these may change or go away before runAll returns.
    std::vector<std::function<bool()>> jobs;
    // The long tune first, so it overlaps with the pictures.
    for (const SoundDef& s : sounds)
        jobs.push_back([&s, &args] {
            const std::vector<float> samples = s.make();
            bool ok = writeMp3(args.out + "/" + s.name, samples, kRate, s.kbps, s.loop);
            // A zero webKbps or an absent web folder means no page copy. The trailing && ok lets
            // this write go ahead even if the one above failed.
            if (s.webKbps && !args.web.empty()) ok = writeMp3(args.web + "/" + s.name, samples, kRate, s.webKbps) && ok;
            return ok;
        });
    // The sharp set first: its pictures take four times the work.
    for (const PictureDef& p : pictures) jobs.push_back([&p, &sharpDir] { return writePicture(p, sharpDir, 2); });
    for (const PictureDef& p : pictures) jobs.push_back([&p, &args] { return writePicture(p, args.out, 1); });
    // The insert stands left of && so that each name is entered even when ok is already false.
    for (const SoundDef& s : sounds) ok = made.insert(s.name).second && ok;
    // Sounds and pictures share the set, so a picture named like a sound is caught here as well.
    for (const PictureDef& p : pictures)
        if (!made.insert(p.name).second) {
            warn("assets", "two pictures are called %s", p.name.c_str());
            ok = false;
        }

    // If the folder cannot be opened, ec makes this an empty loop instead of an exception, and the
    // manifest check then reports any listed particle files as not made.
    for (const auto& e : fs::directory_iterator(args.particles, ec)) {
        if (e.path().extension() != ".plist") continue;
        const std::string name = e.path().filename().string();
        fs::copy_file(e.path(), args.out + "/" + name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            warn("assets", "cannot copy %s: %s", name.c_str(), ec.message().c_str());
            ok = false;
        }
        made.insert(name);
    }

    // runAll stands first because && would skip the whole batch after an earlier error.
    ok = runAll(jobs) && ok;
    // A separate batch, because the contact sheet is given the output folder and the first batch
    // has finished writing there by now.
    std::vector<std::function<bool()>> review;
    review.push_back([&] { return writeContactSheet(pictures, args.out, args.review + "/contact_sheet.png"); });
    // The scene is copied into the job, so the job keeps no reference into the layouts after this
    // loop.
    for (const RoomLayout& r : roomLayouts())
        review.push_back([&pictures, &args, scene = r.scene] {
            return writeRoomPreview(pictures, scene, args.review + "/preview_" + scene + ".png");
        });
    for (const RoomLayout& r : roomLayouts())
        review.push_back([&pictures, &args, scene = r.scene] {
            return writeRoomBoxes(pictures, scene, args.review + "/boxes_" + scene + ".png");
        });
    review.push_back([&] { return writeMenuPreviews(pictures, args.review); });
    if (!args.web.empty()) review.push_back([&] { return writeWebPictures(args.web); });
    if (!args.icons.empty()) review.push_back([&] { return writeDesktopIcons(args.icons); });
    ok = runAll(review) && ok;
    ok = checkAgainstManifest(made, args.manifest) && ok;

    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "assets: %zu pictures, %zu sounds in %.1f s%s\n", pictures.size(),
                 sounds.size(), secs, ok ? "" : " (with errors)");
    return ok ? 0 : 1;
}
