/*
 * Lets collection power toasts that wait together collapse into one.
 */
#include "player/model/player_actions.h"

namespace Taviolo {

bool DPlayerCollectionPowerUpdatedAction::CanMerge(const IToastData& other) const {
    return dynamic_cast<const DPlayerCollectionPowerUpdatedAction*>(&other) != nullptr;
}

std::shared_ptr<IToastData> DPlayerCollectionPowerUpdatedAction::Merge(const IToastData& other) const {
    const auto* later = dynamic_cast<const DPlayerCollectionPowerUpdatedAction*>(&other);
    // A tie keeps this one. The winner is copied whole, old value included: 100 to 150 merged with
    // 150 to 180 gives 150 to 180.
    const bool isHigher = later != nullptr && later->NewValue > NewValue;
    return std::make_shared<DPlayerCollectionPowerUpdatedAction>(isHigher ? *later : *this);
}

}  // namespace Taviolo
