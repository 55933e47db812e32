/*
 * Looks up a shipment's name key and localizes it, putting the general shipments key in place of
 * an empty one.
 */
#include "store/model/shipment_names.h"

#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

std::string LocalizedShipmentName(const GamedataDomainController& gamedata, LocalizationManager& lm,
                                  uint64_t shipmentDefId) {
    const std::string_view key = gamedata.GetShipmentNameKey(shipmentDefId);
    return lm.Localize(key.empty() ? UNNAMED_SHIPMENT_KEY : key);
}

}  // namespace Taviolo
