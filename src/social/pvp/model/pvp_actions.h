#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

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
