/*
 * Declares the popup's serialized fields and the one call that fills them from a player.
 */
#pragma once

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PlayerAvatar;

/// Names the friend who was given a gift.
class FriendsGiftCelebrationView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        // SetData leaves this label and the next one untouched.
        SERIALIZED(Ref<Label>, SendingToLabel);
        SERIALIZED(Ref<Label>, WhereToClaimLabel);
        SERIALIZED(Ref<PlayerAvatar>, Avatar);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Label>, ClubNameLabel);
        SERIALIZED(Ref<SceneObject>, ClubLeaderIcon);
        SERIALIZED(Ref<Button>, ContinueButton);
    };

    // Writes straight to the fields, so the view's asset must be loaded first. The controller
    // calls it before Show.
    void SetData(const Serverproto::Player& recipient);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

}  // namespace Taviolo
