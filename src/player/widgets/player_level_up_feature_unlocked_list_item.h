#pragma once

#include <string>

#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"

namespace Taviolo {

/// One line of what a level brought: an energy cap that grew or a feature that opened.
class PlayerLevelUpFeatureUnlockedListItem final : public WrappedScrollRectListItem {
public:
    enum class LevelUpRewardType { GrandEnergy, PveEenrgy, Unlock };

    void SetData(LevelUpRewardType rewardType, const std::string& featureName);

private:
    SERIALIZED(Ref<Label>, _featureNameLabel);
    SERIALIZED(Ref<SceneObject>, _pveEnergyIcon);
    SERIALIZED(Ref<SceneObject>, _grandEnergyIcon);
    SERIALIZED(Ref<SceneObject>, _unlockIcon);
};

}  // namespace Taviolo
