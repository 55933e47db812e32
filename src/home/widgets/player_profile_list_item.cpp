/*
 * Binds one player profile to a row's labels and avatar, and turns a click on the row into a
 * dispatched action that carries the profile, the owner and the row's data index. A selectable row
 * handles that same action, so rows of one list learn of a selection through the dispatcher and
 * hold no references to each other. Initialize has to come before SetData, which reads the
 * localization manager, and before a click, which needs the dispatcher.
 */
#include "home/widgets/player_profile_list_item.h"

#include "engine/text/literal_text.h"
#include "framework/localization/localization_manager.h"
#include "home/model/player_row_actions.h"
#include "social/club/model/club_extensions.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileListItem);
REGISTER_TYPE(PlayerProfileSelectableListItem);

void PlayerProfileListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                       const Ref<Object>& ownerIdentifier) {
    _listItemButton->Clicked.Add({this, &PlayerProfileListItem::Clicked});
    _lm = dependencies->LocManager();
    _ownerIdentifier = ownerIdentifier;
    _dispatch = dependencies->DispatchSystem();
    _avatar->Initialize(dependencies);
}

void PlayerProfileListItem::SetData(const Message<Serverproto::PlayerProfileSimple>& player) {
    _player = player;
    _nameLabel->SetText(LiteralText(player->username()));
    _roleLabel->SetText(_lm->Localize(ClubExtensions::GetLocalizationKey(player->club_role())));
    _avatar->SetData(*player);
}

void PlayerProfileListItem::Clicked() {
    _dispatch->Dispatch(DPlayerProfileListItemAction{DPlayerProfileListItemAction::ActionType::Clicked,
                                                     _player, _ownerIdentifier, ListItemDataIndex()});
}

void PlayerProfileListItem::Shutdown() {
    _avatar->Shutdown();
    _player = nullptr;
    _ownerIdentifier = nullptr;
    _listItemButton->Clicked.Clear();
    _lm = nullptr;
    _dispatch = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void PlayerProfileSelectableListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                                 const Ref<Object>& ownerIdentifier) {
    // The base fills _dispatch, so it has to run before the registration below.
    PlayerProfileListItem::Initialize(dependencies, ownerIdentifier);
    _dispatch->Register(this);
}

void PlayerProfileSelectableListItem::Shutdown() {
    // The base Shutdown clears _dispatch, so unregistering comes first; a second Shutdown finds it
    // null and skips this.
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
    PlayerProfileListItem::Shutdown();
}

void PlayerProfileSelectableListItem::SetData(const Message<Serverproto::PlayerProfileSimple>& player) {
    PlayerProfileListItem::SetData(player);
    // The row may now stand at another data index, so a mark left from its former place would be
    // wrong.
    RefreshMark();
}

void PlayerProfileSelectableListItem::HandleDispatchAction(DPlayerProfileListItemAction action) {
    // Rows of other lists hear the action too; without this check a click on index 3 of one list
    // would mark index 3 in another.
    if (action.OwnerIdentifier != OwnerIdentifier()) {
        return;
    }
    _selectedDataIndex = action.ListItemDataIndex;
    RefreshMark();
}

bool PlayerProfileSelectableListItem::IsMarked() const {
    return ListItemDataIndex() == _selectedDataIndex;
}

void PlayerProfileSelectableListItem::RefreshMark() {
    _selectedIcon->GetSceneObject()->SetActive(IsMarked());
}

}  // namespace Taviolo
