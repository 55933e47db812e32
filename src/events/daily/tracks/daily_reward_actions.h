#pragma once

#include <cstdint>

namespace Taviolo {

/// The claim button of a track on a path.
struct DDailyRewardViewAction {
    enum class Type { Claim = 0 };

    Type ActionType = Type::Claim;
};

/// A button of a track on a grid: the claim, or the buy offer of a preview.
struct DDailyRewardGridViewAction {
    enum class Type { Claim = 0, StoreItemDeeplink = 1 };

    Type ActionType = Type::Claim;
    uint64_t StoreItemDef = 0;
};

}  // namespace Taviolo
