#pragma once

#include <optional>

#include "battle/squad/pickers/unit_list_controller.h"
#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/widgets/lta_footer_view.h"

namespace Taviolo {

class LtaUnitListView;

/// The arena's unit picker: the shared one, whose rows also show each unit's rest, its refreshes, the
/// bonus mark and the mark of a unit the arena raises to its common stats.
class LtaUnitListController final : public UnitListController, public Handles<DLtaUnitsRewardsTabViewAction> {
public:
    struct LtaUnitListContext : UnitListController::Context {
        Message<Serverproto::LimitedTimeArena> LimitedTimeArenaData;
        /// Carried for the screens that open the picker; the picker does not read it.
        std::optional<LtaFooterView::Context> LtaFooterContext;
    };

    void TickUpdate() override;

protected:
    void LoadUnitListView(Callback<void(Ref<UnitListView>)> viewLoaded) override;
    void FinishFeatureInitialization(Action completed) override;

private:
    void HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) override;

    Ref<LtaUnitListView> _ltaUnitListView;
};

}  // namespace Taviolo
