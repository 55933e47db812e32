/*
 * Writes a feature's name on a list line and shows the icon that matches its reward type.
 */
#include "player/widgets/player_level_up_feature_unlocked_list_item.h"

#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(PlayerLevelUpFeatureUnlockedListItem);

void PlayerLevelUpFeatureUnlockedListItem::SetData(LevelUpRewardType rewardType,
                                                   const std::string& featureName) {
    _featureNameLabel->SetText(featureName);
    // Each icon is switched on or off on every call, so a line filled again with another type does
    // not keep its former icon.
    _pveEnergyIcon->SetActive(rewardType == LevelUpRewardType::PveEenrgy);
    _grandEnergyIcon->SetActive(rewardType == LevelUpRewardType::GrandEnergy);
    _unlockIcon->SetActive(rewardType == LevelUpRewardType::Unlock);
}

}  // namespace Taviolo
