#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo {

class UnitListFilterSortController;
class UnitListView;

/// The unit picker of the squad screen. It closes itself when a tapped unit can take the slot; the squad
/// screen receives the same tap and assigns the unit.
class UnitListController : public APopupController,
                           public Handles<DUnitListViewAction, DUnitListViewFilterSortCompleteAction> {
public:
    using Units = std::vector<Message<Serverproto::Unit>>;

    struct Context : ITransitionContext {
        /// In the order to show. The squad screen's own list: the hidden units that are not owned leave it.
        std::shared_ptr<UnitListController::Units> Units;
        std::shared_ptr<const UnitListController::Units> SelectedUnits;
        std::shared_ptr<const UnitListController::Units> IneligibleUnits;
        std::shared_ptr<const UnitListController::Units> UnitsWithActiveBonus;
        Ref<PersistedPlayerBattleUnits> UnitsBattleInfo;
        Message<Serverproto::Unit> UnitBeingReplaced;
        const Gamedata::BattleRestriction* BattleRestriction = nullptr;
        const Gamedata::UnitRecommendation* RecommendedUnits = nullptr;
        std::optional<uint64_t> SelectedUnitFilterUnitCategoryId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

protected:
    void HandleDispatchAction(DUnitListViewAction action) override;
    void HandleDispatchAction(DUnitListViewFilterSortCompleteAction action) override;
    virtual void FinishFeatureInitialization(Action completed);
    virtual void CloseFromUnitSelection();
    virtual void LoadUnitListView(Callback<void(Ref<UnitListView>)> viewLoaded);

    Ref<PersistedPlayerBattleUnits> _unitsBattleInfo;
    Ref<UnitListView> _unitListView;
    Ref<Context> _context;
    Ref<UnitListFilterSortController> _unitListFilterSortController;
};

}  // namespace Taviolo
