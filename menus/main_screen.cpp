// The title screen: set-up of its animated pictures, its buttons, and the back key that quits.
#include "menus/main_screen.h"

#include <cstdint>
#include <vector>

#include "app/globals.h"
#include "app/helpers.h"
#include "app/scenes.h"
#include "app/scene_files.h"
#include "bridge/bridge_class.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "menus/quit.h"

namespace {

// The debounce of the sound button and the title: a tap sets the button to opacity 254 and its
// fade-in brings it back; it takes taps only at exactly 255.
constexpr uint8_t kDebouncing = 254;
bool takesTaps(const eng::Node* button) { return button->getOpacity() == 255; }
void startDebounce(eng::Node* button) { button->setOpacity(kDebouncing); }

// Forever: tilt to +angle, to -angle, each over its own random time, then upright over 1 s. The
// values are drawn in the order they read: angle, then duration, per rotation.
eng::Action* buttonWobble(float angleSpan, bool backToUpright, float baseTime, float timeSpan) {
    const float a1 = 1 + angleSpan * randomAngleSpan();
    const float d1 = baseTime + timeSpan * randomSpan();
    const float a2 = 1 + angleSpan * randomAngleSpan();
    const float d2 = baseTime + timeSpan * randomSpan();
    std::vector<eng::FiniteTimeAction*> steps{eng::RotateTo::create(d1, a1), eng::RotateTo::create(d2, -a2)};
    if (backToUpright) steps.push_back(eng::RotateTo::create(1, 0));
    return eng::RepeatForever::create(eng::Sequence::createWithList(steps));
}

eng::Action* swing(float seconds) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(seconds, -10), eng::RotateTo::create(seconds, 10)}));
}

}  // namespace

eng::Scene* MainScreen::createScene() { return sceneWithLayer<MainScreen>(); }

MainScreen* MainScreen::create() { return createLayer<MainScreen>(); }

std::vector<std::string> MainScreen::pictureFiles() {
    return {"MS_background.png", "Ms_title.png", "MS_play-button.png", "MS_rays.png", "more-appss.png",
            "share.png", Music == 1 ? "Sound-On.png" : "Sound-OFF.png", "MS_Character.png",
            "B_PanelItem3.png", "B_PanelItem5.png", "B_PanelItem4.png"};
}

bool MainScreen::init() {
    if (!eng::Layer::init()) return false;
    whichLevel = 0;
    wideOffset = 0;
    if (isIphone5) {
        wideOffset = 130;
        squeezeLayer(this);
    }
    background = createSprite(this, "MS_background.png", designCentre(), 0, 1, 1);
    buildTitleAndPlay();
    buildSmallButtons();
    buildPictures();
    if (isIphone5) background->setScaleX(1.27f);
    logCount = 0;
    registerListenersAfter(2.0f);
    return true;
}

// Title and play button drop in from far above with an elastic jump.
void MainScreen::buildTitleAndPlay() {
    title = createSprite(this, "Ms_title.png", {60, 1866 + wideOffset}, 1, 1, 1);
    title->setAnchorPoint({0.5f, 1});
    title->runAction(eng::EaseElasticOut::create(eng::JumpTo::create(0.8f, {512, 800}, 50, 1), 0.8f));
    playButton = createSprite(this, "MS_play-button.png", {60, 1190 + wideOffset}, 7, 1, 1);
    playButton->runAction(eng::EaseElasticOut::create(eng::JumpTo::create(0.8f, {522, 291}, 50, 1), 0.8f));
    rays = createSprite(playButton, "MS_rays.png", centreOf(playButton), -7, 1, 1);
    rays->runAction(eng::RepeatForever::create(eng::RotateBy::create(6, 360)));
}

// The idles of the title and the play button are started (and their delays drawn) only once the
// share button is built, so the random draws come in this order.
void MainScreen::buildSmallButtons() {
    moreAppsButton = createSprite(this, "more-appss.png", {338, 91}, 5, 1, 1);
    moreAppsButton->runAction(buttonWobble(4, false, 1, 1));
    shareButton = createSprite(this, "share.png", {522, 91}, 5, 1, 1);
    shareButton->runAction(buttonWobble(29, true, 0.2f, 0.8f));
    startIdles();

    const bool soundOn = Music == 1;
    soundButton = createSprite(this, soundOn ? "Sound-On.png" : "Sound-OFF.png", designCentre(), 0, 1, 1);
    if (!soundOn) {
        eng::AudioEngine::getInstance().setBackgroundMusicVolume(0);
        eng::AudioEngine::getInstance().setEffectsVolume(0);
    }
    soundButton->setPosition(710, 91);
    soundButton->setLocalZOrder(5);
    soundButton->runAction(buttonWobble(39, true, 0.2f, 0.8f));
}

void MainScreen::startIdles() {
    const float titleRest = 5 + 3 * randomSpan();
    title->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 1), eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.2f, 1),
         eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.2f, 1), eng::DelayTime::create(titleRest),
         eng::JumpTo::create(1, {512, 800}, 80, 2)})));
    const float playRest = 5 + 3 * randomSpan();
    playButton->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.2f, 1),
         eng::RotateTo::create(0.2f, -5), eng::RotateTo::create(0.2f, 5), eng::RotateTo::create(0.2f, 0),
         eng::DelayTime::create(playRest)})));
}

// The character and the three cleaning tools; two of the tools ride on the title.
void MainScreen::buildPictures() {
    character = createSprite(this, "MS_Character.png", {496, 324}, 1, 1, 1);
    toolPicture3 = createSprite(title, "B_PanelItem3.png", {335, 85}, 3, 1, 1);
    toolPicture3->setAnchorPoint({0.5f, 0});
    toolPicture3->setRotation(30);
    toolPicture3->runAction(swing(0.5f));
    toolPicture5 = createSprite(this, "B_PanelItem5.png", {953 + wideOffset, 500}, -3, 1, 1);
    toolPicture5->setAnchorPoint({1, 1});
    toolPicture5->setRotation(30);
    toolPicture5->runAction(swing(1));
    toolPicture4 = createSprite(title, "B_PanelItem4.png", {12, 106}, 7, 1, 1);
    toolPicture4->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(0.5f, {25, 106}), eng::MoveTo::create(0.5f, {12, 106})})));
    soapBubbles = eng::ParticleSystem::create("SoapBubble.plist");
    toolPicture4->addChild(soapBubbles, -7);
    soapBubbles->setPosition(centreOf(toolPicture4));
}

// The first button under the finger acts; a button in its debounce takes no tap.
bool MainScreen::onTouchBegan(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    if (hits(playButton, touchPoint)) {
        play();
    } else if (hits(moreAppsButton, touchPoint)) {
        TapItem();
        TapEffect(moreAppsButton);
        HoldTouchOFF(0.5f);
        BridgeClass::openURL();
    } else if (hits(shareButton, touchPoint)) {
        share();
    } else if (hits(soundButton, touchPoint) && takesTaps(soundButton)) {
        switchSound();
    } else if (hits(title, touchPoint) && takesTaps(title)) {
        bounceTitle();
    }
    return true;
}

// The input hold outlives this screen; the transition to the level screen switches input back on.
void MainScreen::play() {
    playSound("sparkle.mp3");
    HoldTouchOFF(2.0f);
    setParticle(this, playButton->getPosition(), false);
    // The background's running delay marks the pending move (the back key waits for it).
    // On a web page the level screen's files may still be on the way: then the game waits here.
    background->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                                    scene_files::openWhenHere(
                                                        kLevelSceneName, [this] { leaveTo(1.0f, &createLevelScene); });
                                                })}));
}

// The share picture is taken at full height even while a banner squeezes this layer.
void MainScreen::share() {
    TapItem();
    TapEffect(shareButton);
    HoldTouchOFF(0.5f);
    const float scaleY = getScaleY();
    setScaleY(1);
    BridgeClass::openShareDialog();
    setScaleY(scaleY);
}

// Only the volumes change: the music keeps running and nothing is stored.
void MainScreen::switchSound() {
    startDebounce(soundButton);
    soundButton->runAction(eng::FadeIn::create(0.5f));
    TapEffect(soundButton);
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (Music == 1) {
        Music = 0;
        soundButton->setTexture(std::string("Sound-OFF.png"));
        audio.setBackgroundMusicVolume(0);
        audio.setEffectsVolume(0);
        return;
    }
    TapItem();
    Music = 1;
    soundButton->setTexture(std::string("Sound-On.png"));
    audio.setBackgroundMusicVolume(1);
    audio.setEffectsVolume(1);
}

// The zero-length fade-in 2 s later ends the title's debounce.
void MainScreen::bounceTitle() {
    startDebounce(title);
    playSound("Sparkle86.mp3");
    title->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(0.2f, 0.5f), 0.2f));
    title->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0), eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1), 0.5f)}));
    title->runAction(eng::Sequence::create({eng::DelayTime::create(2), eng::FadeIn::create(0)}));
}

void MainScreen::onTouchMoved(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    toolPicture5->setPosition(touchPoint);
}

void MainScreen::onTouchEnded(eng::Touch* touch, eng::Event*) {
    convertTouch(touch);
    eng::log("pos[%d]=Vec2(%0.2f,%0.2f);", logCount, touchPoint.x, touchPoint.y);
    logCount += 1;
}


// A pending move to the level screen (the background's delay) keeps the back key from quitting,
// and so does the move itself once it has started: the screen is on its way out already.
void MainScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back || background->getNumberOfRunningActions() != 0 || leaving()) return;
    background->runAction(eng::DelayTime::create(0.5f));
    eng::Director::getInstance()->end();
    quitApp();
}
