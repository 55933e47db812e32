#pragma once

#include <string>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The popup that shows what a video has earned: items, or else a line of text.
class AdRewardController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::InventoryDelta> rewards) : Rewards(std::move(rewards)) {}
        explicit Context(std::string rewardText) : RewardText(std::move(rewardText)) {}

        Message<Serverproto::InventoryDelta> Rewards;
        std::string RewardText;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    bool ShouldBeRestoredFromHistory() const override { return false; }
};

}  // namespace Taviolo
