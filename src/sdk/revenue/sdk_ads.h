#pragma once

#include <optional>

#include "framework/dialogs/scrim_hold.h"
#include "sdk/ads/advertising.h"
#include "sdk/json/json_result.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Tessark {
class IContextualMessageController;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class SystemDialogManager;

/// Rewarded videos, interstitials and the offer wall. It keeps a video loaded and paces the interstitials;
/// the feature that asked for a video claims its reward.
class SdkAds final : public Object,
                     public Loggable<LogCategory::KelvoSdk>,
                     public Handles<DKelvoSdkShowRewardInterstitialAction, DKelvoSdkShowOfferWallAction,
                                    DKelvoSdkRewardInterstitialValidationFailAction,
                                    DKelvoSdkShowInterstitialAction, DKelvoSdkRewardClaimEndedAction> {
public:
    static constexpr float AD_FAIL_QUICK_RELOAD_WAIT_DURATION_S = 10.0f;
    static constexpr float AD_FAIL_LONG_RELOAD_WAIT_DURATION_S = 30.0f;
    static constexpr int MAX_QUICK_AD_FAILS = 10;
    static constexpr float SHOW_AD_FAILED_WAIT_FOR_RELOAD_DURATION_S = 5.0f;

    void Initialize();
    void TickUpdate();
    void TryLoadRewardAd();
    void TryLoadInterstitialAd();
    /// The extra data of a rewarded video, at the position of its reward type: the reward's name, and one.
    static std::vector<Plosk::JsonMap> CreateAdRewardLookup();
    /// Fetches the pacing. Until it has come, no interstitial is shown.
    void GetInterstitialVariant();

private:
    using PlacementEvent = Plosk::ZarvoAds::PlacementEvent;

    struct InterstitialVariantPayload {
        /// Minutes from the start of the app, and from the interstitial before.
        float InitialSuppression = 0.0f;
        float SuccessiveSuppression = 0.0f;
        int MaxPerSession = 0;
    };

    void HandleDispatchAction(DKelvoSdkShowRewardInterstitialAction action) override;
    void HandleDispatchAction(DKelvoSdkShowOfferWallAction action) override;
    void HandleDispatchAction(DKelvoSdkRewardInterstitialValidationFailAction action) override;
    void HandleDispatchAction(DKelvoSdkShowInterstitialAction action) override;
    void HandleDispatchAction(DKelvoSdkRewardClaimEndedAction action) override;

    void PlacementEventReceived(const PlacementEvent& evt);
    void PlacementEventReceivedRewardedInterstitial(const PlacementEvent& evt);
    void PlacementEventReceivedInterstitial(const PlacementEvent& evt);
    void PlacementEventReceivedOfferWall(const PlacementEvent& evt);

    bool TryShowRewardAd();
    void RewardAdLoaded(bool succeeded);
    void RewardAdEnded();
    void RewardAdWatched();
    void AnswerRewardRequest(bool success);
    void EndValidationWait();
    void ShowAdErrorDialog();
    void AdLoadFailed();

    bool IsInterstitialDue() const;
    /// False when one is due but none is loaded.
    bool TryShowInterstitialAd();
    void CompleteInterstitial();

    void SetMuted(bool muted);
    void Alert(const char* textKey);

    Inject<DispatchSystem> _dispatch{this};
    Inject<SystemDialogManager> _systemDialog{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    InjectOptional<IContextualMessageController> _contextualMessageController{this};

    std::vector<Plosk::JsonMap> _adRewards;
    Serverproto::KelvoSdkRewardType _pendingAdRewardType{};
    std::optional<float> _nextAdFailReloadTimer;
    std::optional<float> _showAdFailedWaitForReloadTimer;
    /// The waiting text over the reward's claim, from the end of a video until the claim ends, or until the
    /// time-out that the text counts: a feature that has gone meanwhile claims nothing.
    ScrimHold _validationScrim;
    std::optional<float> _validationTimer;
    int _sequentialAdLoadFails = 0;
    /// From the offer wall's show until it has finished or failed: the wall covers the game only once the
    /// plug-in has opened it, and a second tap of its button meanwhile would open it again.
    bool _isOfferWallOpening = false;

    InterstitialVariantPayload _pacing;
    int _interstitialAdCount = 0;
    float _interstitialAdShownTime = 0.0f;
};

}  // namespace Taviolo
