#pragma once

#include "home/widgets/player_activity_list_item.h"

namespace Taviolo {

/// A row of the season's activities, coloured by whether it needs the gold pass and whether the player
/// holds it.
class PassportSeasonActivityListItem final : public PlayerActivityListItem {
public:
    struct ColorGroup {
        SERIALIZED(Color, Background, Color(0.11f, 0.13f, 0.26f));
        SERIALIZED(Color, PrimaryText, Color(0.96f, 0.96f, 1.0f));
        SERIALIZED(Color, SecondaryText, Color(0.66f, 0.69f, 0.87f));
    };

    /// After the row's data and selection: its colours, its lock and its gold mark.
    void SetIsPlayerPremium(bool playerIsPremium);

private:
    void SetColors(const ColorGroup& colors);

    SERIALIZED(ColorGroup, _freeColors);
    SERIALIZED(ColorGroup, _premiumColors);
    SERIALIZED(ColorGroup, _premiumLockedColors);
    SERIALIZED(ColorGroup, _selectedColors);
    SERIALIZED(Ref<SceneObject>, _lockIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _premiumActivityContainer);
};

}  // namespace Taviolo
