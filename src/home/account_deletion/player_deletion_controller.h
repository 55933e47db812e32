#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// Nothing dispatches it: the view hands the deletion back to the settings.
struct DPlayerDeletionViewAction {
    enum class Type {};

    Type ActionType{};
};

/// Confirms the deletion of the player's account. The settings carry it out.
class PlayerDeletionController final : public APopupController, public Handles<DPlayerDeletionViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DPlayerDeletionViewAction) override {}
};

}  // namespace Taviolo
