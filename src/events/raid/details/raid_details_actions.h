#pragma once

#include <cstdint>
#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {
class AFeatureScene;
}

namespace Taviolo {

/// The summary tab asks the raid details state for the raid's showcase scene, which the state keeps while
/// the player switches tabs. `InitializeCallback` runs only for a scene that has just loaded.
struct DRequestSummarySceneAction {
    Serverproto::RaidType RaidType = Serverproto::STANDARD;
    std::string EnvironmentPath{};
    ::Engine::Callback<void(Ref<AFeatureScene>)> Callback{};
    ::Engine::Callback<void(Ref<AFeatureScene>)> InitializeCallback{};
};

/// A button or a countdown of the raid summary.
struct DRaidDetailsSummaryViewAction {
    enum class Type {
        StartRaid,
        StartBattle,
        RaidUpdated,
        ViewMilestones,
        ForfeitRaid,
        Leaderboard,
        Store,
        Shipment,
        SeeTicketContributions
    };

    Type ActionType = Type::StartRaid;
    int32_t NonSeqRaidBattleIndex = 0;
    uint64_t ShipmentId = 0;
};

/// The battle button was tapped while it may not be used.
struct DRaidCantStartBattleAction {
    std::string Reason{};
};

/// A row of the club members' damage was tapped.
struct DRaidDamageClubMemberListItemAction {
    std::string PlayerId{};
};

}  // namespace Taviolo
