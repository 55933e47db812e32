/*
 * Fills one opponent card and turns its two buttons into dispatched actions. Initialize must run
 * before SetData, because SetData localizes through the manager stored there. SetData also keeps
 * the id and rank that the click handlers send later, so a click acts on the opponent shown last.
 * Shutdown clears the button handlers, shuts the child widgets down and drops the dispatcher.
 */
#include "social/pvp/koth/koth_lobby_opponent_widget.h"

#include "engine/scene/scene_object.h"
#include "engine/text/literal_text.h"
#include "engine/ui/selectable.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "home/widgets/player_avatar.h"
#include "social/pvp/koth/koth_opponent_squad.h"
#include "social/pvp/model/koth_actions.h"
#include "social/pvp/model/koth_lobby_rules.h"
#include "units/widgets/spell_list_item.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(KothLobbyOpponentWidget);

void KothLobbyOpponentWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _locManager = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _playerAvatar->Initialize(dependencies);
    for (const Ref<UnitListItem>& item : _unitListItems) {
        item->Initialize(dependencies, item);
    }
    for (const Ref<SpellListItem>& item : _spellListItems) {
        item->Initialize(dependencies, item);
    }
    ShowKothOpponentSquadOnly(_unitListItems, _spellListItems);
    _profileButton->Clicked.Add({this, &KothLobbyOpponentWidget::ProfileClicked});
    _battleButton->Clicked.Add({this, &KothLobbyOpponentWidget::BattleClicked});
}

void KothLobbyOpponentWidget::Shutdown() {
    _profileButton->Clicked.Clear();
    _battleButton->Clicked.Clear();
    _playerAvatar->Shutdown();
    for (const Ref<UnitListItem>& item : _unitListItems) {
        item->Shutdown();
    }
    for (const Ref<SpellListItem>& item : _spellListItems) {
        item->Shutdown();
    }
    // With the dispatcher gone, both click handlers stop at their null check and send nothing.
    _dispatch = nullptr;
}

void KothLobbyOpponentWidget::SetData(const Serverproto::KothLobbyOpponent& opponent) {
    const Serverproto::PlayerProfileSimple& profile = opponent.profile();
    _playerId = profile.id();
    _playerRank = opponent.rank();
    _nameLabel->SetText(LiteralText(profile.username()));
    _levelLabel->SetText(_locManager->Localize("KOTH_LOBBY_OPPONENT_LEVEL", profile.level()));
    _clubNameLabel->SetText(LiteralText(profile.club_name()));
    // A player without a club gets no club line. The active state is set on every call, so a card
    // reused for a player who has a club shows the line again.
    _clubNameLabel->GetSceneObject()->SetActive(!profile.club_name().empty());
    _rankLabel->SetText(_locManager->Localize("KOTH_LOBBY_OPPONENT_RANK", opponent.rank()));
    _playerAvatar->SetData(profile);

    // The power label gets the sum for the units and spells that found a cell, so it matches what
    // the card shows and can be less than the whole squad's power.
    const uint64_t shownPower = ShowKothOpponentSquad(opponent, _unitListItems, _spellListItems);
    _powerLabel->SetText(_locManager->Localize("KOTH_LOBBY_OPPONENT_POWER", shownPower));
}

void KothLobbyOpponentWidget::ProfileClicked() {
    if (_dispatch && KothLobbyRules::SendsProfile(_playerId)) {
        _dispatch->Dispatch(
            DKothLobbyOpponentAction{DKothLobbyOpponentAction::Type::Profile, _playerId, _playerRank});
    }
}

void KothLobbyOpponentWidget::BattleClicked() {
    // The battle test takes the rank as well as the id, while the profile test looks at the id
    // alone. Until the first SetData the id is empty and the rank is 0.
    if (_dispatch && KothLobbyRules::SendsBattle(_playerId, _playerRank)) {
        _dispatch->Dispatch(
            DKothLobbyOpponentAction{DKothLobbyOpponentAction::Type::Battle, _playerId, _playerRank});
    }
}

}  // namespace Taviolo
