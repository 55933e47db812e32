#pragma once

#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The bonus loot that runs on a campaign or an expedition, a title and a description for each.
class BonusLootDetailsPopupController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(std::vector<Message<Serverproto::BonusLootData>> bonusLootDetailsData)
            : BonusLootDetailsData(std::move(bonusLootDetailsData)) {}

        std::vector<Message<Serverproto::BonusLootData>> BonusLootDetailsData;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    /// It records no context, and without one it would come back empty: a screen that the player comes back
    /// to shows without it.
    bool ShouldBeRestoredFromHistory() const override { return false; }

private:
    Ref<Context> _context;
    std::vector<Message<Serverproto::BonusLootData>> _bonusLootData;
};

}  // namespace Taviolo
