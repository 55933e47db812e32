#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A tap on the arena hub: the ranked arena, a limited-time arena, the emotes or the chat icon.
struct DPvpModeViewAction {
    enum class Type { EnterPvpArena = 0, EnterLta = 1, Emotes = 2, ChatWidget = 3 };

    Type ActionType{};
    /// Only for `EnterLta`.
    Message<Serverproto::LimitedTimeArena> LtaData{};
};

/// A tap on the arena lobby's buttons.
struct DPvpLobbyViewAction {
    enum class Type {
        WeeklyRewards = 0,
        SeasonRewards = 1,
        Inventory = 2,
        Shipments = 3,
        Passport = 4,
        Leaderboard = 5,
    };

    Type ActionType{};
};

struct DPvpScoreUpdateAction {
    Message<Serverproto::PvpScore> PvpScore{};
};

/// The result view of a PvP battle is done with, after the occasion for an interstitial ad.
struct DPvpBattleResultViewAction {
    enum class Type { Continue = 0 };

    Type ActionType{};
};

/// The league change of a PvP battle has been seen.
struct DPvpBattleResultsRankViewAction {
    enum class Type { Continue = 0 };

    Type ActionType{};
};

}  // namespace Taviolo
