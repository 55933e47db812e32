/*
 * Declares a view at message depth that shows one invitation at a time and offers two buttons to
 * answer it. Loading and shutdown are private hooks of the base view, while callers hand in a
 * message.
 */
#pragma once

#include "engine/ui/button.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerAvatar;

/// The small message of a friend's co-op battle invitation, over any screen: who invites, and the answers.
class BattleInviteMessageView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RectTransform>, RootRect);
        SERIALIZED(Ref<Label>, SenderNameLabel);
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, SenderAvatar);
        SERIALIZED(Ref<Label>, MessageLabel);
        SERIALIZED(Ref<Button>, AcceptButton);
        SERIALIZED(Ref<Button>, DeclineButton);
    };

    ViewDepth Depth() const override { return ViewDepth::Message; }
    bool WillHandleBackButton() const override { return false; }

    using AView::Show;
    // Sets the contents and then shows the view through the base overload that takes a bool.
    void Show(const Serverproto::BattleInviteMsg& msg);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<SingleAssetRegistry> _avatarIconRegistry{this};
};

}  // namespace Taviolo
