#pragma once

#include <cstdint>

#include "proto/serverproto.h"

namespace Taviolo {

/// A page of the daily login popup has made its last claim; the popup moves on to the next tab.
struct DClaimDailyLoginOrRewardAction {
    uint64_t DailyLoginOrRewardId = 0;
    /// Sent empty by every page.
    Message<Serverproto::DailyReward> DailyRewardData{};
};

/// A page of the daily login popup could not be shown and has closed: the popup says so where it stood.
struct DDailyLoginOrRewardPageFailedAction {
    /// The tab of the page.
    uint64_t DailyLoginOrRewardId = 0;
};

/// The daily login popup switches tabs or closes; the open pages close.
struct DCloseDailyLoginOrRewardAction {
    enum class Type { Close = 0, SwitchTabs = 1 };

    /// The tab being opened.
    uint64_t DailyLoginOrRewardId = 0;
    Type ActionType = Type::Close;
};

}  // namespace Taviolo

namespace Taviolo {

/// A button of the daily login page.
struct DDailyLoginViewAction {
    enum class Type { Claim = 0, BuyExpired = 1, ClaimBonusVip = 2, ClaimBonusRva = 3, VipClicked = 4 };

    Type ActionType = Type::Claim;
};

/// A slot of a calendar was tapped: of the daily login page or of a streak.
struct DDailyLoginListItemAction {
    int Index = 0;
};

}  // namespace Taviolo
