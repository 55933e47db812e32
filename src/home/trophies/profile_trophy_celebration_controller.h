#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class GamedataDomainController;

/// Asks nothing of the celebration: nothing sends it, and the popup ignores it.
struct DProfileTrophyCelebrationViewAction {
    enum class Type {};

    Type ActionType{};
};

/// The popup that presents a new trophy: its model, the presenter's animation, then the popup's buttons.
class ProfileTrophyCelebrationController : public APopupController,
                                           public Handles<DProfileTrophyCelebrationViewAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t itemId) : ItemId(itemId) {}

        uint64_t ItemId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DProfileTrophyCelebrationViewAction) override {}

    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo
