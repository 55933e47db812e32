#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;

/// What a shipment whose definition the game data names no name for is called.
inline constexpr std::string_view UNNAMED_SHIPMENT_KEY = "LOCK_NAME_SHIPMENTS";

/// The localized name of a shipment definition, or that of the shipments themselves where the game data
/// names none for it.
std::string LocalizedShipmentName(const GamedataDomainController& gamedata, Tessark::LocalizationManager& lm,
                                  uint64_t shipmentDefId);

}  // namespace Taviolo
