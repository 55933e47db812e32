#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

class StoreItemData;

/// Reveals what a pack or a reward has granted, card by card.
class PackOpeningGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        enum class InitialState { Default, FlipCardAutomatically, AllItemSummary };

        explicit Context(Message<Serverproto::InventoryDelta> delta, std::string telemetrySrcLocation = {})
            : InventoryDelta(std::move(delta)), TelemetrySrcLocation(std::move(telemetrySrcLocation)) {}

        Message<Serverproto::InventoryDelta> InventoryDelta;
        InitialState State = InitialState::Default;
        std::optional<int64_t> PassportSeasonPurchaseTelemetryRefId;
        /// What the summary offers to buy again.
        Ref<StoreItemData> BuyAgainItem;
        /// When set, leaving returns to the store's daily reward.
        uint64_t DailyRewardId = 0;
        std::string TelemetrySrcLocation;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    /// The reveal is never entered again by going back.
    bool CanBeNavigatedBackInto() const override { return false; }
};

}  // namespace Taviolo
