// The level screen: set-up with the ad request, the room pictures and the home button, and the
// taps that open a room or go home.
#include "menus/level_screen.h"

#include "app/globals.h"
#include "app/scenes.h"
#include "app/helpers.h"
#include "app/scene_files.h"
#include "bridge/bridge_class.h"
#include "app/touch_layer.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/texture_cache.h"
#include "rooms/room_content.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* kLevelRedirect = "LevelRedirect";
const char* kWarmRoomPictures = "WarmRoomPictures";
// Decoding stops for the frame once this much of it is spent (a frame lasts 16.7 ms).
constexpr double kWarmMsPerFrame = 4.0;
// Every room picture carries this tag, and only a tagged picture opens its room when tapped.
constexpr int kRoomPictureTag = 1;

}  // namespace

eng::Scene* LevelScreen::createScene() { return sceneWithLayer<LevelScreen>(); }

LevelScreen* LevelScreen::create() { return createLayer<LevelScreen>(); }

bool LevelScreen::init() {
    if (!eng::Layer::init()) return false;
    wideOffset = 0;
    if (isIphone5) {
        wideOffset = 130;
        squeezeLayer(this);
    }
    background = createSprite(this, "level bg.png", designCentre(), 0, 1, 1);
    BridgeClass::ShowFullScreenAd();
    eng::ParticleSystem* sky = eng::ParticleSystem::create("SkyParticle.plist");
    sky->setPosition(designCentre());
    addChild(sky, 0);
    logCount = 0;
    buildLevelPictures();
    buildHomeButton();
    // Every room sets whichLevel to 5, so coming back from any room reads 4 here.
    if (whichLevel != 0) eng::log("next%d", whichLevel - 1);
    if (isIphone5) background->setScaleX(1.27f);
    registerListenersAfter(2.0f);
    return true;
}

// Each picture pulses with its own random times; a missing picture is an empty one in its place,
// so entry i always stands for level i + 1.
void LevelScreen::buildLevelPictures() {
    const eng::Vec2 places[5] = {{257 - wideOffset / 2, 820},
                                 {269 - wideOffset / 2, 412},
                                 {570, 770},
                                 {878 + wideOffset / 2, 770},
                                 {888 + wideOffset / 2, 412}};
    for (int i = 0; i < 5; ++i) {
        eng::Sprite* picture = createSprite(this, eng::format("Level%d.png", i + 1), designCentre(), 0, 1, 1);
        levelPictures.pushBack(picture);
        picture->setTag(kRoomPictureTag);
        picture->setAnchorPoint({0.5f, 1});
        const float grow = 0.1f + 0.4f * randomSpan();
        const float shrink = 0.1f + 0.4f * randomSpan();
        const float rest = 2 + 3 * randomAngleSpan();
        picture->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(grow, 1.05f), eng::ScaleTo::create(shrink, 1), eng::DelayTime::create(rest)})));
    }
    for (int i = 0; i < 5; ++i) levelPictures.at(i)->setPosition(places[i]);
}

void LevelScreen::buildHomeButton() {
    homeButton = createSprite(this, "home.png", designCentre(), 0, 1, 1);
    homeButton->setPosition(90 - wideOffset, designSize().height - 90);
    const float a1 = 1 + 4 * randomAngleSpan();
    const float d1 = 1 + 1 * randomSpan();
    const float a2 = 1 + 4 * randomAngleSpan();
    const float d2 = 1 + 1 * randomSpan();
    homeButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(d1, a1), eng::RotateTo::create(d2, -a2)})));
}

// An unknown level stops the effects and leaves the screen in place.
void LevelScreen::LevelRedirect() {
    const int level = whichLevel;
    auto leave = [this, level] {
        leaveTo(1.0f, [level] {
            eng::AudioEngine::getInstance().stopAllEffects();
            return createRoomScene(level);
        });
    };
    const RoomContent* content = roomContent(level);
    if (!content) return leave();
    // On a web page the room's files may still be on the way: then the game waits for them here.
    scene_files::openWhenHere(content->className, leave);
}

// Home wins outright. Room pictures are all tested: under overlapping pictures the last one
// decides the level, and the one-shot redirect is only re-armed, so it still runs once.
bool LevelScreen::onTouchBegan(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    if (hits(homeButton, touchPoint)) {
        TapButton();
        TapEffect(homeButton);
        leaveTo(1.0f, &createTitleScene);
        return true;
    }
    bool chosen = false;
    for (size_t i = 0; i < levelPictures.size(); ++i) {
        eng::Sprite* picture = levelPictures.at(i);
        if (!hits(picture, touchPoint) || picture->getTag() != kRoomPictureTag || picture->getScaleX() <= 0) continue;
        HoldTouchOFF(0.5f);
        setParticle(this, touchPoint, false);
        whichLevel = static_cast<int>(i) + 1;
        scheduleOnce([this](float) { LevelRedirect(); }, 0.5f, kLevelRedirect);
        chosen = true;
    }
    if (chosen) warmRoomPictures(whichLevel);
    return true;
}

// The room's pictures are decoded over the half second before LevelRedirect builds it, a few
// milliseconds a frame, so the frame in which its fade starts does not decode them all at once.
// Pictures that are missing are left to the room's own set-up to name.
void LevelScreen::warmRoomPictures(int level) {
    const RoomContent* room = roomContent(level);
    if (!room) return;
    auto pending = std::make_shared<std::vector<std::string>>(roomPictures(*room));
    auto next = std::make_shared<size_t>(0);
    unschedule(kWarmRoomPictures);
    schedule(
        [this, pending, next](float) {
            eng::TextureCache& cache = eng::TextureCache::instance();
            const auto start = std::chrono::steady_clock::now();
            while (*next < pending->size()) {
                const std::string& name = (*pending)[(*next)++];
                if (!cache.getTextureForKey(name) && !cache.fullPathFor(name).empty()) cache.addImage(name);
                const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
                if (spent.count() >= kWarmMsPerFrame) return;
            }
            unschedule(kWarmRoomPictures);
        },
        0, kWarmRoomPictures);
}

void LevelScreen::onTouchMoved(eng::Touch* touch, eng::Event*) { convertTouch(touch); }

void LevelScreen::onTouchEnded(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    eng::log("pos[%d]=Vec2(%0.2f,%0.2f);", logCount, touchPoint.x, touchPoint.y);
    logCount += 1;
}


void LevelScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Back) leaveTo(0.5f, &createTitleScene);
}
