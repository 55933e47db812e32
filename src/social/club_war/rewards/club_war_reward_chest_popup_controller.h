#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An opened chest of the war's rewards: who opened it, and the items it held.
class ClubWarRewardChestPopupController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::ClubWarReward> chest) : Chest(std::move(chest)) {}

        Message<Serverproto::ClubWarReward> Chest;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    Ref<Context> _context;
};

}  // namespace Taviolo
