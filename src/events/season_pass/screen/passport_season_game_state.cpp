/*
 * Runs the season pass screen as a game state: a frame with the tab bar, and a controller for the
 * content of the chosen tab. Entering takes the first tab from the transition context and the
 * frame calls back into LoadTab for it; later selections arrive as dispatched actions and end in
 * LoadTab too. With no active season, the preview controller takes the place of the tab's own.
 */
#include "events/season_pass/screen/passport_season_game_state.h"

#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/screen/passport_season_tab_view_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/tabs/tab_actions.h"
#include "home/services/hud_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

// The tabs' controllers, made by their names.
class PassportSeasonActivitiesController;
class PassportSeasonLevelsController;
class PassportSeasonPreviewController;

namespace {

using Tab = PassportSeasonGameState::Tab;

constexpr const char* VGP_PLACEMENT = "passport";

const char* TabName(Tab tab) {
    return tab == Tab::Activities ? "Activities" : "Levels";
}

}  // namespace

REGISTER_TYPE(PassportSeasonGameState);

void PassportSeasonGameState::Entering(const Ref<ITransitionContext>& context) {
    _dispatchSystem->Register(this);
    _dispatchedVgpAction = false;
    // Without a season no frame is made and _tabViewController stays null, which is why Exiting
    // and TickUpdate test it.
    if (_passportSeasonUtility->GetCurrentActivePassportSeason() == nullptr) {
        ShowHud();
        CreateAndRegisterController(TypeOf<PassportSeasonPreviewController>(), context);
        return;
    }
    // A null context, or one of another type, opens the level track with nothing highlighted.
    Ref<AContext> opening = Cast<AContext>(context);
    if (!opening) {
        opening = New<LevelsContext>();
    }
    const Tab tab = opening->GetTab();
    _tabViewController = Scope().Instantiate<PassportSeasonTabViewController>();
    // The callback holds its own copies of tab and opening. An ActivitiesContext selects index 1
    // in the frame and reaches LoadTab with its SelectedActivityId.
    _tabViewController->Initialize(static_cast<int>(tab),
                                   {this, [this, tab, opening] { LoadTab(tab, opening); }});
}

void PassportSeasonGameState::Exiting() {
    AGameState::Exiting();
    _dispatchSystem->Unregister(this);
    if (_tabViewController) {
        _tabViewController->Shutdown();
        _tabViewController = nullptr;
    }
}

void PassportSeasonGameState::TickUpdate() {
    AGameState::TickUpdate();
    if (_tabViewController) {
        _tabViewController->TickUpdate();
    }
}

void PassportSeasonGameState::HandleDispatchAction(DTabViewIndexSelectedAction action) {
    CoverTheNextController();
    // The null context keeps the opening's highlight and chosen activity to the first load; a tab
    // picked later starts without them.
    LoadTab(static_cast<Tab>(action.TabIndex), nullptr);
}

void PassportSeasonGameState::HandleDispatchAction(DPassportSeasonControllerInitialized) {
    if (_dispatchedVgpAction) {
        return;
    }
    // Set before the dispatch, so a further initialization during it or later in the visit returns
    // early. Entering clears it.
    _dispatchedVgpAction = true;
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{VGP_PLACEMENT, true});
}

void PassportSeasonGameState::LoadTab(Tab tab, const Ref<ITransitionContext>& context) {
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"tab", std::string(TabName(tab)), false});
    ShutdownController();
    ShowHud();
    Type controller;
    // Checked on each load, because the season can end between two tab selections.
    if (_passportSeasonUtility->GetCurrentActivePassportSeason() == nullptr) {
        controller = TypeOf<PassportSeasonPreviewController>();
    } else if (tab == Tab::Levels) {
        controller = TypeOf<PassportSeasonLevelsController>();
    } else if (tab == Tab::Activities) {
        controller = TypeOf<PassportSeasonActivitiesController>();
    } else {
        UncoverWithoutAController();
        return;
    }
    if (!CreateAndRegisterController(controller, context)) {
        LogError("Could not make the season pass's {0} tab", TabName(tab));
        UncoverWithoutAController();
    }
}

void PassportSeasonGameState::ShowHud() {
    DHudConfig config = DHudConfig::Default();
    config.GrandCampaignEnergy = true;
    _hudController->Configure(config);
    _hudController->Show(true);
}

}  // namespace Taviolo
