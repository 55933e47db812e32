/*
 * Runs a popup through which the player gets more of one energy: by buying a refresh, by watching
 * one of two rewarded videos, or by club support. Initialize looks up the energy's game data, then
 * loads the view once the guard finds the record current. Taps come back as dispatched actions; a
 * purchase or a video takes the scrim, and the answer, a failure or the shutdown releases it. A
 * video runs from ShowVideo through the placement action to a claim request, with a snapshot in
 * _videoClaim that lets a lost answer be settled from the record read again.
 */
#include "player/energy/energy_refresh_controller.h"

#include <cmath>
#include <string_view>

#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/ad_reward/ad_reward_controller.h"
#include "player/energy/energy_refresh_view.h"
#include "player/model/energy_generate_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/services/club_service_utility.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {
namespace {

/// What a refresh that the game data cannot give says.
constexpr std::string_view UNAVAILABLE_KEY = "FEATURE_LOCKED_GENERIC";

// The game data and the server protocol number these types alike, so the value is carried over by
// number. A number that the protocol does not know becomes INVALID, for which the view hides the
// club support button.
Serverproto::ClubSupportRequestType SupportTypeOf(const Gamedata::EnergyConstants& energy) {
    const auto type = static_cast<int>(energy.ClubSupportEnergyType());
    return Serverproto::ClubSupportRequestType_IsValid(type)
               ? static_cast<Serverproto::ClubSupportRequestType>(type)
               : Serverproto::CLUB_SUPPORT_REQUEST_INVALID;
}

}  // namespace

REGISTER_TYPE(EnergyRefreshController);

// Both the failing path and the loading path call `completed`, the latter only after the view is
// filled.
void EnergyRefreshController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // Once the record has been read again after a refresh whose answer never came, the top bar shows what
    // the player holds, and the popup has nothing more to offer until it is opened again. After a video's
    // reward whose answer never came, it stays open as after its answer, and shows what the record holds.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The claim is emptied as it is handed on, so a further read cannot show the same reward
    // twice. Without a claim, or before the view has loaded, the popup closes instead.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         finished(true);
                         if (_videoClaim && View()) {
                             ShowTheVideosReward(*std::exchange(_videoClaim, std::nullopt));
                             return;
                         }
                         Close();
                     }});
    // Both lookups come before any view is loaded, because the handlers further down dereference
    // the two pointers without a check.
    const uint64_t itemId = _context ? _context->EnergyItemId : 0;
    _energyConstants = _gamedataDc->GetEnergyConstantsFromEnergyId(itemId);
    _energyItem = _gamedataDc->GetInventoryItem(itemId);
    if (_energyConstants == nullptr || _energyItem == nullptr) {
        LogError(
            "Failed to initialize energy refresh controller. EnergyItemId: {0}, energyConstants is null ? "
            "{1}, energyItem is null ? {2}",
            itemId, _energyConstants == nullptr, _energyItem == nullptr);
        // The energy tapped has no refresh that the game data can tell: it says so, rather than take the tap
        // and show nothing.
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(UNAVAILABLE_KEY), DAlertTextViewConfig::Negative});
        Close();
        completed();
        return;
    }
    // Opened past the day's end, the popup reads the record first; left open over it, it shows the new day's
    // counts once read, and a tap on the day before's price shows the new day's, for the next tap.
    _guard->FollowTheDay({Weak{this}, [this](const Callback<void(bool)>& finished) {
                              // The day may turn before the view has loaded. Then there is nothing
                              // to redraw, but the guard is still told that the read is finished.
                              if (View()) {
                                  View()->SetData(*_energyConstants, *_energyItem);
                                  SetNextGenerateTime();
                              }
                              finished(true);
                          }});
    // The guard may call back later, after a read, so the popup can have been shut down by then;
    // no view is loaded in that case.
    _guard->WhenCurrent({this, [this, completed] {
                             if (IsShutdown()) {
                                 return;
                             }
                             LoadView<EnergyRefreshView>(
                                 {this, [this, completed](Ref<EnergyRefreshView> view) {
                                      // SetData goes first: it gives the view its energy id, with
                                      // which SetNextGenerateTime's redraw of the bonus looks up
                                      // the player's tracker.
                                      view->SetData(*_energyConstants, *_energyItem);
                                      view->SetClubSuppotRequestType(SupportTypeOf(*_energyConstants));
                                      view->SetCloseHandler(_context->EnergyRefreshCancelCallback);
                                      SetNextGenerateTime();
                                      completed();
                                  }});
                         }});
}

void EnergyRefreshController::TickUpdate() {
    if (View()) {
        View()->TickUpdate();
    }
}

// The two videos differ only in the reward type taken from the game data. The same two values are
// matched again when the placement's result arrives, which is how the popup knows its own videos.
void EnergyRefreshController::HandleDispatchAction(DEnergyRefreshViewAction action) {
    switch (action.ActionType) {
        using enum DEnergyRefreshViewAction::Type;
        case Refresh:
            return RefreshEnergy();
        case Bonus:
            return ShowVideo(_energyConstants->BonusKelvosdkItem());
        case BonusGenerate:
            return ShowVideo(_energyConstants->BonusGenerationKelvosdkItem());
        case ShowVip:
            return EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gamedataDc->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
    }
}

// Another energy's generation does not touch this popup's timer, and an event that comes before
// the view has loaded needs no handling, as loading sets the time anyway.
void EnergyRefreshController::HandleDispatchAction(DEnergyGeneratedAction action) {
    if (View() && action.EnergyItemId == _context->EnergyItemId) {
        SetNextGenerateTime();
    }
}

// Results for other reward types are ignored and leave the scrim as it is. Should both videos
// carry the same type, the result counts as the energy video's, which is tested first. After a
// success the scrim stays held through the claim request; after a failure no request follows, so
// it is released here.
void EnergyRefreshController::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    const auto shown = static_cast<Gamedata::KelvoSdkRewardType>(action.RewardType);
    const bool isEnergy = View() && shown == _energyConstants->BonusKelvosdkItem();
    const bool isGeneration = View() && shown == _energyConstants->BonusGenerationKelvosdkItem();
    if (!isEnergy && !isGeneration) {
        return;
    }
    if (!action.Success) {
        HideScrims();
    } else if (isEnergy) {
        RequestBonusEnergy();
    } else {
        RequestBonusGenerateEnergy();
    }
}

void EnergyRefreshController::HandleDispatchAction(DClubSupportRequestButtonAction action) {
    const bool isForEnergy = action.RequestType == Serverproto::CLUB_SUPPORT_REQUEST_PVE_ENERGY ||
                             action.RequestType == Serverproto::CLUB_SUPPORT_REQUEST_GRAND_ENERGY;
    // The view names itself as owner when it initializes its club support button, so a tap on such
    // a button elsewhere is not answered here.
    if (!isForEnergy || action.OwnerIdentifier != _view) {
        return;
    }
    const Predicate silence{this, &APopupController::IsShutdown};
    // Claiming support comes first; only when that call returns false is new support requested
    // from the club. Both are silenced once the popup is shut down.
    if (!_clubServiceUtility->ClaimEnergySupport(action.RequestType, silence)) {
        _clubServiceUtility->RequestClubSupport(action.RequestType, silence);
    }
}

Ref<EnergyRefreshView> EnergyRefreshController::View() const {
    return GetView<EnergyRefreshView>();
}

// Callers must make sure that the view is loaded, since it is used here unchecked. Besides the
// timer, this redraws the generation bonus, whose state can change with time.
void EnergyRefreshController::SetNextGenerateTime() {
    const DateTime next = _energyGenerateController->GetNextGenerateDateTimeUtc(_context->EnergyItemId);
    View()->SetNextEnergyGenerateTimeUtc(next, *_energyConstants, *_energyItem);
}

void EnergyRefreshController::Shutdown() {
    _guard->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _scrim.Release();
    APopupController::Shutdown();
}

void EnergyRefreshController::RefreshEnergy() {
    // Checked before the scrim is taken, as a tap turned away here sends no request and so would
    // have no answer to release it.
    if (!_guard->IsSure()) {
        return;
    }
    _scrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::EnergyRefreshRequest>();
    request->set_energy_item_id(_context->EnergyItemId);
    _playerService->EnergyRefresh(request, {.success = {this, &EnergyRefreshController::OnRefreshed},
                                            .failure = {this,
                                                        [this](int64_t code) {
                                                            HideScrims();
                                                            _guard->Refused(code);
                                                        }},
                                            .silence = {this, &APopupController::IsShutdown}});
}

// The order matters: the celebration starts from the view's purchase button and so must come
// before Close, and the scrim is lifted last, so that no tap reaches the popup while it closes.
// The gain is logged even if the callback took the view away.
void EnergyRefreshController::OnRefreshed(Message<Serverproto::EnergyRefreshResponse> response) {
    const auto delta = Share(*response->mutable_inventory_delta());
    _context->EnergyRefreshedCallback();
    // The callback may have left the screen, and this popup with it.
    if (View()) {
        View()->CelebrateEnergyRefresh(*delta);
    }
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(), .St3 = "REFRESH", .Delta = delta});
    Close();
    HideScrims();
}

void EnergyRefreshController::ShowVideo(Gamedata::KelvoSdkRewardType rewardType) {
    // The enum's zero value means that the game data names no video for this energy. Returning
    // before the scrim is taken matters, since no placement result would come to lift it.
    if (rewardType == Gamedata::KelvoSdkRewardType{}) {
        LogError("ERROR - Could not map energy type to KelvoSdkRewardType");
        return;
    }
    if (!_guard->IsSure()) {
        return;
    }
    // Held over the whole video: a failed placement releases it, otherwise the claim's `done`
    // callback does.
    _scrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _dispatchSystem->Dispatch(
        DKelvoSdkShowRewardInterstitialAction{static_cast<Serverproto::KelvoSdkRewardType>(rewardType)});
}

// Builds the callbacks that both video claims share, so that they differ only in `granted` and in
// the log text. Neither success nor failure lifts the scrim here; that is left to `done`, which
// also announces the end of the claim.
template <class TResponse>
RpcCallbacks<TResponse> EnergyRefreshController::Claiming(
    void (EnergyRefreshController::*granted)(Message<TResponse>), const char* failureFormat) {
    const auto answered = [this, granted](Message<TResponse> response) {
        // Any answer, validated or not, settles the claim. Were it kept, a later read by the guard
        // would compare against an old snapshot instead of closing the popup.
        _videoClaim.reset();
        if (response->validated()) {
            (this->*granted)(response);
        } else {
            _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
        }
    };
    const auto failed = [this, failureFormat](int64_t code) {
        LogError(failureFormat, _context->EnergyItemId);
        // An answer that never came may have granted the reward: the record read again shows it, and the
        // player is not told that the video went unrewarded.
        if (!_guard->Failed(code)) {
            _videoClaim.reset();
            _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
        }
    };
    return {.success = {this, answered},
            .failure = {this, failed},
            .done = {this,
                     [this] {
                         HideScrims();
                         _dispatchSystem->Dispatch(DKelvoSdkRewardClaimEndedAction{});
                     }},
            .silence = {this, &APopupController::IsShutdown}};
}

// Takes the snapshot that is compared before and after a lost answer. Without a tracker the
// counters stay 0, so a first video, which creates a tracker with a count of 1, still reads as a
// rise from 0 to 1.
EnergyRefreshController::VideoClaim EnergyRefreshController::ClaimOf(bool isForEnergy) const {
    VideoClaim claim{.IsForEnergy = isForEnergy, .Count = _playerDc->GetItemCount(_context->EnergyItemId)};
    if (const auto tracker = _playerDc->GetPlayerEnergyTracker(_context->EnergyItemId)) {
        claim.AdRewardCount = tracker->daily_ad_reward_count();
        claim.BonusGenerateEnd = tracker->bonus_generate_end_timestamp();
    }
    return claim;
}

// Needs a loaded view, which the guard's read callback checks before it calls this. The popup is
// redrawn in either case; a reward is shown only if the record proves one.
void EnergyRefreshController::ShowTheVideosReward(const VideoClaim& before) {
    View()->SetData(*_energyConstants, *_energyItem);
    SetNextGenerateTime();
    // The record read again tells whether the server gave the reward, and what it gave.
    const VideoClaim now = ClaimOf(before.IsForEnergy);
    // Both numbers must have risen. Energy can grow without a video, so the count alone proves
    // nothing, and a video counted without a gain would leave nothing to show. With videos going
    // from 1 to 2 and energy from 40 to 50, the reward shown is 10.
    if (before.IsForEnergy && now.AdRewardCount > before.AdRewardCount && now.Count > before.Count) {
        auto delta = NewMessage<Serverproto::InventoryDelta>();
        auto* item = delta->add_items();
        item->set_id(_context->EnergyItemId);
        item->set_count(now.Count - before.Count);
        ShowReward(New<AdRewardController::Context>(delta));
    } else if (!before.IsForEnergy && now.BonusGenerateEnd != before.BonusGenerateEnd &&
               Chronos::FromServerTimestampS(now.BonusGenerateEnd) > Chronos::SyncedRealTimeUtc()) {
        // Reached only if the bonus's end differs from the snapshot and still lies ahead; an end
        // that has already passed opens no reward popup.
        ShowReward(BonusGenerationReward(now.BonusGenerateEnd));
    }
}

void EnergyRefreshController::ShowReward(const Ref<ITransitionContext>& reward) {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<AdRewardController>(), reward});
}

void EnergyRefreshController::RequestBonusEnergy() {
    // The snapshot must be taken before the request goes out, or it could already hold the reward
    // and the comparison would find no change.
    _videoClaim = ClaimOf(true);
    auto request = NewMessage<Serverproto::AdRewardedEnergyRequest>();
    request->set_energy_item_id(_context->EnergyItemId);
    _playerService->AdRewardedEnergy(request, Claiming(&EnergyRefreshController::OnBonusEnergyGranted,
                                                       "Failed ad rewarded energy for energy {0}"));
}

// Runs only for a validated reply, and not after shutdown, so the view is used unchecked. The
// grant is announced before SetData, which reads the counts from the player's record.
void EnergyRefreshController::OnBonusEnergyGranted(Message<Serverproto::AdRewardedEnergyResponse> response) {
    _dispatchSystem->Dispatch(DAdRewardedEnergyGrantedAction{response});
    const auto reward = New<AdRewardController::Context>(Share(*response->mutable_inventory_delta()));
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<AdRewardController>(), reward});
    View()->SetData(*_energyConstants, *_energyItem);
}

void EnergyRefreshController::RequestBonusGenerateEnergy() {
    _videoClaim = ClaimOf(false);
    auto request = NewMessage<Serverproto::GenerateBonusEnergyRequest>();
    request->set_energy_item_id(_context->EnergyItemId);
    _playerService->GenerateBonusEnergy(request, Claiming(&EnergyRefreshController::OnBonusGenerationBegun,
                                                          "Failed bonus energy generate for energy {0}"));
}

// The end comes from the reply itself, so the reward's text does not depend on the record having
// been updated.
void EnergyRefreshController::OnBonusGenerationBegun(
    Message<Serverproto::GenerateBonusEnergyResponse> response) {
    const uint64_t end = response->bonus_generate_end_timestamp();
    _dispatchSystem->Dispatch(DBonusEnergyGenerateBeginAction{_context->EnergyItemId, end});
    View()->SetData(*_energyConstants, *_energyItem);
    ShowReward(BonusGenerationReward(end));
}

Ref<ITransitionContext> EnergyRefreshController::BonusGenerationReward(uint64_t end) const {
    // The text says for how many minutes the bonus runs, so it gets the whole span and not the minutes past
    // the hour, counted on the server's clock that set the end rather than the device's own, and to the
    // nearest minute: the seconds that the answer took do not make an hour read 59 minutes.
    const TimeSpan remaining = Chronos::FromServerTimestampS(end) - Chronos::SyncedRealTimeUtc();
    const int64_t minutes = std::max<int64_t>(0, std::llround(remaining.TotalMinutes()));
    // Only the surplus is told: a bonus amount of 3 against the usual 1 gives 2. The result is
    // unsigned and relies on the bonus amount being the larger, which the view requires before it
    // offers this video.
    const uint32_t extra = _energyConstants->BonusGeneratedAmount() - _energyConstants->GeneratedAmount();
    return New<AdRewardController::Context>(_lm->Localize("ENERGY_GENERATE_AD_REWARD_CLAIM", extra, minutes));
}

void EnergyRefreshController::HideScrims() {
    _scrim.Release();
}

}  // namespace Taviolo
