#pragma once

#include <vector>

#include "framework/popups/popup_controller.h"
#include "home/model/player_row_actions.h"

namespace Serverproto {
class ChatService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ChatSettingsPopupView;
class PlayerListItemData;
class PlayerDomainController;
class UnansweredCallGuard;

/// The chat's block list, fetched each time it opens. Unblocking brings back nothing that was removed.
class ChatSettingsPopupController final : public APopupController,
                                          public Handles<DPlayerListItemClickedAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;
    void PopulateBlockList(const Serverproto::GetBlockedChatUsersResponse& response);
    /// After an unblocking whose answer never came: the list as the server has it.
    void ReadBlockListAgain(const Callback<void(bool isRead)>& finished);
    void Unblock(const Ref<PlayerListItem>& row);
    void ShowLoadError();

    Inject<Serverproto::ChatService> _chatService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};

    Ref<ChatSettingsPopupView> _view;
    std::vector<Ref<PlayerListItemData>> _blockedUsers;
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo
