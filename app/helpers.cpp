// Pictures, tap feedback, sounds and celebration bursts shared by every scene.
#include "app/helpers.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/random.h"

// Gives the scenes their shared pictures, sounds, bursts, hit tests and layout measures. The sound
// functions go through the one audio engine, and SFX carries the id of the latest replaceable
// effect from one call to the next. The layout functions all rest on isLandscape, which reads the
// view's design area, so they follow the launch's choice once it is set. Several functions accept
// a null node or sprite and then do nothing or give a neutral answer.
eng::Sprite* createSprite(eng::Node* parent, const std::string& file, eng::Vec2 position, int z,
                          float scaleX, float scaleY) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) sprite = eng::Sprite::create();
    if (parent) parent->addChild(sprite, z);
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    return sprite;
}

void TapEffect(eng::Node* node) {
    if (!node) return;
    const float s = node->getScale();
    // A node at scale 0.8 grows to 0.9 and returns to 0.8, taking 0.2 s each way.
    node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, s + 0.1f), eng::ScaleTo::create(0.2f, s)}));
}

void TapItem() { playSound("TapButton63.mp3"); }

void TapButton() { playSound("buttonup.mp3"); }

void playSound(const std::string& file) { eng::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void playSFX(const std::string& file) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    // Stopped before the new id is stored, because SFX holds one id and the old effect could not
    // be reached afterwards.
    audio.stopEffect(SFX);
    SFX = audio.playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void StopSFX() { eng::AudioEngine::getInstance().stopEffect(SFX); }

void setParticle(eng::Node* parent, eng::Vec2 position, bool phaseComplete) {
    static const char* const kItemSounds[4] = {"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3"};
    static const char* const kPhaseSounds[4] = {"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3", "Sparkle73.mp3"};
    const uint32_t r = eng::random32() % 4;
    // The one draw of 0 to 3 indexes whichever table applies. The sound comes before the parent
    // check, so a null parent still gets it.
    playSound(phaseComplete ? kPhaseSounds[r] : kItemSounds[r]);
    eng::ParticleSystem* burst =
        eng::ParticleSystem::create(phaseComplete ? "PhaseCompleteParticle.plist" : "ToolCompleteParticle.plist");
    if (!parent) return;
    parent->addChild(burst, 1000);
    if (!phaseComplete) {
        burst->setPosition(position);
        return;
    }
    // Turned upside down and placed 120 units above the top edge, at (512, 888) in landscape;
    // `position` plays no part here.
    burst->setScaleY(-1);
    const eng::Size d = designSize();
    burst->setPosition(d.width / 2, d.height + 120);
}

bool hasPicture(const eng::Sprite* sprite) { return sprite && sprite->getTexture(); }

bool hits(const eng::Sprite* sprite, eng::Vec2 point) {
    // The picture test comes first and also rejects null, so the box is not asked of a missing
    // sprite.
    return hasPicture(sprite) && sprite->getBoundingBox().containsPoint(point);
}

eng::Vec2 centreOf(const eng::Node* node) {
    if (!node) return {};
    const eng::Size s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

bool isLandscape() {
    eng::DisplayView* view = eng::Director::getInstance()->getView();
    // Without a view the layout counts as landscape.
    if (!view) return true;
    // The design area, set once at launch, not the live frame: a window turned later must not
    // turn the layout of the scenes built after it.
    const eng::Size design = view->getDesignResolutionSize();
    return design.width > design.height;
}

eng::Size designSizeFor(bool landscape) { return landscape ? eng::Size(1024, 768) : eng::Size(768, 1024); }

eng::Size designSize() { return designSizeFor(isLandscape()); }

eng::Vec2 designCentre() {
    const eng::Size d = designSize();
    return {d.width / 2, d.height / 2};
}

void squeezeLayer(eng::Node* layer) {
    if (!layer) return;
    if (isLandscape())
        layer->setScaleX(0.8f);
    else
        layer->setScaleY(0.8f);
}

// The draw becomes a float before the division: about 1 r in 128 gives another value otherwise.
float randomSpan() {
    const float r = static_cast<float>(eng::random32());
    // The largest draws round up to 4294967296 as a float; the quotient is then a hair above 1 and
    // the last conversion brings it back to exactly 1.
    return static_cast<float>(static_cast<double>(r) / 4294967295.0);
}

float randomAngleSpan() { return static_cast<float>(eng::random32()) / 4294967296.0f; }
