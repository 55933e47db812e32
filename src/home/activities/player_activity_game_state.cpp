/*
 * Runs the activities screen as a state with four tabs, one of which has its controller loaded at
 * a time. Entering picks the opening context, from the caller or from what the player has waiting,
 * and starts the tab bar, whose callback loads the first tab. Later taps arrive as index actions
 * and go through the same LoadTab, which checks the feature lock, replaces the controller and sets
 * up the HUD. With an active passport season, the passport tab leaves for a state of its own
 * instead.
 */
#include "home/activities/player_activity_game_state.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "events/daily/model/daily_activity_energy_util.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_actions.h"
#include "framework/tabs/tab_view_controller.h"
#include "home/activities/player_activity_tab_view.h"
#include "home/services/hud_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

// The tabs' own controllers, made by their names: each feature registers its own.
class AchievementsController;
class ClubActivityController;
class DailyActivityController;
class PassportSeasonPreviewController;

namespace {

using Tab = PlayerActivityGameState::Tab;

// A value outside the enum gives an empty name, as the switch has no default case.
const char* TabName(Tab tab) {
    switch (tab) {
        case Tab::PassportSeason:
            return "PassportSeason";
        case Tab::Daily:
            return "Daily";
        case Tab::Club:
            return "Club";
        case Tab::Achievements:
            return "Achievements";
    }
    return "";
}

// This relies on PassportSeason having the lowest value and Achievements the highest. A tab added
// outside that range would be refused.
bool IsValidTab(int index) {
    return index >= static_cast<int>(Tab::PassportSeason) && index <= static_cast<int>(Tab::Achievements);
}

}  // namespace

REGISTER_TYPE(PlayerActivityGameState);

// Daily and Achievements have no entry, and a tab that is not found here skips the lock checks.
const std::map<Tab, Gamedata::LockableFeature>& PlayerActivityGameState::TabToLockableFeature() {
    static const std::map<Tab, Gamedata::LockableFeature> tabs{
        {Tab::PassportSeason, Gamedata::LockableFeature::PassportSeason},
        {Tab::Club, Gamedata::LockableFeature::Clubs},
    };
    return tabs;
}

Type PlayerActivityGameState::TabControllerType(Tab tab) {
    switch (tab) {
        case Tab::PassportSeason:
            return TypeOf<PassportSeasonPreviewController>();
        case Tab::Daily:
            return TypeOf<DailyActivityController>();
        case Tab::Club:
            return TypeOf<ClubActivityController>();
        case Tab::Achievements:
            return TypeOf<AchievementsController>();
    }
    return {};
}

void PlayerActivityGameState::Entering(const Ref<ITransitionContext>& context) {
    _dispatchSystem->Register(this);
    // A missing context, or one of another type, casts to null and leaves the choice to the
    // player's data.
    Ref<AContext> opening = Cast<AContext>(context);
    if (!opening) {
        opening = ChooseOpeningContext();
    }
    const Tab tab = opening->GetTab();
    _tabViewController = Scope().Instantiate<TabViewController<PlayerActivityTabView>>();
    // The first tab is loaded from the callback, because LoadTab turns to the tab bar when a tab
    // is refused.
    _tabViewController->Initialize(static_cast<int>(tab),
                                   {this, [this, tab, opening] { LoadTab(tab, opening); }});
}

// The first match wins: daily activities or an energy gift, then a finished achievement, then the
// club. Achievements are also the fallback, so the result is never null.
Ref<PlayerActivityGameState::AContext> PlayerActivityGameState::ChooseOpeningContext() const {
    const auto daily = _playerDc->GetDailyPlayerActivities();
    // An activity for watching an ad does not count: if it is the only daily one and no gift
    // waits, the search goes on.
    const bool hasDaily = std::any_of(daily.begin(), daily.end(), [](const auto& activity) {
        return activity->type() != Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY;
    });
    if (hasDaily || _energyUtil->EnergyGiftClaimable()) {
        return New<DailyContext>();
    }
    const auto lifetime = _playerDc->GetLifetimePlayerActivities();
    const bool claimable = std::any_of(lifetime.begin(), lifetime.end(), [](const auto& activity) {
        return activity->type() == Serverproto::LIFETIME_PLAYER_ACTIVITY &&
               activity->current_value() >= activity->required_value();
    });
    if (claimable) {
        return New<AchievementContext>();
    }
    // A club tab that is locked, as when the server has switched clubs off, would be refused with nothing yet
    // shown in its place and leave the player on an empty screen: its members open on the achievements then.
    if (_playerDc->Record().club_role() != Serverproto::INVALID_ROLE &&
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::Clubs, false)) {
        return New<ClubContext>();
    }
    return New<AchievementContext>();
}

void PlayerActivityGameState::Exiting() {
    AGameState::Exiting();
    _dispatchSystem->Unregister(this);
    // Set to null after its shutdown, so a repeated exit skips it.
    if (_tabViewController) {
        _tabViewController->Shutdown();
        _tabViewController = nullptr;
    }
}

void PlayerActivityGameState::HandleDispatchAction(DTabViewIndexSelectedAction action) {
    // Checked while it is still a number, so that the cast below yields a known tab.
    if (!IsValidTab(action.TabIndex)) {
        LogError("No activity tab has the index {0}", action.TabIndex);
        return;
    }
    const Tab tab = static_cast<Tab>(action.TabIndex);
    // A tapped tab whose feature the server switched off says so: the tab's lock refuses it in silence.
    const auto& locks = TabToLockableFeature();
    if (const auto lock = locks.find(tab);
        lock != locks.end() && _featureLockController->IsDisabled(lock->second)) {
        _featureLockController->ShowLockedMessage(lock->second);
    }
    // Covered before the load starts. When LoadTab refuses the tab or cannot make its controller,
    // it lifts the cover itself.
    CoverTheNextController();
    LoadTab(tab, nullptr);
}

void PlayerActivityGameState::LoadTab(Tab tab, const Ref<AContext>& context) {
    _dispatchSystem->Dispatch(DSetLogMetadataAction{"tab", std::string(TabName(tab)), false});
    const auto& locks = TabToLockableFeature();
    // The lock is checked before the running controller is shut down, so a refused tab leaves the
    // current one working and just moves the selection back.
    if (const auto lock = locks.find(tab);
        lock != locks.end() && !_featureLockController->IsUnlocked(lock->second, true)) {
        _tabViewController->RevertToPreviousSelectedIndex();
        UncoverWithoutAController();
        return;
    }
    ShutdownController();

    DHudConfig config = DHudConfig::Default();
    config.GrandCampaignEnergy = true;
    _hudController->Configure(config);
    _hudController->Show(true);

    // Without an active season this falls through, and the tab gets the preview controller
    // instead.
    if (tab == Tab::PassportSeason && _passportSeasonUtility->GetCurrentActivePassportSeason() != nullptr) {
        const auto passport = Cast<PassportSeasonContext>(context);
        // A tapped tab passes no context, so it opens on the levels. A caller's PassportContext is
        // used when there is one.
        Ref<GameStateTransitionContext> passportContext =
            passport && passport->PassportContext
                ? passport->PassportContext
                : Ref<GameStateTransitionContext>(New<PassportSeasonGameState::LevelsContext>());
        _gameStateMachine->EnterState<PassportSeasonGameState>(passportContext,
                                                               DShowScrimAction::ForStateChange());
        return;
    }
    const Type controller = TabControllerType(tab);
    // The old controller is already gone here, so a failure has to lift the cover or the screen
    // would stay blocked.
    if (!CreateAndRegisterController(controller, context)) {
        LogError("Could not make the {0} tab's controller {1}", TabName(tab), controller.FullName());
        UncoverWithoutAController();
    }
}

}  // namespace Taviolo
