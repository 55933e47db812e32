#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One of the player's units, with all that can be improved about it.
class UnitDetailsGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(std::string playerId, uint64_t unitDefinitionId, std::vector<uint64_t> unitCycleList = {},
                bool playFullIntroAnimation = true, Message<Serverproto::Unit> oldUnitForStatAnim = nullptr)
            : PlayerId(std::move(playerId)),
              UnitDefinitionId(unitDefinitionId),
              UnitCycleList(std::move(unitCycleList)),
              PlayFullIntroAnimation(playFullIntroAnimation),
              OldUnitForStatAnim(std::move(oldUnitForStatAnim)) {}

        std::string PlayerId;
        uint64_t UnitDefinitionId;
        /// What the arrows step through.
        std::vector<uint64_t> UnitCycleList;
        bool PlayFullIntroAnimation;
        /// The record before a gear tier that was reached on another screen, which is then celebrated.
        Message<Serverproto::Unit> OldUnitForStatAnim;
    };

    void Entering(const Ref<ITransitionContext>& context) override;

    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo
