/*
 * Fills an invitation message from a server record and turns its two buttons into dispatched
 * actions; what an answer leads to is left to whoever receives them. The click handlers are added
 * once the asset has loaded and cleared at shutdown. In between, a new invitation only replaces
 * the texts and the avatar's data.
 */
#include "battle/services/battle_invite_message_view.h"

#include "battle/model/squad_select_actions.h"
#include "engine/text/literal_text.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "home/widgets/player_avatar.h"

namespace Taviolo {

REGISTER_VIEW(BattleInviteMessageView);

void BattleInviteMessageView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.SenderAvatar->Initialize(WidgetDependencies());
    fields.AcceptButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DBattleInviteViewAction{DBattleInviteViewAction::Type::AcceptInvite});
         }});
    fields.DeclineButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DBattleInviteViewAction{DBattleInviteViewAction::Type::DeclineInvite});
         }});
}

void BattleInviteMessageView::Show(const Serverproto::BattleInviteMsg& msg) {
    auto& fields = Fields();
    fields.SenderNameLabel->SetText(LiteralText(msg.sender_profile().username()));
    fields.MessageLabel->SetText(_lm->Localize("COOP_BATTLE_INVITE_MSG"));
    fields.SenderAvatar->SetData(msg.sender_profile());
    // Comes after the contents are set, so the view does not appear with the previous sender's
    // name or avatar.
    Show(true);
}

void BattleInviteMessageView::ViewShuttingDown() {
    _avatarIconRegistry->Unload();
    // Without fields there is no avatar to shut down and no handler to clear.
    if (HasFields()) {
        auto& fields = Fields();
        fields.SenderAvatar->Shutdown();
        fields.AcceptButton->Clicked.Clear();
        fields.DeclineButton->Clicked.Clear();
    }
    AView::ViewShuttingDown();
}

}  // namespace Taviolo
