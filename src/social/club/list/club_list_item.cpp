/*
 * Fills one row of the club list from a club message and reports taps on it. Initialize must run
 * before SetData, since it supplies the localization, the texture registry and the roster limit
 * that SetData uses. SetData may run again for another club, and a tap reports the club set last.
 */
#include "social/club/list/club_list_item.h"

#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "social/club/list/club_list_actions.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo {

REGISTER_TYPE(ClubListItem);

void ClubListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, uint32_t maxClubSize) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _avatarRegistry = dependencies->CreateNewSingleAssetRegistry();
    _maxClubSize = maxClubSize;
    // Read before SetData can recolour the label, as it is the colour SetData goes back to.
    _defaultRequiredLevelLabelColor = _requiredLevelLabel->GetColor();
    _listItemButton->Clicked.Add({this, &ClubListItem::Clicked});
}

void ClubListItem::Shutdown() {
    _listItemButton->Clicked.Clear();
    if (_avatarRegistry) {
        std::exchange(_avatarRegistry, nullptr)->Unload();
    }
}

void ClubListItem::SetData(const Message<Serverproto::Club>& club, int rank,
                           const Gamedata::InventoryItem* clubAvatar, uint64_t playerLevel) {
    _club = club;
    const Serverproto::ClubSettings& settings = club->settings();
    _clubNameLabel->SetText(LiteralText(club->name()));
    TextUtil::SetFraction(_clubSizeLabel, club->roster_size(), _maxClubSize);
    _clubInvitePolicyLabel->SetText(
        _lm->Localize(ClubExtensions::GetLocalizationKey(settings.invite_policy())));
    TextUtil::SetNumber(_rankLabel, rank);
    _requiredLevelLabel->SetText(
        _lm->Localize("CLUB_LIST_ITEM_REQUIRED_LEVEL", settings.level_requirement()));
    // Meeting the requirement exactly is enough: at a requirement of 10, level 10 keeps the
    // default colour and level 9 gets the other. Both cases set a colour, so none lingers from the
    // previous club.
    _requiredLevelLabel->SetColor(playerLevel >= settings.level_requirement()
                                      ? _defaultRequiredLevelLabelColor
                                      : _underReqLevelLabelColor);
    if (clubAvatar != nullptr) {
        _icon->GetSceneObject()->SetActive(true);
        if (_avatarRegistry) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(clubAvatar->Icon()), _avatarRegistry, _icon);
        }
    } else {
        // Hidden so that the previous club's crest does not stay on a row whose club has none.
        _icon->GetSceneObject()->SetActive(false);
    }
}

void ClubListItem::ShowMemberIndicator(bool showing) {
    _memberIndicator->SetActive(showing);
}

void ClubListItem::Clicked() {
    // Until the first SetData there is no club to report, and the tap does nothing.
    if (_club && _dispatchSystem) {
        _dispatchSystem->Dispatch(DClubListItemClickedAction{_club, this});
    }
}

}  // namespace Taviolo
