#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The page of one login streak: its calendar, on which each unlocked reward is claimed.
class StreakRewardController final : public APopupController {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::StreakReward> streakReward, bool showScrim)
            : StreakReward(std::move(streakReward)), ShowScrim(showScrim) {}

        /// The record of the player's status itself.
        Message<Serverproto::StreakReward> StreakReward;
        bool ShowScrim;
    };
};

}  // namespace Taviolo
