/*
 * Runs three kinds of ads through one plug-in: requests arrive as dispatched actions, and the
 * plug-in's answers come back through PlacementEventReceived, which sorts them by ad type. A
 * rewarded video is tracked by `_pendingAdRewardType` from the request to its answer, while
 * TickUpdate counts down the timers for reloading, for giving up and for the validation wait.
 * Interstitials are paced by count and by minutes, and a COMPLETE action tells the game that it
 * can go on. Initialize has to come first, as it subscribes to the plug-in and fills the reward
 * table.
 */
#include "sdk/revenue/sdk_ads.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/model/deep_link_actions.h"
#include "engine/device/application.h"
#include "framework/audio/audio_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/i_contextual_message_controller.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "proto/enumerator_names.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/revenue/remote_tags.h"

namespace Taviolo {
namespace {

constexpr const char* AD_TYPE_REWARD_INTERSTITIAL = "rewardedInterstitial";
constexpr const char* AD_TYPE_REWARD_INTERSTITIAL_PLACEMENT = "*";
constexpr const char* AD_TYPE_INTERSTITIAL = "interstitial";
constexpr const char* AD_TYPE_INTERSTITIAL_PLACEMENT = "*";
constexpr const char* AD_TYPE_OFFER_WALL = "offerWall";
constexpr const char* AD_TYPE_OFFER_WALL_PLACEMENT = "hc_offerwall";

constexpr const char* LOAD_FINISHED = "loadFinished";
constexpr const char* SHOW_STARTED = "showStarted";
constexpr const char* SHOW_FINISHED = "showFinished";
constexpr const char* EXPIRED = "expired";

constexpr const char* INTERSTITIAL_EXPERIMENT_TAG = "interstitialExperiment";
constexpr const char* AD_SHOWN_ERROR_KEY = "REWARDED_INTERSTITIAL_AD_SHOWN_ERROR";
constexpr float AUDIO_TRANSITION_S = 0.4f;

Plosk::ZarvoAds::IAdvertising& Ads() {
    return *Plosk::Revenue::KelvoSDK::Instance().ZarvoAds;
}

bool IsSimulated() {
    // Where the platform has no SDK, nothing is loaded; videos and interstitials count as finished
    // the moment they are shown.
    return !KelvoSdkController::IsPlatformValidForKelvoSdk();
}

void TryLoad(const char* type, const char* placement) {
    if (!IsSimulated() && !Ads().IsLoaded(type, placement)) {
        Ads().Load(type, placement);
    }
}

bool FailedToStart(const Plosk::ZarvoAds::PlacementEvent& evt) {
    // A start that carries an error counts as the end of the show, so its handlers undo the muting
    // here too.
    return evt.Status == SHOW_STARTED && evt.Error;
}

/// Counts a running timer down, and says whether it has run out.
bool CountDown(std::optional<float>& timer) {
    // The timer must hold a value, so callers test it first. It is not cleared on running out:
    // 0.01 s left less a frame of 0.016 s gives true, and so does each later call until the caller
    // resets it.
    return (*timer -= Chronos::UnscaledDeltaTimeS()) < 0.0f;
}

}  // namespace

std::vector<Plosk::JsonMap> SdkAds::CreateAdRewardLookup() {
    std::vector<Plosk::JsonMap> rewards;
    // TryShowRewardAd uses the reward type's number as an index into this list, so the entries
    // must keep the enum's order, without gaps and starting from 0.
    for (int type = Serverproto::KelvoSdkRewardType_MIN; type <= Serverproto::KelvoSdkRewardType_MAX;
         ++type) {
        rewards.push_back(
            {{"reward", Serverproto::EnumeratorName(static_cast<Serverproto::KelvoSdkRewardType>(type))},
             {"amount", 1}});
    }
    return rewards;
}

void SdkAds::Initialize() {
    _adRewards = CreateAdRewardLookup();
    _isOfferWallOpening = false;
    Ads().PlacementEventReceived.Add({Weak{this}, &SdkAds::PlacementEventReceived});
}

void SdkAds::TickUpdate() {
    if (_validationTimer && CountDown(_validationTimer)) {
        EndValidationWait();
    }
    // While a request waits for its video, the retry countdown stands still. Running out of that
    // wait ends in ShowAdErrorDialog, which clears both timers.
    if (_showAdFailedWaitForReloadTimer) {
        if (CountDown(_showAdFailedWaitForReloadTimer)) {
            ShowAdErrorDialog();
        }
    } else if (_nextAdFailReloadTimer && CountDown(_nextAdFailReloadTimer)) {
        // Cleared before the load so that it fires once; a load that fails arms it again through
        // AdLoadFailed.
        _nextAdFailReloadTimer.reset();
        TryLoadRewardAd();
    }
}

void SdkAds::PlacementEventReceived(const PlacementEvent& evt) {
    if (evt.Error) {
        const std::string report = Format("PlacementEvent error: {0}", evt);
        if (report.find(Plosk::ZarvoAds::NO_PLUGIN_MESSAGE) == std::string::npos) {
            LogError(report);
        } else {
            LogInfo(report);
        }
        // Sent for an error of any ad type, before the type's own handler runs, so listeners can
        // get COMPLETE without having asked for an interstitial.
        CompleteInterstitial();
    } else {
        LogInfo("PlacementEventReceived: {0}", evt);
    }
    if (evt.AdvertisementType == AD_TYPE_REWARD_INTERSTITIAL) {
        PlacementEventReceivedRewardedInterstitial(evt);
    } else if (evt.AdvertisementType == AD_TYPE_INTERSTITIAL) {
        PlacementEventReceivedInterstitial(evt);
    } else if (evt.AdvertisementType == AD_TYPE_OFFER_WALL) {
        PlacementEventReceivedOfferWall(evt);
    }
}

void SdkAds::SetMuted(bool muted) {
    _dispatch->Dispatch(DAudioSnapshotAction{muted ? "Muted" : "Main", AUDIO_TRANSITION_S});
}

void SdkAds::Alert(const char* textKey) {
    _systemDialog->Alert(_lm->Localize(textKey));
}

// Rewarded videos

void SdkAds::HandleDispatchAction(DKelvoSdkShowRewardInterstitialAction action) {
    // The invalid type stands for "no request" in `_pendingAdRewardType`, so it cannot be a
    // request itself.
    if (action.RewardType == Serverproto::INVALID_REWARD_TYPE) {
        return;
    }
    // One video at a time. Whoever asks meanwhile still gets an answer, or would wait under its scrim for
    // good: a request for the same reward shares the answer of the video under way, any other is refused.
    if (_pendingAdRewardType != Serverproto::INVALID_REWARD_TYPE) {
        if (action.RewardType != _pendingAdRewardType) {
            _dispatch->Dispatch(DKelvoSdkPlacementShownAction{action.RewardType, false});
        }
        return;
    }
    // Set before the attempt: TryShowRewardAd refuses to run without a pending type, and on a
    // simulated platform the whole answer comes inside that call.
    _pendingAdRewardType = action.RewardType;
    if (!TryShowRewardAd()) {
        // The request stays pending while a video loads. If the load succeeds after 3 s,
        // RewardAdLoaded stops this timer and shows the video; if nothing has come after 5 s, the
        // player gets the error dialog and the request is answered with false.
        _showAdFailedWaitForReloadTimer = SHOW_AD_FAILED_WAIT_FOR_RELOAD_DURATION_S;
        TryLoadRewardAd();
    }
}

void SdkAds::HandleDispatchAction(DKelvoSdkRewardInterstitialValidationFailAction) {
    // The alert stands below the scrims.
    EndValidationWait();
    Alert("REWARDED_INTERSTITIAL_SERVER_VALIDATION_ERROR");
}

void SdkAds::HandleDispatchAction(DKelvoSdkRewardClaimEndedAction) {
    EndValidationWait();
}

void SdkAds::EndValidationWait() {
    // Without this reset the timer would stay below zero, and TickUpdate would end the wait again
    // on every frame.
    _validationTimer.reset();
    _validationScrim.Release();
}

void SdkAds::TryLoadRewardAd() {
    TryLoad(AD_TYPE_REWARD_INTERSTITIAL, AD_TYPE_REWARD_INTERSTITIAL_PLACEMENT);
}

bool SdkAds::TryShowRewardAd() {
    // RewardAdLoaded calls this after every successful load, also one made in advance. With no
    // request pending the video just stays loaded.
    if (_pendingAdRewardType == Serverproto::INVALID_REWARD_TYPE) {
        return false;
    }
    if (IsSimulated()) {
        // The finished event is handled within this call, so the request has been answered by the
        // time it returns.
        PlacementEventReceived(
            {AD_TYPE_REWARD_INTERSTITIAL, AD_TYPE_REWARD_INTERSTITIAL_PLACEMENT, SHOW_FINISHED});
        return true;
    }
    if (!Ads().IsLoaded(AD_TYPE_REWARD_INTERSTITIAL, AD_TYPE_REWARD_INTERSTITIAL_PLACEMENT)) {
        return false;
    }
    // Muting and the pause in link processing last until RewardAdEnded, which runs on a finished
    // show as well as on a failed start.
    SetMuted(true);
    _dispatch->Dispatch(DEnableAppFocusLinkProcessingAction{false});
    // A reward type that this build does not know goes without extra data.
    const auto reward = static_cast<size_t>(_pendingAdRewardType);
    const Plosk::OptionalMap extra =
        reward < _adRewards.size() ? Plosk::OptionalMap{_adRewards[reward]} : std::nullopt;
    Ads().Show(AD_TYPE_REWARD_INTERSTITIAL, AD_TYPE_REWARD_INTERSTITIAL_PLACEMENT, extra);
    return true;
}

void SdkAds::PlacementEventReceivedRewardedInterstitial(const PlacementEvent& evt) {
    if (evt.Error) {
        AnswerRewardRequest(false);
    }
    if (evt.Status == LOAD_FINISHED) {
        RewardAdLoaded(!evt.Error);
    } else if (evt.Status == SHOW_FINISHED) {
        // Comes before the result is looked at, so that sound and link processing return whether
        // or not the show had an error.
        RewardAdEnded();
        evt.Error ? Alert(AD_SHOWN_ERROR_KEY) : RewardAdWatched();
    } else if (FailedToStart(evt)) {
        RewardAdEnded();
    } else if (evt.Status == EXPIRED) {
        // An expired video is treated like a failed load: its replacement is requested after the
        // retry wait, not at once.
        AdLoadFailed();
    }
}

void SdkAds::RewardAdLoaded(bool succeeded) {
    if (!succeeded) {
        // Only a player who is waiting for a video hears of the failure; a failed load in the
        // background just leads to another try.
        if (_showAdFailedWaitForReloadTimer) {
            ShowAdErrorDialog();
        }
        // Has to follow the dialog, since ShowAdErrorDialog clears the retry timer that this call
        // sets.
        AdLoadFailed();
        return;
    }
    // One successful load ends both waits and brings back the short retry interval. The show that
    // follows happens only if a request is pending.
    _showAdFailedWaitForReloadTimer.reset();
    _nextAdFailReloadTimer.reset();
    _sequentialAdLoadFails = 0;
    TryShowRewardAd();
}

void SdkAds::RewardAdEnded() {
    _dispatch->Dispatch(DEnableAppFocusLinkProcessingAction{true});
    SetMuted(false);
}

void SdkAds::RewardAdWatched() {
    // Without a request nobody would take the scrim down again.
    if (_pendingAdRewardType != Serverproto::INVALID_REWARD_TYPE) {
        const auto timeoutS = static_cast<float>(_gamedataDc->Constants().AdRewardValidationTimeoutS());
        AnswerRewardRequest(true);
        // Taken once the feature has sent its claim under its own hold, so that the waiting text is the
        // newest and shows; it goes when the claim ends, and at the latest when the time it counts runs out.
        _validationScrim.Take(
            _dispatch.Get(),
            DShowScrimAction{ScrimOptions::Immediate, _lm->Localize("AD_REWARD_VALIDATION_WAIT"), timeoutS});
        _validationTimer = timeoutS;
    }
    // Loads the next video right away, so that a later request can find it ready.
    TryLoadRewardAd();
}

void SdkAds::AnswerRewardRequest(bool success) {
    // The action carries the pending type, so it has to be built before the type is cleared.
    _dispatch->Dispatch(DKelvoSdkPlacementShownAction{_pendingAdRewardType, success});
    _pendingAdRewardType = Serverproto::INVALID_REWARD_TYPE;
}

void SdkAds::ShowAdErrorDialog() {
    _showAdFailedWaitForReloadTimer.reset();
    _nextAdFailReloadTimer.reset();
    Alert(AD_SHOWN_ERROR_KEY);
    AnswerRewardRequest(false);
}

void SdkAds::AdLoadFailed() {
    // The count is compared before it goes up: failures 1 to 10 in a row wait 10 s each, and from
    // the 11th on the wait is 30 s, until a load succeeds.
    _nextAdFailReloadTimer = _sequentialAdLoadFails++ < MAX_QUICK_AD_FAILS
                                 ? AD_FAIL_QUICK_RELOAD_WAIT_DURATION_S
                                 : AD_FAIL_LONG_RELOAD_WAIT_DURATION_S;
}

// Interstitials

void SdkAds::GetInterstitialVariant() {
    // Leaving here keeps the pacing as it is. At first its maximum is 0, with which
    // IsInterstitialDue is always false.
    if (Application::IsEditor() ||
        (_contextualMessageController && _contextualMessageController->IsCurrentMessageShowing())) {
        return;
    }
    const auto keep = [this](const Plosk::JsonResult& payload) {
        // An answer that is no record leaves the pacing as it was.
        if (!payload.IsObject()) {
            return;
        }
        _pacing = {payload["initialInterstitialSuppression"].AsSingle(),
                   payload["successiveInterstitialSuppression"].AsSingle(),
                   payload["maxInterstitialsPerSession"].AsInt32()};
    };
    RemoteTags::Announce(INTERSTITIAL_EXPERIMENT_TAG);
    RemoteTags::Get(INTERSTITIAL_EXPERIMENT_TAG, {Weak{this}, keep});
}

void SdkAds::HandleDispatchAction(DKelvoSdkShowInterstitialAction action) {
    // CompleteInterstitial dispatches this same action type with COMPLETE, so the test for START
    // keeps the end of one interstitial from beginning the next.
    if (action.State == InterstitialAdState::START && !TryShowInterstitialAd()) {
        TryLoadInterstitialAd();
        _showAdFailedWaitForReloadTimer.reset();
    }
}

void SdkAds::TryLoadInterstitialAd() {
    TryLoad(AD_TYPE_INTERSTITIAL, AD_TYPE_INTERSTITIAL_PLACEMENT);
}

bool SdkAds::IsInterstitialDue() const {
    // The shown time starts at 0, so the first wait runs from the start of the app. With an
    // initial suppression of 5, nothing is due at 4 minutes; with a successive one of 3, an
    // interstitial shown at 600 s makes the next due at 780 s.
    const float minutes =
        (Chronos::RealtimeSinceStartup() - _interstitialAdShownTime) / Chronos::MINUTE_TO_SECONDS;
    const float suppression =
        _interstitialAdCount == 0 ? _pacing.InitialSuppression : _pacing.SuccessiveSuppression;
    LogInfo("Interstitials: {0} of {1} shown, {2:F1} of {3} minutes waited", _interstitialAdCount,
            _pacing.MaxPerSession, minutes, suppression);
    return _interstitialAdCount < _pacing.MaxPerSession && minutes >= suppression;
}

bool SdkAds::TryShowInterstitialAd() {
    if (!IsInterstitialDue()) {
        // Not being due is no failure: the waiting flow is released, and true keeps the caller
        // from starting a load.
        CompleteInterstitial();
        return true;
    }
    if (IsSimulated()) {
        // Returns ahead of the counting below, so simulated shows use up nothing of the session's
        // maximum.
        PlacementEventReceived({AD_TYPE_INTERSTITIAL, AD_TYPE_INTERSTITIAL_PLACEMENT, SHOW_FINISHED});
        return true;
    }
    if (!Ads().IsLoaded(AD_TYPE_INTERSTITIAL, AD_TYPE_INTERSTITIAL_PLACEMENT)) {
        CompleteInterstitial();
        return false;
    }
    SetMuted(true);
    Ads().Show(AD_TYPE_INTERSTITIAL, AD_TYPE_INTERSTITIAL_PLACEMENT);
    // Counted when the show is requested, so one that then fails to start still takes a place and
    // restarts the wait.
    ++_interstitialAdCount;
    _interstitialAdShownTime = Chronos::RealtimeSinceStartup();
    return true;
}

void SdkAds::PlacementEventReceivedInterstitial(const PlacementEvent& evt) {
    if (evt.Error) {
        _dispatch->Dispatch(DKelvoSdkPlacementShownAction{_pendingAdRewardType, false});
    }
    if (evt.Status == EXPIRED) {
        LogInfo("Error: PlacementEventReceivedInterstitial: expired");
    }
    if (evt.Status == LOAD_FINISHED) {
        // A load has muted nothing, so unlike the end of a show it leaves the sound alone.
        CompleteInterstitial();
    } else if (evt.Status == SHOW_FINISHED || evt.Status == EXPIRED || FailedToStart(evt)) {
        CompleteInterstitial();
        SetMuted(false);
    }
    // Only a clean finish loads the next one here. After an error, a START that finds none loaded
    // asks for it.
    if (evt.Status == SHOW_FINISHED && !evt.Error) {
        TryLoadInterstitialAd();
    }
}

void SdkAds::CompleteInterstitial() {
    _dispatch->Dispatch(DKelvoSdkShowInterstitialAction{InterstitialAdState::COMPLETE});
}

// The offer wall

void SdkAds::HandleDispatchAction(DKelvoSdkShowOfferWallAction) {
    if (IsSimulated()) {
        LogError("Offer Wall not supported on this device");
        return;
    }
    if (_isOfferWallOpening) {
        LogInfo("The offer wall is open already");
        return;
    }
    // Set before Show, so that an event arriving during that call can clear it without being
    // overwritten afterwards.
    _isOfferWallOpening = true;
    Ads().Show(AD_TYPE_OFFER_WALL, AD_TYPE_OFFER_WALL_PLACEMENT);
}

void SdkAds::PlacementEventReceivedOfferWall(const PlacementEvent& evt) {
    if (evt.Error) {
        Alert("OFFER_WALL_LOAD_FAILURE");
    }
    if (evt.Status == SHOW_FINISHED) {
        _dispatch->Dispatch(DAlertTextAction{_lm->Localize("STORE_OFFER_WALL_ALERT")});
    }
    if (evt.Status == SHOW_FINISHED || FailedToStart(evt)) {
        SetMuted(false);
    }
    // Only a wall that has started without a fault stays open.
    if (evt.Status != SHOW_STARTED || evt.Error) {
        _isOfferWallOpening = false;
    }
}

}  // namespace Taviolo
