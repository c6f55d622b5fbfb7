// Launch and lifecycle of the game.
#include "app/game_app.h"

#include "app/globals.h"
#include "app/helpers.h"
#include "app/scenes.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/display_view.h"
#include "engine/log.h"
#include "engine/settings.h"

// Picks the drawing surface's format, takes the launch through to the title scene and silences the
// game while it is in the background. The launch stores the design size in the view, and the
// layout helpers read it back from there, so that step has to stay ahead of building the first
// scene.
void GameApp::initSurfaceAttrs() {
    eng::SurfaceAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::DisplayView::setSurfaceAttrs(attrs);
}

eng::Size designSizeFor(eng::Size frame) { return designSizeFor(frame.width > frame.height); }

bool GameApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::DisplayView* view = director->getView();
    if (!view) {
        view = eng::DisplayView::create("gameView");
        director->setView(view);
    }
    // Every device gets the wide-screen layout the scenes derive from this flag.
    isIphone5 = true;
    director->setDisplayStats(false);
    director->setOrthographicProjection();
    director->setAnimationInterval(1.0f / 60);
    // A 1920 x 1080 frame gives 1024 x 768. The view must exist by now, since its frame size
    // decides the layout.
    const eng::Size design = designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::ExactFit);

    eng::Settings& settings = eng::Settings::getInstance();
    // Replaces whatever value an earlier run stored, at each launch.
    settings.setFloat(kAdScaleRatio, 1.0f);
    settings.flush();

    eng::AudioEngine::getInstance().playBackgroundMusic("SparklehomeBackground.mp3", true);
    eng::Scene* first = createTitleScene();
    if (!first) {
        eng::warn("app", "the title scene could not be built");
        return true;
    }
    director->runWithScene(first);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->pause();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(0.0f);
    audio.setEffectsVolume(0.0f);
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->resume();
    // One flag governs both volumes: unless it is 1, music and effects stay at the zero set on
    // entering the background.
    if (Music != 1) return;
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
}
