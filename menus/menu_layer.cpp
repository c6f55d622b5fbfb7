// The menus' touch switch: the engine's global event dispatcher.
#include "menus/menu_layer.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"

void MenuLayer::DisableTouch() { eng::Director::getInstance()->getEventDispatcher()->setEnabled(false); }

void MenuLayer::EnableTouch() { eng::Director::getInstance()->getEventDispatcher()->setEnabled(true); }
