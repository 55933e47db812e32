/*
 * Runs the collection's tab bar and keeps one feature controller at a time behind it. Entering
 * takes the first tab from the context it is given and hands LoadTab to the tab controller as a
 * callback; later selections arrive as a dispatched action and are checked before they reach
 * LoadTab. LoadTab either passes the tab to the controller already running, as it does between
 * Characters and Spells, or shuts that one down and creates another. The state listens for actions
 * from Entering until Exiting.
 */
#include "player/inventory/inventory_game_state.h"

#include "app/services/feature_lock_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/tabs/tab_view_controller.h"
#include "home/model/hud_config.h"
#include "home/services/hud_controller.h"
#include "units/collection/inventory_tab_view.h"
#include "units/collection/units_spells_inventory_controller.h"

namespace Taviolo {

class EmoteInventoryController;
class PinCollectionController;

REGISTER_TYPE(InventoryGameState);

namespace {
// Bounds the index in LoadTab: 0 to 3 pass, 4 is turned away. It has to grow together with the
// cases of TabName and the upper bound in InventoryTabView::IsTabAvailable.
constexpr int TAB_COUNT = 4;
}

std::string_view InventoryGameState::TabName(Tab tab) {
    switch (tab) {
        case Tab::Characters:
            return "Characters";
        case Tab::Spells:
            return "Spells";
        case Tab::Emotes:
            return "Emotes";
        case Tab::Pins:
            return "Pins";
    }
    // Reached only by a value outside the four cases, such as one cast from an arbitrary integer.
    return {};
}

void InventoryGameState::Entering(const Ref<ITransitionContext>& context) {
    _dispatchSystem->Register(this);
    Ref<Context> inventory = Cast<Context>(context);
    // A tab that cannot be shown yet would leave the scrim of the way here over an empty screen: the units
    // are shown instead.
    const bool pinsLocked = inventory && inventory->SelectedTab == Tab::Pins &&
                            !_featureLockController->IsUnlocked(Gamedata::LockableFeature::Pins, false);
    if (!inventory || !InventoryTabView::IsTabAvailable(static_cast<int>(inventory->SelectedTab)) ||
        pinsLocked) {
        inventory = New<Context>(Tab::Characters);
    }
    _tabViewController = Scope().Instantiate<UI::TabViewController<InventoryTabView>>();
    // The lambda holds its own reference to the context, so the filter, sort and scroll values in
    // it are still there when the first tab loads.
    _tabViewController->Initialize(static_cast<int>(inventory->SelectedTab),
                                   {this, [this, inventory] { LoadTab(inventory); }});
}

void InventoryGameState::Exiting() {
    AGameState::Exiting();
    _dispatchSystem->Unregister(this);
    if (_tabViewController) {
        _tabViewController->Shutdown();
    }
}

void InventoryGameState::HandleDispatchAction(DTabViewIndexSelectedAction action) {
    const bool pinsLocked = action.TabIndex == static_cast<int>(Tab::Pins) &&
                            !_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::Pins);
    if (!InventoryTabView::IsTabAvailable(action.TabIndex) || pinsLocked) {
        // Puts the bar back on the tab whose controller is still running; returning alone would
        // leave the two out of step.
        _tabViewController->RevertToPreviousSelectedIndex();
        return;
    }
    LoadTab(New<Context>(static_cast<Tab>(action.TabIndex)));
}

void InventoryGameState::LoadTab(const Ref<Context>& context) {
    const int tabIndex = static_cast<int>(context->SelectedTab);
    if (tabIndex < 0 || tabIndex >= TAB_COUNT) {
        return;
    }
    _dispatchSystem->Dispatch(
        DSetLogMetadataAction{"tab", std::string(TabName(context->SelectedTab)), false});
    const bool isUnitsOrSpells =
        context->SelectedTab == Tab::Characters || context->SelectedTab == Tab::Spells;
    if (isUnitsOrSpells) {
        // Characters and Spells share one controller, so moving between them keeps its view and
        // filters and changes just the list shown. Coming from Emotes or Pins the cast gives null,
        // and a new controller is made below.
        if (const auto units = Cast<UnitsSpellsInventoryController>(_featureController)) {
            units->SelectTab(context->SelectedTab);
            return;
        }
    }
    if (!InventoryTabView::IsTabAvailable(tabIndex)) {
        return;
    }
    // The cover goes on before the old controller goes away. An Emotes or Pins controller that
    // cannot be created therefore has to be answered with UncoverWithoutAController, or the cover
    // would stay.
    CoverTheNextController();
    ShutdownController();
    DHudConfig hud = DHudConfig::Default();
    hud.GrandCampaignEnergy = true;
    _hudController->Configure(hud);
    _hudController->Show(true);
    switch (context->SelectedTab) {
        case Tab::Characters:
        case Tab::Spells:
            return CreateAndRegisterController<UnitsSpellsInventoryController>(context);
        case Tab::Emotes:
            // The emote deck and the pin book belong to the social screens, which this state knows only by
            // name.
            if (!CreateAndRegisterController(TypeOf<EmoteInventoryController>(), context)) {
                UncoverWithoutAController();
            }
            return;
        case Tab::Pins:
            if (!CreateAndRegisterController(TypeOf<PinCollectionController>(), context)) {
                UncoverWithoutAController();
            }
            return;
    }
}

}  // namespace Taviolo
