#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DStreakRewardPopupViewAction;

/// Shows the reward of a streak's day that was just claimed.
class StreakRewardPopupController final : public APopupController,
                                          public Handles<DStreakRewardPopupViewAction> {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::InventoryDelta> rewards, uint64_t streak, bool isFirstMilestone)
            : Rewards(std::move(rewards)), Streak(streak), IsFirstMilestone(isFirstMilestone) {}

        Message<Serverproto::InventoryDelta> Rewards;
        /// The index of the claimed reward.
        uint64_t Streak;
        bool IsFirstMilestone;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DStreakRewardPopupViewAction action) override;

    Ref<Context> _context;
};

/// Nothing raises it yet; the popup's view would, for buttons of its own.
struct DStreakRewardPopupViewAction {
    enum class Type {};

    Type ActionType{};
};

}  // namespace Taviolo
