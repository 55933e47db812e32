#pragma once

#include <map>
#include <optional>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_controller.h"
#include "units/model/card_list_actions.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo {

class DialogManager;
class GamedataDomainController;
class PlayerDomainController;
class SavedSquadsPopupView;

/// A saved squad's row was tapped: load it, save over it, or see the offer of the VIP slots.
struct DSavedSquadListItemAction {
    enum class Type { None, Load, Save, Vip };

    Type ActionType{};
    Ref<Object> OwnerIdentifier{};
    int SquadSlot = 0;
};

/// The player's library of squads: the free slots and the VIP ones. A row loads its squad into the squad
/// screen or takes the squad screen's squad, after asking when it would overwrite one.
class SavedSquadsPopupController final : public APopupController,
                                         public Handles<DSavedSquadListItemAction, DUnitListItemAction,
                                                        DSpellListItemAction, DSavedSquadsChangedAction> {
public:
    struct Context : ITransitionContext {
        Context(Ref<PersistedPlayerBattleUnits> unitsBattleInfo,
                std::optional<std::vector<uint64_t>> excludedSpells)
            : UnitsBattleInfo(std::move(unitsBattleInfo)), ExcludedSpells(std::move(excludedSpells)) {}
        Context(Ref<PersistedPlayerBattleUnits> unitsBattleInfo,
                std::optional<std::vector<uint64_t>> excludedSpells,
                std::optional<std::map<uint64_t, uint64_t>> unitCooldowns)
            : UnitsBattleInfo(std::move(unitsBattleInfo)),
              ExcludedSpells(std::move(excludedSpells)),
              UnitCooldowns(std::move(unitCooldowns)) {}

        Ref<PersistedPlayerBattleUnits> UnitsBattleInfo;
        std::optional<std::vector<uint64_t>> ExcludedSpells;
        /// Server seconds at which each unit's rest ends.
        std::optional<std::map<uint64_t, uint64_t>> UnitCooldowns;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DSavedSquadListItemAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;
    void HandleDispatchAction(DSavedSquadsChangedAction action) override;

    void UpdateSquadData();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};

    Ref<Context> _context;
    Ref<SavedSquadsPopupView> _savedSquadsView;
    uint32_t _numFreeSquads = 0;
};

}  // namespace Taviolo
