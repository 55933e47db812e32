/*
 * Colours a row and sets its lock and premium mark from the activity and selection it already
 * holds, so it has to run again whenever either changes.
 */
#include "events/season_pass/activities/passport_season_activity_list_item.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonActivityListItem);

void PassportSeasonActivityListItem::SetIsPlayerPremium(bool playerIsPremium) {
    const auto& activity = Activity();
    const bool premium = activity && activity->type() == Serverproto::SEASONAL_PLAYER_ACTIVITY;
    // Selection outranks the premium colours, but the lock below still shows on a selected row.
    if (IsSelected()) {
        SetColors(_selectedColors);
    } else if (premium) {
        SetColors(playerIsPremium ? _premiumColors : _premiumLockedColors);
    } else {
        SetColors(_freeColors);
    }
    _lockIcon->SetActive(premium && !playerIsPremium);
    // The container is optional in the template.
    if (_premiumActivityContainer) {
        _premiumActivityContainer->SetActive(premium);
    }
}

void PassportSeasonActivityListItem::SetColors(const ColorGroup& colors) {
    SelectedGraphic()->SetColor(colors.Background);
    TitleLabel()->SetColor(colors.PrimaryText);
    ProgressLabel()->SetColor(colors.PrimaryText);
    DescriptionLabel()->SetColor(colors.SecondaryText);
}

}  // namespace Taviolo
