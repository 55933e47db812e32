#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Whether the squad screen starts a battle or only stores the squad.
enum class SquadActionMode { Battle, SetSquad };

/// A button of the squad screen was tapped or, for the last two types, its display has changed.
struct DSquadSelectViewAction {
    enum class Type {
        Battle,
        ClearAll,
        AutoFillAll,
        InviteFriend,
        SetSquad,
        SavedSquads,
        BattleButtonStateUpdate,
        UiStateUpdate,
        /// The Battle button tapped while it cannot start: the screen says why.
        BattleRefused
    };

    Type ActionType{};
    bool BattleButtonEnabled = false;
    bool AnySlotIsFilled = false;
    uint64_t TotalPower = 0;
};

struct DSquadSelectUnitSlotAction {
    enum class ActionType { Click, LongPress, SelectLeader, Info };

    int Index = 0;
    ActionType Type{};
};

struct DSquadSelectSpellSlotAction {
    enum class ActionType { Click, LongPress, InfoClicked };

    int Index = 0;
    ActionType Type{};
};

// A row of a picker was tapped.
struct DUnitListViewAction {
    uint64_t UnitDefinitionId = 0;
};

struct DSpellListViewAction {
    uint64_t SpellDefinitionId = 0;
};

/// The unit picker's filter button asks for the filter popup.
struct DUnitListFilterSortRequestAction {};

/// The unit picker's filter has changed, and its list is current again.
struct DUnitListViewFilterSortCompleteAction {};

/// The filter that the unit picker closes with.
struct DUnitListControllerShuttingDownAction {
    std::optional<uint64_t> SelectedUnitFilterUnitCategoryId{};
};

/// Asks the squad screen to load or overwrite a slot of the player's library of squads.
struct DSavedSquadAction {
    enum class Type { None, Load, Save };

    Type ActionType{};
    int SquadSlot = 0;
};

struct DSavedSquadsChangedAction {};

/// The search for a match has ended without one.
struct DSquadSelectMatchmakingAction {
    enum class Type { MatchmakingFailed, MatchmakingCanceled };

    Type ActionType{};
};

struct DMatchmakingPopupViewAction {
    enum class Type { CancelMatchmaking };

    Type ActionType{};
};

/// Answers an invitation to a co-op battle from outside its message.
struct DBattleInviteAction {
    enum class Type { Accept, Remove };

    Type ActionType{};
    Message<Serverproto::BattleInvite> Invite{};
};

struct DBattleInviteViewAction {
    enum class Type { AcceptInvite, DeclineInvite };

    Type ActionType{};
};

/// A choice in the popup that invites a friend, or the club, to a co-op battle.
struct DBattleInviteFriendPopupViewAction {
    enum class Type { InviteFriend, InviteClub };

    Type ActionType{};
    /// None for the club.
    Message<Serverproto::PlayerProfileSimple> SelectedFriend{};
};

/// Invites a friend to a co-op battle or, without an id, the club.
struct DBattleSendInviteAction {
    enum class Type { InviteFriend };

    Type ActionType{};
    std::string FriendPublicId{};
};

/// The tiles of the battle-mode hub.
enum class BattleModeNodeType { Campaigns, PvpModes };

/// A tile of the battle-mode hub was tapped.
struct DBattleModeSelectionViewAction {
    enum class Type { EnterBattleMode };

    Type ActionType{};
    BattleModeNodeType NodeType{};
};

}  // namespace Taviolo
