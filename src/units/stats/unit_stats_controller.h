#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class UnitRoleDetailController;
class UnitStatsDescriptionController;
class UnitStatsView;

/// Every stat of one unit: of the player's record when it is owned, else of the definition at level 1. A
/// stat or the role held down explains itself until the finger is lifted.
class UnitStatsController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t unitId) : UnitId(unitId) {}

        /// The definition id, which is also the key of the player's record.
        uint64_t UnitId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void FillView(const Ref<UnitStatsView>& view);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<UnitStatsDescriptionController> _statsDescriptionController{this};
    Inject<UnitRoleDetailController> _roleDetailController{this};
    Ref<Context> _context;
};

}  // namespace Taviolo
