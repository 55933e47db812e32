#pragma once

// The vocabulary that nearly every class of the framework and the game is written in.

#include "engine/core/app_static.h"
#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/serialized.h"
#include "engine/di/inject.h"

/// The app framework: dispatch, states, jobs, logging, transports, assets, views and widgets.
namespace Tessark {
using namespace Engine;
namespace UI {}
}  // namespace Tessark

/// The game.
namespace Taviolo {
using namespace Tessark;
using namespace Tessark::UI;
}  // namespace Taviolo
