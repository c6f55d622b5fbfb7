// Leaving the program from the title screen's back key. The exit goes through a replaceable
// handler so that tests can watch the game quit without the test process dying with it.
#pragma once
#include <functional>

// Installs what quitting does; an empty handler restores the default, std::exit(0).
void setQuitHandler(std::function<void()> handler);
// Ends the process the way the installed handler says.
void quitApp();
