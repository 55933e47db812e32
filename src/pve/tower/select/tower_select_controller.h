#pragma once

#include <vector>

#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class TowerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ContextualMessageController;
class TowerSelectView;

/// A row of the tower list was tapped.
struct DTowerSelectListItemAction {
    explicit DTowerSelectListItemAction(Message<Serverproto::TowerIdentifier> towerId)
        : TowerId(std::move(towerId)) {}

    Message<Serverproto::TowerIdentifier> TowerId;
};

/// Asks for every tower and every status, and lists the maps, opening at the one in play.
class TowerSelectController final : public AFeatureController, public Handles<DTowerSelectListItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;

private:
    void HandleDispatchAction(DTowerSelectListItemAction action) override;
    void FinishInitialization(const Ref<GameStateTransitionContext>& context);
    void RequestTowers(Action finished);
    void RequestStatuses(Action finished);
    /// The row of the first map whose loot is still to be claimed; a later one replaces a match at 0.
    int InitialIndex() const;

    Inject<Serverproto::TowerService> _towerService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ContextualMessageController> _contextualMessageController{this};
    std::vector<Message<Serverproto::TowerMap>> _towerMaps;
    /// Null until the statuses have come.
    Message<Serverproto::TowerStatusResponse> _statuses;
    Ref<TowerSelectView> _view;
};

}  // namespace Taviolo
