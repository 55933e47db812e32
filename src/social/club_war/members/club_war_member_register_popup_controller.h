#pragma once

#include "framework/popups/popup_controller.h"
#include "social/club_war/model/club_war_actions.h"

namespace Taviolo {

/// Asks the player to sign up for the coming war. It closes on its one button, and the war screen sends the
/// sign-up.
class ClubWarMemberRegisterPopupController final : public APopupController,
                                                   public Handles<DClubWarMemberRegisterAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DClubWarMemberRegisterAction action) override;
};

}  // namespace Taviolo
