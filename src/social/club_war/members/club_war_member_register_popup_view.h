#pragma once

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

/// The sign-up question of the war screen, with one button that confirms.
class ClubWarMemberRegisterPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, RegisterButton);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
    };

    void RegisterClicked();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

    Ref<TweenSequence> _showSequence;
};

}  // namespace Taviolo
