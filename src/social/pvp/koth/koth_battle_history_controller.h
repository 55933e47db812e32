#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"
#include "social/pvp/koth/koth_battle_history_view.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

/// The popup of the attacks on the player's hill defence. It loads its view and the history together, and
/// closes when either is missing.
class KothBattleHistoryController final : public APopupController,
                                          public Handles<DKothBattleHistoryOpponentAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DKothBattleHistoryOpponentAction action) override;

    void RequestView(Action finished);
    void GetPlayerKothBattleHistory(Action finished);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Message<Serverproto::KothBattleHistoryResponse> _historyData;
    Ref<KothBattleHistoryView> _view;
};

}  // namespace Taviolo
