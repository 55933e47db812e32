#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class RaidDetailsAuraPopupView;
struct DUnitListItemAction;

/// Explains the aura of a raid enemy and recommends units against it.
class RaidDetailsAuraPopupController final : public APopupController, public Handles<DUnitListItemAction> {
public:
    struct EnemyDetailsContext : ITransitionContext {
        explicit EnemyDetailsContext(uint64_t unitDefinitionId) : unitDefinitionID(unitDefinitionId) {}

        uint64_t unitDefinitionID;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _enemyDetailsContext; }

private:
    void HandleDispatchAction(DUnitListItemAction action) override;
    void GetRaidInfo(Action finished);
    void LoadRaidView(Action finished);
    void InitComplete(Action completed);

    Ref<EnemyDetailsContext> _enemyDetailsContext;
    Ref<RaidDetailsAuraPopupView> _view;
    const Gamedata::RaidInfo* _raidInfo = nullptr;
    /// Holds the player's taps until the aura shows; a hide sent by anyone else does not take it away.
    ScrimHold _loadScrim;
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
};

}  // namespace Taviolo
