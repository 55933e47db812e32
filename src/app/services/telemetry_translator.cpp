#include "app/services/telemetry_translator.h"

namespace Taviolo {

std::string TelemetryTranslator::TelemetryActivityType(Serverproto::PlayerActivityType type) const {
    switch (type) {
        case Serverproto::LIFETIME_PLAYER_ACTIVITY:
            return "ACHIEVEMENT";
        case Serverproto::SEASONAL_PLAYER_ACTIVITY:
            return "PASSHOLDER";
        case Serverproto::DAILY_SOCIAL_PVP_ACTIVITY:
            return "FRIENDLY_BRAWL";
        default:
            return "QUEST";
    }
}

}  // namespace Taviolo
