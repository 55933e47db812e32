#pragma once

#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The names under which analytics knows the game's things.
class TelemetryTranslator final : public Object {
public:
    std::string TelemetryActivityType(Serverproto::PlayerActivityType type) const;
};

}  // namespace Taviolo
