/*
 * Loads the preview view, gives it the running season or else the next one, and then passes ticks
 * on to it. When the view reports that its countdown has run out, the controller enters the
 * activities screen's season pass tab again, once. The view's purchase action leads to the store's
 * pass tab.
 */
#include "events/season_pass/preview/passport_season_preview_controller.h"

#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/preview/passport_season_preview_view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonPreviewController);

void PassportSeasonPreviewController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto loaded = [this, context](const Ref<PassportSeasonPreviewView>& view) {
        _view = view;
        PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
        if (season == nullptr) {
            season = _passportSeasonUtility->GetNextUpcomingPassportSeason();
        }
        // May be null when no season runs or is to come; the view handles that case itself.
        _view->SetSeason(season);
        _view->Show(true);
        // Called only once the view is filled and shown, so the feature does not count as
        // initialized before then.
        FeatureInitializeFinish(context);
    };
    LoadAndRegisterView<PassportSeasonPreviewView>({this, loaded});
}

void PassportSeasonPreviewController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can arrive before the view has loaded.
    if (!_view) {
        return;
    }
    _view->TickUpdate();
    // The countdown is ticked first, then read. The flag limits the state change to one request,
    // since the countdown may still read as expired on following ticks.
    if (!_seasonBegan && _view->HasNextSeasonBegun()) {
        // The season that the countdown ran to has begun: the tab shows it as it does entered now.
        _seasonBegan = true;
        EnterState<PlayerActivityGameState>(New<PlayerActivityGameState::PassportSeasonContext>());
    }
}

Ref<GameStateTransitionContext> PassportSeasonPreviewController::CreateContext() {
    return New<PlayerActivityGameState::PassportSeasonContext>();
}

void PassportSeasonPreviewController::HandleDispatchAction(DPassportSeasonPreviewViewAction) {
    EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(
        OrEmpty(_gamedataDc->Constants().StoreTabs()).PassportTab()));
}

}  // namespace Taviolo
