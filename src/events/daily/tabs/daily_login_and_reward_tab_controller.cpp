/*
 * Runs the tabbed popup over the daily login, the reward tracks and the streaks: the controller
 * holds the status and the tracks, while the view turns them into tabs and requests their pages.
 * Opening takes the data from the context, then queues the product query and the view load; the
 * loaded view is filled before a tab is chosen. From then on dispatched actions drive it: a tab
 * press or a claim moves the selection, and a claimed record replaces the held one and rebuilds
 * the tabs. The view is null until it has loaded and after shutdown, so every handler checks it.
 */
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"

#include <set>
#include <string>

#include "engine/device/application.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/tabs/daily_login_and_reward_tab_view.h"
#include "events/model/daily_reward_actions.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/jobs/job_executor.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

REGISTER_TYPE(DailyLoginAndRewardTabController);

Ref<DailyLoginAndRewardTabController::Context> DailyLoginAndRewardTabController::Context::OfPlayer(
    const Serverproto::Player* player, uint64_t claimableDailyRewardId, bool forceNavigateToReward) {
    if (!player) {
        return New<Context>(nullptr, std::vector<Message<Serverproto::DailyReward>>{}, claimableDailyRewardId,
                            forceNavigateToReward);
    }
    std::vector<Message<Serverproto::DailyReward>> rewards;
    rewards.reserve(static_cast<size_t>(player->daily_rewards_size()));
    for (const Serverproto::DailyReward& reward : player->daily_rewards()) {
        rewards.push_back(Share(reward));
    }
    return New<Context>(Share(player->daily_login_status()), std::move(rewards), claimableDailyRewardId,
                        forceNavigateToReward);
}

void DailyLoginAndRewardTabController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // The cast gives null for a context of another type. `completed` is called on this path too,
    // so that whoever waits for the popup to open is not left waiting.
    if (!_context) {
        LogError("DailyLoginAndRewardTabController needs its own context");
        Close();
        completed();
        return;
    }
    _dailyLogin = _context->DailyLoginData;
    // A copy of the vector: the claim handler later replaces entries in it, and the context keeps
    // its own list.
    _dailyRewards = _context->DailyRewardData;
    _claimableDailyRewardId = _context->ClaimableDailyRewardId;
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({Weak{this}, &DailyLoginAndRewardTabController::GetIapItems});
    jobs->Add({Weak{this}, &DailyLoginAndRewardTabController::LoadView});
    jobs->Execute({this, [completed] { completed(); }});
}

void DailyLoginAndRewardTabController::GetIapItems(Action finished) {
    if (_dailyRewards.empty()) {
        finished();
        return;
    }
    const bool android = Application::Platform() == PlatformKind::Android;
    // A set, so tracks that share a product ask for it once: ids a, b, a make a query of two.
    std::set<std::string> productIds;
    for (const Message<Serverproto::DailyReward>& record : _dailyRewards) {
        if (record) {
            productIds.insert(android ? record->store_item_android_product_id()
                                      : record->store_item_ios_product_id());
        }
    }
    // `finished` is handed to the query, not called here, so the job stays open until the query
    // reports back.
    _kelvoSdk->QueryIapProducts(std::move(productIds), finished);
}

void DailyLoginAndRewardTabController::LoadView(Action finished) {
    APopupController::LoadView<DailyLoginAndRewardTabView>(
        {this, [this, finished](const Ref<DailyLoginAndRewardTabView>& view) {
             _view = view;
             _view->Show(true);
             // The data goes in before the tab is chosen, because the choice looks its id up among
             // the tabs that SetData builds. With no tabs, choosing one closes the popup.
             _view->SetData(_dailyLogin, _dailyRewards);
             ChooseOpeningTab();
             finished();
         }});
}

void DailyLoginAndRewardTabController::ChooseOpeningTab() {
    // An unclaimed login comes before the track unless the context forces it. With track 42 and
    // today's login unclaimed, the popup stays on the view's first index; once the login is
    // claimed, it opens on 42.
    const bool todayClaimed = _dailyLogin && _dailyLogin->today_claimed();
    if (_context->ForceNavigateToReward || (todayClaimed && _claimableDailyRewardId != 0)) {
        _view->GoToTab(_claimableDailyRewardId, false);
        return;
    }
    _view->GoToTabIndex(_view->SelectedTabIndex(), false);
}

void DailyLoginAndRewardTabController::Shutdown() {
    _dispatchSystem->Dispatch(DCloseDailyLoginOrRewardAction{0, DCloseDailyLoginOrRewardAction::Type::Close});
    if (_view) {
        _view->Show(false);
    }
    _view = nullptr;
    // Requested only here, after the view is hidden, so that the level-up popup follows this one.
    if (_playerDc->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
    APopupController::Shutdown();
}

void DailyLoginAndRewardTabController::HandleDispatchAction(DDailyLoginAndRewardTabAction action) {
    if (_view) {
        _view->GoToTab(action.DailyLoginOrRewardId, false);
    }
}

void DailyLoginAndRewardTabController::HandleDispatchAction(DClaimDailyLoginOrRewardAction action) {
    if (_view) {
        // The search starts after the claimed tab and does not wrap round. After a claim on tab 1
        // of 4, tabs 2 and 3 are tried, and the popup closes if neither has anything to claim.
        _view->GoToTabIndex(_view->GetTabIndex(action.DailyLoginOrRewardId) + 1, true);
    }
}

void DailyLoginAndRewardTabController::HandleDispatchAction(DDailyLoginClaimedAction) {
    // The player domain has applied the claim to its record, which a fetch of the player may have replaced
    // since this popup opened: the status is read from the record of now.
    if (_playerDc->Player()) {
        _dailyLogin = Share(_playerDc->Record().daily_login_status());
    }
    if (_view) {
        _view->SetData(_dailyLogin, _dailyRewards);
    }
}

void DailyLoginAndRewardTabController::HandleDispatchAction(DDailyRewardClaimedAction action) {
    if (!action.DailyReward) {
        return;
    }
    for (Message<Serverproto::DailyReward>& record : _dailyRewards) {
        if (record && record->reward_id() == action.DailyReward->reward_id()) {
            // The whole record is swapped for the claimed one, matched by reward id; an id that is
            // not in the list changes nothing.
            record = action.DailyReward;
            break;
        }
    }
    if (_view) {
        _view->SetData(_dailyLogin, _dailyRewards);
    }
}

void DailyLoginAndRewardTabController::HandleDispatchAction(DDailyLoginOrRewardPageFailedAction action) {
    if (_view) {
        _view->ShowPageUnavailable(action.DailyLoginOrRewardId);
    }
}

}  // namespace Taviolo
