/*
 * Shows one roster entry as a row with name, avatar, leader icon and a label whose content follows
 * the current sort mode. `Initialize` must come first, as it supplies the localization and
 * dispatch services; `SetData` then binds an entry and `ShowSortLabel` fills the label from it. A
 * click is sent out as an action carrying the entry, so the row does not know who reacts to it.
 */
#include "social/club/hub/club_hub_roster_list_item.h"

#include "engine/text/literal_text.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "home/widgets/player_avatar.h"
#include "social/club/hub/club_hub_actions.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo {

REGISTER_TYPE(ClubHubRosterListItem);

void ClubHubRosterListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _listItemButton->Clicked.Add({this, &ClubHubRosterListItem::Clicked});
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _avatar->Initialize(dependencies);
}

// Undoes `Initialize` but keeps `_player`. With the two services null, a later click or
// `ShowSortLabel` returns early. `Clear` removes every listener of the button, not just this
// row's.
void ClubHubRosterListItem::Shutdown() {
    _avatar->Shutdown();
    _listItemButton->Clicked.Clear();
    _dispatchSystem = nullptr;
    _lm = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

// Needs a non-null entry. It leaves `_roleLabel` alone, so call `ShowSortLabel` afterwards, or a
// row that is used again keeps the previous member's value.
void ClubHubRosterListItem::SetData(const Ref<ClubHubRosterEntry>& player) {
    _player = player;
    _nameLabel->SetText(LiteralText(player->Name()));
    _avatar->SetData(player->PlayerProfile());
    // Sets the icon on or off each time, so that a row passing from the leader to another member
    // loses it.
    _leaderIcon->GetSceneObject()->SetActive(player->Role() == Serverproto::LEADER_ROLE);
}

void ClubHubRosterListItem::ShowSortLabel(ClubHubRosterSortMode mode) {
    if (!_player || !_lm) {
        return;
    }
    const ClubHubRosterEntry& player = *_player;
    using enum ClubHubRosterSortMode;
    // There is no default case: a value without a case leaves the label's old text in place.
    switch (mode) {
        case Role:
            // The role is first mapped to a localization key and then to text in the player's
            // language.
            _roleLabel->SetText(_lm->Localize(ClubExtensions::GetLocalizationKey(player.Role())));
            return;
        case DonationCount:
            TextUtil::SetNumber(_roleLabel, player.DonationCount());
            return;
        case LastLogin:
            // Shows the time since the last login, measured against the synced clock and not the
            // device's own. At 15:00 a login at 12:30 gives a span of two and a half hours. The
            // text is fixed at this call and does not run on by itself.
            _roleLabel->SetText(
                TimeFormatUtil::FormatTimeSpan(Chronos::SyncedRealTimeUtc() - player.LastLogin(),
                                               LocalizationManager::NumberFormatters(), true));
            return;
        case CollectionScore:
            TextUtil::SetNumber(_roleLabel, player.CollectionScore());
            return;
        case JoinDate:
            _roleLabel->SetText(player.JoinDate().ToString("d"));
            return;
        case DailyContributions:
            TextUtil::SetNumber(_roleLabel, player.DailyContribution);
            return;
        case SeasonalContributions:
            TextUtil::SetNumber(_roleLabel, player.SeasonalContribution);
            return;
        case LifetimeContributions:
            TextUtil::SetNumber(_roleLabel, player.LifetimeContribution);
            return;
        case SeasonalTitansContributions:
            TextUtil::SetNumber(_roleLabel, player.SeasonalTitanContribution);
            return;
        case LifetimeTitansContributions:
            TextUtil::SetNumber(_roleLabel, player.LifetimeTitanContribution);
            return;
    }
}

Color ClubHubRosterListItem::BackgroundColor() const {
    return _bg->GetColor();
}

void ClubHubRosterListItem::SetBackgroundColor(Color color) {
    _bg->SetColor(color);
}

// Sends the row's transform with the entry, so that the receiver knows which place on screen was
// clicked. Before a first `SetData` there is no entry, and the click is ignored.
void ClubHubRosterListItem::Clicked() {
    if (_player && _dispatchSystem) {
        _dispatchSystem->Dispatch(DClubHubRosterListItemClickedAction{_player, GetRectTransform()});
    }
}

}  // namespace Taviolo
