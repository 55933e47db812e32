/*
 * Opens the popup that offers the gold or the platinum pass of the active season, and leads from
 * its purchase button to the store's pass tab. Initialize closes the popup again when there is no
 * season, no fitting context, or the pass is already owned; otherwise it loads the view and fills
 * it. Each of these paths calls the completion callback.
 */
#include "events/season_pass/preview/passport_season_upgrade_preview_controller.h"

#include "events/season_pass/preview/passport_season_upgrade_preview_view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonUpgradePreviewController);

void PassportSeasonUpgradePreviewController::Initialize(const Ref<ITransitionContext>& context,
                                                        Action completed) {
    APopupController::Initialize(context, completed);
    // Stays null when the context is of another type, which the check below treats like a missing
    // season.
    _context = Cast<Context>(context);
    const PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    if (season == nullptr || !_context) {
        LogError("No season for PassportSeasonUpgradePreview");
        Close();
        // Called even though nothing is shown, so that whoever waits for the popup to open is not
        // left waiting.
        completed();
        return;
    }
    // Each pass is checked only against its own ownership: a gold owner can still open the
    // platinum offer.
    const bool owned = (_context->RewardType == PassportSeasonOwnershipLevel::Gold &&
                        _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()) ||
                       (_context->RewardType == PassportSeasonOwnershipLevel::Platinum &&
                        _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason());
    if (owned) {
        Close();
        completed();
        return;
    }
    // Runs when the view has loaded, so completion is reported only after the season's content is
    // set.
    const auto shown = [this, season, completed](const Ref<PassportSeasonUpgradePreviewView>& view) {
        view->SetSeason(season, _context->RewardType);
        completed();
    };
    LoadView<PassportSeasonUpgradePreviewView>({this, shown});
}

void PassportSeasonUpgradePreviewController::HandleDispatchAction(DPassportSeasonUpgradePreviewViewAction) {
    // The press is logged only if the opener gave a reference; the way to the store does not
    // depend on it. The event's name is the season's id, such as "12" for id 12, or empty if no
    // season is active by the time of the press.
    if (_context && _context->TelemetryRefId) {
        const std::optional<uint64_t> seasonId = _passportSeasonUtility->GetCurrentActivePassportSeasonId();
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = *_context->TelemetryRefId,
                                                          .Name = seasonId ? std::to_string(*seasonId) : "",
                                                          .St1 = "PROG",
                                                          .St2 = "BTN_PASSHOLDER_STORE",
                                                          .St3 = "PASSHOLDER"});
    }
    EnterState<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(
        OrEmpty(_gamedataDc->Constants().StoreTabs()).PassportTab()));
}

}  // namespace Taviolo
