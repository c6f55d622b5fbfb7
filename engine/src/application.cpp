// Application: the one app object and its launch.
#include "engine/application.h"

namespace eng {

namespace {
Application* g_app = nullptr;
}

Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

bool Application::run() {
    initSurfaceAttrs();
    return applicationDidFinishLaunching();
}

}  // namespace eng
