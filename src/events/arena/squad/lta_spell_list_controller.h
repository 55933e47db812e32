#pragma once

#include <optional>

#include "battle/squad/pickers/spell_list_controller.h"
#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/widgets/lta_footer_view.h"

namespace Taviolo {

/// The arena's spell list: the shared one over the arena's own spells.
class LtaSpellListView final : public SpellListView {
public:
    /// The arena's picker lays out what the shared one does.
    using LtaSpelListSerializedFields = SpellListView::SerializedFields;

    void SetData(const Message<Serverproto::LimitedTimeArena>& arena) { _ltaData = arena; }

private:
    Message<Serverproto::LimitedTimeArena> _ltaData;
};

/// The arena's spell picker. It is not reopened from a restored history.
class LtaSpellListController final : public SpellListController,
                                     public Handles<DLtaUnitsRewardsTabViewAction> {
public:
    struct LtaSpellListContext : SpellListController::Context {
        Message<Serverproto::LimitedTimeArena> LimitedTimeArenaData;
        /// Carried for the screens that open the picker; the picker does not read it.
        std::optional<LtaFooterView::Context> LtaFooterContext;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

protected:
    void LoadSpellListView(Callback<void(Ref<SpellListView>)> viewLoadedCallback) override;

private:
    void HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) override;

    Ref<LtaSpellListView> _view;
};

}  // namespace Taviolo
