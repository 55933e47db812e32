#pragma once

#include "battle/model/squad_select_actions.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// Shows that a match is being searched for, and offers to cancel. The squad screen searches; the popup
/// closes when it reports that the search failed or was cancelled, and goes with the squad screen when a
/// battle starts.
class MatchmakingPopupController final : public APopupController,
                                         public Handles<DSquadSelectMatchmakingAction> {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(std::string matchmakingText) : MatchmakingText(std::move(matchmakingText)) {}

        std::string MatchmakingText;
    };

    /// A search is never resumed by coming back.
    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

    void HandleDispatchAction(DSquadSelectMatchmakingAction action) override;
};

}  // namespace Taviolo
