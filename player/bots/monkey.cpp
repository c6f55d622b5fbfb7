// The monkey's events and its count of scene visits.
#include "player/bots/monkey.h"

#include <algorithm>
#include <vector>

#include "app/scenes.h"
#include "cleaning/room_view.h"
#include "player/bots/hand.h"
#include "player/scene_watch.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "menus/main_screen.h"

namespace {

using Kind = ScriptCommand::Kind;

// How often each kind of event comes, per thousand. Back keys are rare so that the monkey gets
// deep into the rooms before it leaves them; waits are mostly a frame or two so that a million
// events fit in minutes of wall time.
enum class Event { Tap, Drag, Scrub, LongPress, Cancel, Stray, Wait, Back, Lifecycle, Banner, Video };
struct Weight {
    Event event;
    int perThousand;
};
constexpr Weight kWeights[] = {
    {Event::Tap, 380},      {Event::Drag, 170},  {Event::Scrub, 60},   {Event::LongPress, 10},
    {Event::Cancel, 40},    {Event::Stray, 30},  {Event::Wait, 287},   {Event::Back, 3},
    {Event::Lifecycle, 8},  {Event::Banner, 6},  {Event::Video, 6},
};

// A photograph (a room's camera) or the share picture (the title's share button) costs a
// drawing and a PNG on disk, ten times the rest of the game's work: the monkey lets one press in
// ten that would land on either through, or a million events take many minutes and a gigabyte
// of pictures.
constexpr double kPicturePresses = 0.1;

// The button of the running scene that makes a picture, if it has one.
const eng::Node* pictureButton() {
    eng::Layer* layer = sceneLayer(eng::Director::getInstance()->getRunningScene());
    if (const auto* room = dynamic_cast<const CleaningScene*>(layer)) return RoomView(*room).cameraButton();
    if (const auto* title = dynamic_cast<const MainScreen*>(layer)) return title->shareButton;
    return nullptr;
}

// The view point lies on the running scene's picture button.
bool onPictureButton(eng::Vec2 view) {
    const eng::Node* button = pictureButton();
    if (!button) return false;
    const eng::Rect box = button->getBoundingBox();
    const eng::Vec2 a = viewPointOf(button->getParent(), {box.getMinX(), box.getMinY()});
    const eng::Vec2 b = viewPointOf(button->getParent(), {box.getMaxX(), box.getMaxY()});
    return view.x >= std::min(a.x, b.x) && view.x <= std::max(a.x, b.x) && view.y >= std::min(a.y, b.y) &&
           view.y <= std::max(a.y, b.y);
}

// Every node of the tree that is drawn (it and its parents visible) and covers some area.
void collectShown(const eng::Node* node, std::vector<const eng::Node*>& out) {
    for (const eng::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const eng::Rect box = child->getBoundingBox();
        if (box.size.width > 0 && box.size.height > 0) out.push_back(child);
        collectShown(child, out);
    }
}

eng::Size windowSize() {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    return view ? view->getFrameSize() : eng::Size(1024, 768);
}

// A finger's reach in window pixels: what it is on a 1024-pixel-wide window, to scale.
float reach(float pixelsAt1024) { return pixelsAt1024 * windowSize().width / 1024.f; }

}  // namespace

Monkey::Monkey(uint64_t events, uint32_t seed, const SceneWatch& watch)
    : events_(events), seed_(seed), state_(0x6d6f6e6b6579ull ^ (static_cast<uint64_t>(seed) << 17) ^ seed), watch_(watch) {}

// splitmix64: small, fast, and its own stream, so the game's seeded random draws stay as they are.
uint64_t Monkey::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Monkey::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

int Monkey::between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

namespace {

// A finger sliding past the window's edge stays on its last pixel: a touch screen has nothing
// beyond it, so no event of the monkey lies outside the window.
eng::Vec2 onScreen(eng::Vec2 p) {
    const eng::Size frame = windowSize();
    return {std::clamp(p.x, 0.f, frame.width - 1), std::clamp(p.y, 0.f, frame.height - 1)};
}

}  // namespace

eng::Vec2 Monkey::anyPoint() {
    const eng::Size frame = windowSize();
    const double x = unit() * frame.width;
    const double y = unit() * frame.height;
    return onScreen({static_cast<float>(x), static_cast<float>(y)});
}

eng::Vec2 Monkey::pressPoint() {
    const eng::Vec2 p = aimedPoint();
    if (!onPictureButton(p) || unit() < kPicturePresses) return p;
    return anyPoint();
}

eng::Vec2 Monkey::aimedPoint() {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || unit() < 0.5) return anyPoint();
    std::vector<const eng::Node*> shown;
    collectShown(scene, shown);
    if (shown.empty()) return anyPoint();
    const eng::Node* node = shown[next() % shown.size()];
    const eng::Rect box = node->getBoundingBox();
    const eng::Vec2 inside(box.getMinX() + static_cast<float>(unit()) * box.size.width,
                           box.getMinY() + static_cast<float>(unit()) * box.size.height);
    const eng::Vec2 view = viewPointOf(node->getParent(), inside);
    return onWindow(view) ? view : anyPoint();
}

void Monkey::tap(std::deque<ScriptCommand>& q) {
    const eng::Vec2 p = pressPoint();
    q.push_back(ScriptCommand::finger(Kind::Down, p));
    q.push_back(ScriptCommand::waitFrames(static_cast<uint64_t>(between(1, 3))));
    q.push_back(ScriptCommand::finger(Kind::Up, p));
}

void Monkey::longPress(std::deque<ScriptCommand>& q) {
    const eng::Vec2 p = pressPoint();
    q.push_back(ScriptCommand::finger(Kind::Down, p));
    q.push_back(ScriptCommand::waitFrames(static_cast<uint64_t>(between(30, 120))));
    q.push_back(ScriptCommand::finger(Kind::Up, p));
}

// The queue makes the down, one move a frame along the line, and the up.
void Monkey::drag(std::deque<ScriptCommand>& q) {
    const eng::Vec2 from = pressPoint();
    const eng::Vec2 to = unit() < 0.5 ? aimedPoint() : anyPoint();
    q.push_back(ScriptCommand::drag(from, to, between(2, 20) / 60.0));
}

// Back and forth around one spot, the way a child rubs at a stain.
void Monkey::scrub(std::deque<ScriptCommand>& q) {
    const eng::Vec2 centre = pressPoint();
    const float spread = reach(static_cast<float>(10 + unit() * 60));
    q.push_back(ScriptCommand::finger(Kind::Down, centre));
    const int moves = between(4, 30);
    for (int i = 0; i < moves; ++i) {
        q.push_back(ScriptCommand::waitFrames(1));
        const eng::Vec2 offset(static_cast<float>(unit() * 2 - 1) * spread, static_cast<float>(unit() * 2 - 1) * spread);
        q.push_back(ScriptCommand::finger(Kind::Move, onScreen(centre + offset)));
    }
    q.push_back(ScriptCommand::waitFrames(1));
    q.push_back(ScriptCommand::finger(Kind::Up, centre));
}

// A system gesture takes the touch away mid-way.
void Monkey::cancel(std::deque<ScriptCommand>& q) {
    eng::Vec2 p = pressPoint();
    q.push_back(ScriptCommand::finger(Kind::Down, p));
    const int moves = between(0, 5);
    for (int i = 0; i < moves; ++i) {
        q.push_back(ScriptCommand::waitFrames(1));
        p = onScreen(p + eng::Vec2(reach(static_cast<float>(unit() * 40 - 20)), reach(static_cast<float>(unit() * 40 - 20))));
        q.push_back(ScriptCommand::finger(Kind::Move, p));
    }
    q.push_back(ScriptCommand::waitFrames(1));
    q.push_back(ScriptCommand::finger(Kind::Cancel, p));
}

// One finger command out of its order: a second down, a move or lift with no finger down.
void Monkey::stray(std::deque<ScriptCommand>& q) {
    static const Kind kinds[] = {Kind::Down, Kind::Move, Kind::Up, Kind::Cancel};
    q.push_back(ScriptCommand::finger(kinds[next() % 4], pressPoint()));
}

// Mostly a trip to the background and back; now and then a foreground with no background
// before it, or both in one frame.
void Monkey::lifecycle(std::deque<ScriptCommand>& q) {
    const double r = unit();
    if (r < 0.1) {
        q.push_back(ScriptCommand::of(Kind::Foreground));
        return;
    }
    q.push_back(ScriptCommand::of(Kind::Background));
    if (r >= 0.2) q.push_back(ScriptCommand::waitFrames(static_cast<uint64_t>(between(1, 180))));
    q.push_back(ScriptCommand::of(Kind::Foreground));
}

void Monkey::wait(std::deque<ScriptCommand>& q) {
    const double r = unit();
    const int frames = r < 0.8 ? between(1, 3) : r < 0.97 ? between(4, 60) : between(61, 300);
    q.push_back(ScriptCommand::waitFrames(static_cast<uint64_t>(frames)));
}

void Monkey::refill(std::deque<ScriptCommand>& q) {
    if (finished()) return;
    ++sent_;
    int pick = static_cast<int>(next() % 1000);
    Event event = Event::Wait;
    for (const Weight& w : kWeights) {
        if (pick < w.perThousand) {
            event = w.event;
            break;
        }
        pick -= w.perThousand;
    }
    switch (event) {
        case Event::Tap: return tap(q);
        case Event::Drag: return drag(q);
        case Event::Scrub: return scrub(q);
        case Event::LongPress: return longPress(q);
        case Event::Cancel: return cancel(q);
        case Event::Stray: return stray(q);
        case Event::Wait: return wait(q);
        case Event::Back:
            // A frame after it, so a quit on the title screen is the last thing that frame.
            q.push_back(ScriptCommand::of(Kind::Key));
            q.push_back(ScriptCommand::waitFrames(1));
            return;
        case Event::Lifecycle: return lifecycle(q);
        case Event::Banner: q.push_back(ScriptCommand::of(Kind::Banner)); return;
        case Event::Video: q.push_back(ScriptCommand::of(Kind::VideoClosed)); return;
    }
}

void Monkey::afterFrame() {
    const eng::Scene* scene = watch_.scene();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    if (scene) ++visits_[sceneName(scene)];
}

void Monkey::relaunched() {
    ++quits_;
    lastScene_ = nullptr;  // the new title screen may well sit where the old one did
}

uint64_t Monkey::sceneVisits() const {
    uint64_t total = 0;
    for (const auto& [name, n] : visits_) total += n;
    return total;
}

uint64_t Monkey::visitsTo(const std::string& scene) const {
    const auto it = visits_.find(scene);
    return it == visits_.end() ? 0 : it->second;
}

std::string Monkey::report() const {
    std::string scenes;
    std::map<std::string, uint64_t> rest = visits_;
    auto add = [&scenes](const std::string& name, uint64_t n) {
        scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(n);
    };
    // The scenes in the order a child meets them, then any other.
    for (const std::string& name : gameSceneNames()) {
        const auto it = rest.find(name);
        if (it == rest.end()) continue;
        add(it->first, it->second);
        rest.erase(it);
    }
    for (const auto& [name, n] : rest) add(name, n);
    return eng::format("monkey: %llu events, %llu scene visits (%s), %llu quits, seed %u",
                       static_cast<unsigned long long>(sent_), static_cast<unsigned long long>(sceneVisits()),
                       scenes.c_str(), static_cast<unsigned long long>(quits_), seed_);
}
