// Everything a game needs to build and run actions.
#pragma once
#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/actions_composite.h"
#include "engine/actions_ease.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
