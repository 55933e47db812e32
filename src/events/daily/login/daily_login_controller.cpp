/*
 * Runs the daily login popup from its opening to the claim. Initialize fetches the login data and
 * loads the view under a scrim, and InitComplete either shows the page or reports a failure and
 * closes. The page's buttons come in as actions: a claim checks that the day has not ended and
 * that the guard is sure, holds the player's taps, calls the server and brings the page up to date
 * from the player's record. The bonus may pass through a video first, whose result arrives as
 * another action.
 */
#include "events/daily/login/daily_login_controller.h"

#include <fmt/format.h>

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/fetch_player_job.h"
#include "engine/core/clock.h"
#include "events/daily/login/daily_login_view.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/model/daily_login_calendar.h"
#include "events/model/daily_reward_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(DailyLoginController);

namespace {

// Goes out as St3 on both of the actions that SendTelemetry sends.
constexpr const char* TELEMETRY_KIND = "DAILY_LOGIN";

/// The device's month, as the analytics name the claims of a calendar.
std::string LocalMonthName() {
    const DateTime local = Clock::UtcNow().ToLocalTime();
    // March 2025 gives 202503. The padding keeps the names at one length, so they sort by time.
    return fmt::format("{:04}{:02}", local.Year(), local.Month());
}

}  // namespace

void DailyLoginController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // May be null: InitComplete then shows the page without its scrim.
    _context = Cast<Context>(context);
    // The page shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The refresh is asked for without a fetch, because a forced one would read the record a
    // second time.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         RefreshView(false);
                         finished(true);
                     }});
    // Left open past the server's day's end, the page shows the new day's login once the record is read, and
    // a tap on the day before's claims nothing.
    _guard->FollowTheDay();
    // Held until InitComplete lifts it on either of its paths, so nothing is tapped while the page
    // is half built.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({Weak{this}, &DailyLoginController::GetDailyLoginData});
    jobs->Add({Weak{this}, &DailyLoginController::LoadView});
    // The jobs leave their results in _dailyLogin and _view, and InitComplete checks both instead
    // of being told of a failure.
    jobs->Execute({this, [this, completed] { InitComplete(completed); }});
}

// A failed call still ends the job and leaves _dailyLogin null, which is how InitComplete learns
// of it. Without that call to finished the opening would wait under its scrim.
void DailyLoginController::GetDailyLoginData(Action finished) {
    const auto kept = [this, finished](const Message<Serverproto::GetDailyLoginResponse>& response) {
        _dailyLogin = Share(response->data());
        // A yes from the server stands; a no is replaced by what the SDK controller says. The flag
        // ends up true if either of them says so.
        if (!_dailyLogin->canclaimrvabonus()) {
            _dailyLogin->set_canclaimrvabonus(_kelvoSdk->ShowOfferWallAndRV());
        }
        finished();
    };
    _playerService->GetDailyLogin(NewMessage<Serverproto::GetDailyLoginRequest>(),
                                  {.success = {this, kept},
                                   .failure = {this, [finished](int64_t) { finished(); }},
                                   .silence = {this, &DailyLoginController::IsShutdown}});
}

void DailyLoginController::LoadView(Action finished) {
    APopupController::LoadView<DailyLoginView>({this,
                                                [this, finished](const Ref<DailyLoginView>& view) {
                                                    // Set before the job ends, because InitComplete
                                                    // reads it next.
                                                    _view = view;
                                                    finished();
                                                }},
                                               false);
}

void DailyLoginController::InitComplete(const Action& completed) {
    // A login without rewards counts as a failure, just like a missing view or a missing answer.
    if (_view && _dailyLogin && _dailyLogin->rewards_size() > 0) {
        _view->Show(true);
        _view->Initialize(_dailyLogin);
        _view->ShowScrim(_context && _context->ShowScrim);
        // Has to follow the view's Initialize, as SelectIndex does nothing while the calendar has
        // no slots.
        AutoSelectDay();
        HideScrims();
    } else {
        LogError("Failed to initialize daily login controller");
        // Without a player there is no record to read, and the action carries 0 as its id.
        _dispatchSystem->Dispatch(DDailyLoginOrRewardPageFailedAction{
            _playerDc->Player() ? _playerDc->Record().daily_login_status().definition_id() : 0});
        Close();
        HideScrims();
    }
    // Called on both paths, so that whoever opened the page is not left waiting after a failure.
    completed();
}

void DailyLoginController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _adScrim.Release();
    // Goes out on every shutdown, even if the page was never shown.
    _dispatchSystem->Dispatch(DDailyLoginClosedAction{});
    APopupController::Shutdown();
}

// Releases both whichever is held, so callers that took only one need not keep track.
void DailyLoginController::HideScrims() {
    _adScrim.Release();
    _requestScrim.Release();
}

// --- Days

int DailyLoginController::CalculateCurrentDayIndex() const {
    return DailyLoginCalendar::CurrentDayIndex(_playerDc->Record().daily_login_status());
}

int DailyLoginController::CalculateNextActionableDayIndex() const {
    const Serverproto::Player& player = _playerDc->Record();
    // The day of the month comes from the player's record and not from the device's clock, which
    // may already be in another day.
    return DailyLoginCalendar::NextActionableDayIndex(player.daily_login_status(),
                                                      player.current_calendar_date().day());
}

bool DailyLoginController::PlayerHasClaimedAllLoginsUpToToday() const {
    const Serverproto::Player& player = _playerDc->Record();
    return DailyLoginCalendar::HasClaimedAllLoginsUpToToday(player.daily_login_status(),
                                                            player.current_calendar_date().day());
}

// Index 0 is a real slot, so -1 stands for the lack of a current day. Passed on to SelectIndex it
// would be clamped to the first slot, hence the branch to the next day that can be acted on.
void DailyLoginController::AutoSelectDay() {
    const int today = CalculateCurrentDayIndex();
    if (today == -1) {
        SelectNextActionableDay();
    } else if (_view) {
        _view->SelectIndex(today);
    }
}

void DailyLoginController::SelectNextActionableDay() {
    if (_view) {
        _view->SelectIndex(CalculateNextActionableDayIndex());
    }
}

// Runs its steps one after another: the fetch if asked for, the page, then the scrims. The order
// matters because AutoSelectDay works from the record that the fetch renews. Pass true when the
// record is out of date, as after the day's end, and false when it has just been read or an answer
// has come.
void DailyLoginController::RefreshView(bool forcePlayerFetch) {
    const auto jobs = New<SyncJobExecutor>();
    if (forcePlayerFetch) {
        jobs->Add({Weak{this}, [this](Action finished) {
                       _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
                       Scope().Instantiate<FetchPlayerJob>()->Execute(finished);
                   }});
    }
    jobs->Add({Weak{this}, [this](Action finished) {
                   if (_view) {
                       _view->UpdateData();
                   }
                   AutoSelectDay();
                   finished();
               }});
    // Only a refresh that took the scrim lifts it here. With false the scrims are the caller's:
    // ClaimDailyLogin refreshes first and then hides them itself.
    if (forcePlayerFetch) {
        jobs->Add({Weak{this}, [this](Action finished) {
                       HideScrims();
                       finished();
                   }});
    }
    jobs->Execute({this, [] {}});
}

// --- Actions

void DailyLoginController::HandleDispatchAction(DDailyLoginViewAction action) {
    using Type = DDailyLoginViewAction::Type;
    switch (action.ActionType) {
        case Type::Claim:
            ClaimDailyLogin();
            return;
        case Type::BuyExpired:
            BuyExpiredDailyLogin();
            return;
        case Type::ClaimBonusVip:
            ClaimBonusVip();
            return;
        case Type::ClaimBonusRva:
            ClaimBonusRva();
            return;
        case Type::VipClicked:
            ShowVip();
            return;
    }
}

void DailyLoginController::HandleDispatchAction(DCloseDailyLoginOrRewardAction action) {
    // A plain Close always closes. Any other type closes only when it names another login or
    // reward than the record's: with 7 on the record, an action for 7 leaves the page open and one
    // for 8 closes it.
    if (action.ActionType == DCloseDailyLoginOrRewardAction::Type::Close ||
        action.DailyLoginOrRewardId != _playerDc->Record().daily_login_status().definition_id()) {
        Close();
    }
}

void DailyLoginController::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    // Results of videos for other rewards come through the same action and are left alone.
    if (action.RewardType != Serverproto::DailyLoginBonus) {
        return;
    }
    if (action.Success) {
        // The ad scrim stays held into the claim, so no tap gets in between the video and the
        // server's answer.
        ClaimBonus();
        return;
    }
    HideScrims();
    _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
}

void DailyLoginController::ClaimDailyLogin() {
    if (_playerDc->HasDayEnded()) {
        // The claim is not tried again after the fetch: the player taps once more, on the new
        // day's page.
        RefreshView(true);
        return;
    }
    // No scrim is held yet, so this return has nothing to undo, unlike the one in ClaimBonus.
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto claimed = [this](const Message<Serverproto::ClaimDailyLoginResponse>& response) {
        if (_view) {
            _view->CelebrateRewards(response->inventory_delta());
        }
        SendClaimDailyLoginTelemetry(*response);
    };
    // The part that success and failure share. The record decides and not the answer: once today's
    // bonus is granted the page closes; until then it stays, so that the bonus can still be
    // claimed.
    const auto done = [this] {
        if (_playerDc->Record().daily_login_status().today_bonus_granted()) {
            if (_view) {
                _view->CloseAndMoveOn();
            }
        } else {
            RefreshView(false);
        }
        HideScrims();
    };
    _playerService->ClaimDailyLogin(NewMessage<Serverproto::ClaimDailyLoginRequest>(),
                                    {.success = {this, claimed},
                                     .failure = {this,
                                                 [this](int64_t code) {
                                                     LogError("Failed to claim daily login");
                                                     // Today stays to claim: without a word the player's tap
                                                     // would seem lost.
                                                     _guard->Refused(code);
                                                 }},
                                     .done = {this, done},
                                     .silence = {this, &DailyLoginController::IsShutdown}});
}

// Starts as ClaimDailyLogin does, but passes no done callback, so the success and the failure each
// have to lift the scrim themselves.
void DailyLoginController::BuyExpiredDailyLogin() {
    if (_playerDc->HasDayEnded()) {
        RefreshView(true);
        return;
    }
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto bought = [this](const Message<Serverproto::BuyExpiredDailyLoginResponse>& response) {
        if (_view) {
            _view->CelebrateRewards(response->inventory_delta());
        }
        SendBuyExpiredDailyLoginTelemetry(*response);
        if (_view) {
            _view->UpdateData();
        }
        // Not AutoSelectDay, which would go to today's slot whenever there is one.
        SelectNextActionableDay();
        HideScrims();
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to buy expired daily login");
        HideScrims();
        _guard->Refused(code);
    };
    _playerService->BuyExpiredDailyLogin(NewMessage<Serverproto::BuyExpiredDailyLoginRequest>(),
                                         {.success = {this, bought},
                                          .failure = {this, failed},
                                          .silence = {this, &DailyLoginController::IsShutdown}});
}

// A VIP claims without a video, so no ad scrim is taken, and the guard is asked in ClaimBonus.
// Other players are led to the store instead.
void DailyLoginController::ClaimBonusVip() {
    if (_playerDc->HasDayEnded()) {
        RefreshView(true);
    } else if (_playerDc->IsVip()) {
        ClaimBonus();
    } else {
        ShowVip();
    }
}

void DailyLoginController::ClaimBonusRva() {
    if (_playerDc->HasDayEnded()) {
        RefreshView(true);
        return;
    }
    // Before the video: the bonus that it would pay may be the day before's.
    if (!_guard->IsSure()) {
        return;
    }
    // Held across the whole video. The handler of DKelvoSdkPlacementShownAction lifts it when the
    // video fails; otherwise ClaimBonus does.
    _adScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _dispatchSystem->Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::DailyLoginBonus});
}

void DailyLoginController::ClaimBonus() {
    if (!_guard->IsSure()) {
        // After a video the ad scrim is still held, and no later step would lift it on this
        // return.
        HideScrims();
        return;
    }
    // Comes on top of the ad scrim when a video was shown; done releases both.
    _requestScrim.Take(_dispatchSystem.Get());
    // Shared by a refusal and by an answer that was not validated, so both are logged and
    // announced alike.
    const auto failed = [this] {
        LogError("Failed to claim daily login bonus");
        _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
    };
    const auto claimed = [this, failed](const Message<Serverproto::ClaimDailyLoginBonusResponse>& response) {
        // A bonus that the server did not validate granted nothing: it fails like any other.
        if (!response->validated()) {
            failed();
            return;
        }
        if (_view) {
            _view->CelebrateRewards(response->inventory_delta());
            _view->UpdateData();
        }
        AutoSelectDay();
    };
    const auto done = [this] {
        // A bonus refused stays on the page to claim again, as today's claim does; one granted moves on.
        if (_playerDc->Record().daily_login_status().today_bonus_granted()) {
            if (_view) {
                _view->CloseAndMoveOn();
            }
        } else {
            RefreshView(false);
        }
        HideScrims();
        // Sent after either outcome, once the scrims are gone, for a VIP's claim as for one paid
        // for by a video.
        _dispatchSystem->Dispatch(DKelvoSdkRewardClaimEndedAction{});
    };
    _playerService->ClaimDailyLoginBonus(NewMessage<Serverproto::ClaimDailyLoginBonusRequest>(),
                                         {.success = {this, claimed},
                                          .failure = {this,
                                                      [this, failed](int64_t code) {
                                                          // An answer that never came may have granted
                                                          // the bonus: the record read again shows it.
                                                          if (!_guard->Failed(code)) {
                                                              failed();
                                                          }
                                                      }},
                                          .done = {this, done},
                                          .silence = {this, &DailyLoginController::IsShutdown}});
}

void DailyLoginController::ShowVip() {
    const Gamedata::VipPerks* perks = _gamedataDc->GetVipPerks();
    Close();
    // Without perks in the gamedata the deep link carries 0 as its id.
    EnterState<StoreGameState>(
        New<StoreGameState::DeepLinkToItemContext>(perks ? perks->UpgradePreviewDeepLinkStoreDefId() : 0));
}

// --- Analytics

void DailyLoginController::SendClaimDailyLoginTelemetry(
    const Serverproto::ClaimDailyLoginResponse& response) {
    SendTelemetry(CalculateCurrentDayIndex(), response.inventory_delta());
}

void DailyLoginController::SendBuyExpiredDailyLoginTelemetry(
    const Serverproto::BuyExpiredDailyLoginResponse& response) {
    SendTelemetry(CalculateNextActionableDayIndex(), response.inventory_delta());
}

// A claim sends two actions, one for the event and one for what was granted. The reference id is
// made once and put on both, which ties them together; an id for each would leave them
// unconnected. The value is a day's index as the calendar counts its slots, from 0.
void DailyLoginController::SendTelemetry(int64_t value, const Serverproto::InventoryDelta& delta) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = LocalMonthName(),
                                                      .St1 = "PROG",
                                                      .St2 = "REWARD_CLAIMED",
                                                      .St3 = TELEMETRY_KIND,
                                                      .Val = value});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .St3 = TELEMETRY_KIND, .Delta = Share(delta)});
}

}  // namespace Taviolo
