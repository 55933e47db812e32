#pragma once

#include <cstdint>
#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The popup of the daily login and of the daily reward tracks, opened on a claimable reward when asked.
class DailyLoginAndRewardTabController : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::DailyLoginStatus> dailyLoginData,
                std::vector<Message<Serverproto::DailyReward>> dailyRewardData,
                uint64_t claimableDailyRewardId, bool forceNavigateToReward)
            : DailyLoginData(std::move(dailyLoginData)),
              DailyRewardData(std::move(dailyRewardData)),
              ClaimableDailyRewardId(claimableDailyRewardId),
              ForceNavigateToReward(forceNavigateToReward) {}

        Message<Serverproto::DailyLoginStatus> DailyLoginData;
        std::vector<Message<Serverproto::DailyReward>> DailyRewardData;
        uint64_t ClaimableDailyRewardId;
        bool ForceNavigateToReward;
    };
};

}  // namespace Taviolo
