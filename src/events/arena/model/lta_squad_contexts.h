#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Units to refresh, and which control asked for it.
struct LtaUnitsRefreshContext {
    enum class RefreshOrigin { Unit, BattleButton };

    std::vector<uint64_t> UnitIds;
    RefreshOrigin Origin = RefreshOrigin::Unit;
};

/// A refresh whose missing stamina is paid in gems.
struct LtaStaminaPurchaseWithGemsAttemptContext {
    /// Always set: no earlier gem payment is remembered, so each one is confirmed.
    bool FirstTimeStaminaWithGemPurchase = true;
    uint64_t GemPurchaseCount = 0;
    uint64_t StaminaRequiredCount = 0;
};

/// The entry fee of one run of an arena.
struct LtaJoinContext {
    uint64_t LtaDefinitionId = 0;
    uint64_t LtaStartTime = 0;
    Message<Serverproto::ItemCount> Cost;
};

}  // namespace Taviolo
