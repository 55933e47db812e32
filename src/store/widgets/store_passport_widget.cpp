/*
 * Shows the season pass in the store: locked or open, the running or next season's name, and its
 * countdown. The state is chosen once, at the end of Initialize; later ticks just advance the two
 * timer labels. The buttons open nothing themselves but dispatch a popup request or a deep link.
 * Shutdown takes the handlers off and drops the services.
 */
#include "store/widgets/store_passport_widget.h"

#include "app/model/deep_link_actions.h"
#include "app/services/feature_lock_controller.h"
#include "events/season_pass/info/passport_season_info_controller.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/controls/label_button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

REGISTER_TYPE(StorePassportWidget);

namespace {

/// Named in place of a season when none runs or is to come, as the season pass itself says it.
constexpr std::string_view NO_SEASON_KEY = "PASSPORT_SEASON_NO_SEASON_HEADING";

}  // namespace

void StorePassportWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    _passportSeasonUtility = dependencies->Resolve<PassportSeasonUtility>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    // The timer labels wrap the serialized labels and must exist before SetPassportSeason, which
    // sets an end time on the first of them.
    _passportSeasonUiTimerLabel = New<TimerLabel>(_passportSeasonTimerLabel, dependencies);
    _nextPassportSeasonUiTimerLabel = New<TimerLabel>(_nextPassportSeasonTimerLabel, dependencies);
    _infoButton->Clicked.Add({this, &StorePassportWidget::InfoClicked});
    _currentSeasonButton->Clicked.Add({this, &StorePassportWidget::CurrentSeasonClicked});
    // Comes last because it uses the localization, the season utility, the lock controller and the
    // timer label set above.
    SetPassportSeason();
}

void StorePassportWidget::InfoClicked() {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonInfoController>()});
}

void StorePassportWidget::CurrentSeasonClicked() {
    _dispatchSystem->Dispatch(DDeepLinkAction{Gamedata::DeepLinkLocation::PassportSeason, {}, true});
}

void StorePassportWidget::SetPassportSeason() {
    PassportSeasonUtility::Season season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    // Taken before the fallback to the next season, so that an upcoming season gives the panel its
    // name but still counts as inactive. With no running season and one to come, the inactive
    // container shows together with the coming season's name.
    const bool isActive = season != nullptr;
    if (!season) {
        season = _passportSeasonUtility->GetNextUpcomingPassportSeason();
    }
    // A season pass the server switched off is locked too: the panel then says that it is not available, not
    // the level that opens it, which the player may be long past.
    if (!_featureLockController->IsUnlocked(Gamedata::LockableFeature::PassportSeason, false)) {
        // The text is replaced for a switched-off pass alone; one locked for another reason keeps
        // the text the label already has.
        if (_lockedLabel && _featureLockController->IsDisabled(Gamedata::LockableFeature::PassportSeason)) {
            _lockedLabel->SetText(
                _featureLockController->GetLockedMessage(Gamedata::LockableFeature::PassportSeason));
        }
        _lockedPanel->SetActive(true);
        _unlockedPanel->SetActive(false);
        // A locked pass stops here, so the name, the containers and the timer are left as they
        // were.
        return;
    }
    _lockedPanel->SetActive(false);
    _unlockedPanel->SetActive(true);
    _passportActiveContainer->SetActive(isActive);
    _passportInactiveContainer->SetActive(!isActive);
    const std::string name = _lm->Localize(season ? Gamedata::Str(season->NameKey()) : NO_SEASON_KEY);
    // Without a season the end falls back to DateTime::Min, which is not later than now, so the
    // timer and its frame hide. An end already past hides them in the same way.
    const DateTime end = season ? PassportSeasonUtility::GetEndTimeUtc(season) : DateTime::Min();
    const bool showTimer = end > Chronos::SyncedRealTimeUtc();
    _passportSeasonTimerLabel->GetSceneObject()->SetActive(showTimer);
    _timerFrame->SetActive(showTimer);
    if (showTimer) {
        _passportSeasonUiTimerLabel->SetExpireTimeUtc(end);
    }
    _nextPassportSeasonTimerLabel->GetSceneObject()->SetActive(!isActive);
    _passportNameLabel->SetText(name);
}

// Both timer labels are null before Initialize and after Shutdown, so a tick at those times does
// nothing.
void StorePassportWidget::TickUpdate() {
    if (_nextPassportSeasonUiTimerLabel) {
        _nextPassportSeasonUiTimerLabel->TickUpdate();
    }
    if (_passportSeasonUiTimerLabel && !_passportSeasonUiTimerLabel->HasExpired()) {
        _passportSeasonUiTimerLabel->TickUpdate();
    }
}

void StorePassportWidget::Shutdown() {
    // The handlers go first: both use _dispatchSystem without a null check, and it is cleared just
    // below.
    _infoButton->Clicked.RemoveAllOf(this);
    _currentSeasonButton->Clicked.RemoveAllOf(this);
    _lm = nullptr;
    _dispatchSystem = nullptr;
    _passportSeasonUtility = nullptr;
    _featureLockController = nullptr;
    _passportSeasonUiTimerLabel = nullptr;
    _nextPassportSeasonUiTimerLabel = nullptr;
}

}  // namespace Taviolo
