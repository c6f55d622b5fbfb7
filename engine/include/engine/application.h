// The application base the game derives from. The runner (desktop, headless player, tests)
// calls run() once; the engine then calls the lifecycle hooks as the platform reports them.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object (the latest constructed), or null.
    static Application* getInstance();

    // Before any view is created: hand DisplayView::setSurfaceAttrs what the app wants.
    virtual void initSurfaceAttrs() {}
    // Set up the view and run the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Launch: initSurfaceAttrs, then applicationDidFinishLaunching. The caller drives the
    // frames afterwards (Director::mainLoop) until the director has ended.
    bool run();
};

}  // namespace eng
