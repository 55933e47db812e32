#pragma once

#include <vector>

#include "app/model/account_actions.h"
#include "engine/core/app_static.h"
#include "engine/core/date_time.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/application_lifecycle_actions.h"
#include "home/model/home_actions.h"
#include "home/model/title_actions.h"
#include "home/screen/home_game_state.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Serverproto {
class ChapterService;
class PlayerService;
class StoreService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class AssetCollection;
class AssetRegistry;
class LocalizationManager;
class Procrastinator;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class AppRatingController;
class CardProgressTrackerUtility;
class CardUnlockTrackerController;
class ChatPreviewController;
class ClubDomainController;
class DeepLinkHandler;
class EventDomainController;
class FeatureLockController;
class GamedataDomainController;
class HelpdeskController;
class HomeScene;
class HomeServiceUtility;
class HomeView;
class HudController;
class KelvoSdkController;
class LeaderboardChallengeDomainController;
class LtaPhaseController;
class MarqueeGroup;
class PassportSeasonUtility;
class PlayerDomainController;
class PlayerServiceUtility;
class StoreDomainController;
class SystemDialogManager;
class TitleController;
struct DLeaderboardChallengesUpdatedAction;
struct DLtaPhaseElapsedAction;
struct DPlayerLevelUpAction;
struct DPlayerXpContainerAction;
struct DScheduledEventDomainUpdatedAction;
struct DHomeDailyActivityButtonAction;
struct DStoreDataChangedAction;
struct DStoreItemAction;
struct DPlayerChangeProcessedAction;

/// Runs the home screen: loads its scene and view side by side, waits for the title's case to open when the
/// app has just started, offers what must interrupt the arrival, and turns taps and home data into moves
/// and changes on screen.
class HomeController final
    : public AFeatureController,
      public Handles<DHomeViewAction, DPlayerXpContainerAction, DTitleViewAction, DPopupControllerAction,
                     DCardUnlockTrackerViewAction, DHomeDailyEventsResponse,
                     DScheduledEventDomainUpdatedAction, DHomeTowerStatusResponse, DApplicationFocusAction,
                     DHomeKothResponse, DHomeStoreResponse, DHomeClubWarResponse, DHomeClubDonationsResponse,
                     DPlayerLevelUpAction, DPlayerActivityUpdatedAction, DHomePvpResponse,
                     DHomeBattleSelectResponse, DReloadHomeCarouselAction, DStoreDataChangedAction,
                     DHomeDailyActivityButtonAction, DHomeRaidsStatusResponse,
                     DLeaderboardChallengesUpdatedAction, DHomeScheduledEventsResponse,
                     DLtaPhaseElapsedAction, DStoreItemAction, DPlayerChangeProcessedAction,
                     DLockableFeatureUpdatedDynamicMessage> {
public:
    static constexpr size_t NUM_DAILY_ACTIVITY_PREVIEWS = 1;
    static constexpr TimeSpan MARQUEE_EVENTS_CYCLE_TIME = TimeSpan::FromSeconds(10);
    static constexpr TimeSpan HELPDESK_MESSAGE_CHECK_INTERVAL_TIME = TimeSpan::FromSeconds(10);

    /// The marquee goes on where the last visit left it.
    static inline AppStatic<int32_t> s_currentMarqueeEventIndex{0};
    /// Whether a visit has built the marquee from the events' and the challenges' own reports. Their domains
    /// keep what they were told, so a later visit shows it at once rather than an empty marquee until home's
    /// answer comes.
    static inline AppStatic<bool> s_hasBuiltMarquee{false};

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleBackButton(const Ref<AView>& view) override;
    Ref<GameStateTransitionContext> CreateContext() override;

    // Arrival.
    void LoadScene(Action finished);
    void LoadView(Action finished);
    void InitializationJobsFinished();
    void FinishInitialization();
    bool ProcessInitializationSequence();
    bool CanShowPopup(Type popupControllerType);
    void OpenPopup(Type popupControllerType, const Ref<ITransitionContext>& context = nullptr);
    void ShowEmailConnect();
    void OpenBattleSelection();
    void ShowHud();
    void FetchHomeData();
    /// Notes that home's sections are now those of the server's day that is running.
    void SectionsOfTheDayAsked();
    /// A home left open past the server's day's end asks for that day's sections again.
    void FollowTheDay();
    bool IsShutdownOrUninitialized() const { return IsShutdown() || !_featureInitialized; }
    /// Home's reads: all that it shows, the chapters and the carousel.
    void ReadHome();
    /// For the failure of one of home's reads. One whose answer never came, as when a lost answer of another
    /// call takes the connection down with it, leaves home stale: home is read again once the player's record
    /// has been, as the screen whose call was lost has it read, or as the next connection does. Home's reads
    /// go out together, and the first of them to fail says so for all: one alert for each time home reads,
    /// whatever and however many of them fail.
    void HomeReadFailed(uint64_t round, int64_t code);
    /// The failure callback of home's reads that go out now, a round of their own.
    Callback<void(int64_t code)> NewHomeReadRound();

    // Invitations.
    void ProcessFriendInvite(Action finished);
    void AddFriendFromInvite(const std::string& inviterId, const Action& finished);
    void ClearFriendInvite();
    void ProcessBuddyInvite(Action finished);

    // Marquee.
    void SetMarqueeEventGroups();
    void SetCurrentMarqueeEvent();
    void MarqueeImagesLoaded(const Ref<AssetCollection>& images);
    void ShowNextMarqueeEvent();

    // Updates.
    void RefreshActivitiesOrPromotionWidgets();
    void SetCarouselContent();
    void CarouselItemsArrived(uint64_t requestNumber,
                              const Message<Serverproto::CarouselItemsResponse>& response);
    void SetClubSupportCount();
    void SetBonusLootStatus();
    void SetClubWarStatus(const Serverproto::HomeClubWarResponse& clubWar);
    void PlayRecentlyUnlockedAnimations();

    // Taps.
    void Navigate(DHomeViewAction::Type type);
    void LogProgressEvent(std::string name, std::string step, std::string area);
    void EnterSocial();
    void EnterClubWar();

    void HandleDispatchAction(DHomeViewAction action) override;
    void HandleDispatchAction(DPlayerXpContainerAction action) override;
    void HandleDispatchAction(DTitleViewAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DCardUnlockTrackerViewAction action) override;
    void HandleDispatchAction(DHomeDailyEventsResponse action) override;
    void HandleDispatchAction(DScheduledEventDomainUpdatedAction action) override;
    void HandleDispatchAction(DHomeTowerStatusResponse action) override;
    void HandleDispatchAction(DApplicationFocusAction action) override;
    void HandleDispatchAction(DHomeKothResponse action) override;
    void HandleDispatchAction(DHomeStoreResponse action) override;
    void HandleDispatchAction(DHomeClubWarResponse action) override;
    void HandleDispatchAction(DHomeClubDonationsResponse action) override;
    void HandleDispatchAction(DPlayerLevelUpAction action) override;
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override;
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void HandleDispatchAction(DHomePvpResponse action) override;
    void HandleDispatchAction(DHomeBattleSelectResponse action) override;
    void HandleDispatchAction(DReloadHomeCarouselAction action) override;
    void HandleDispatchAction(DStoreDataChangedAction action) override;
    void HandleDispatchAction(DHomeDailyActivityButtonAction action) override;
    void HandleDispatchAction(DHomeRaidsStatusResponse action) override;
    void HandleDispatchAction(DLeaderboardChallengesUpdatedAction action) override;
    void HandleDispatchAction(DHomeScheduledEventsResponse action) override;
    void HandleDispatchAction(DLtaPhaseElapsedAction action) override;
    void HandleDispatchAction(DStoreItemAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<StoreDomainController> _storeDC{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<LeaderboardChallengeDomainController> _leaderboardChallengeDC{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CardUnlockTrackerController> _cardUnlockTrackerController{this};
    Inject<TitleController> _titleController{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<ChatPreviewController> _chatPreviewController{this};
    Inject<AppRatingController> _appRatingController{this};
    Inject<HomeServiceUtility> _homeServiceUtility{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<HelpdeskController> _helpdeskController{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<HudController> _hudController{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<CardProgressTrackerUtility> _cardProgressTrackerUtility{this};
    Inject<AssetRegistry> _marqueeEventsRegistry{this};
    Inject<ClubDomainController> _clubDC{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<Serverproto::ChapterService> _chapterService{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<PlayerServiceUtility> _playerServiceUtility{this};

    Ref<HomeView> _view;
    Ref<HomeScene> _homeScene;
    Ref<HomeGameState::Context> _context;
    Message<Serverproto::HomePvpResponse> _cachedPvpResponse;
    Message<Serverproto::HomeBattleSelectResponse> _cachedBattleSelectResponse;
    std::vector<Ref<MarqueeGroup>> _marqueeEventGroups;
    Ref<AssetCollection> _marqueeEventsAssetCollection;
    /// The end, in server seconds, of the day whose counts home's sections show; 0 before they are asked.
    uint64_t _sectionsDayEnd = 0;
    /// The end, in server seconds, of the bonus loot that the battle button counts down; 0 for none, or for
    /// one that was over when it was read.
    uint64_t _bonusLootEnd = 0;
    DateTime _showNextMarqueeEventTime = DateTime::Max();
    DateTime _helpdeskCheckNextMessageEventTime = DateTime::Max();
    bool _eventsLoaded = false;
    bool _leaderboardChallengesLoaded = false;
    bool _isComingFromTitle = false;
    Ref<LtaPhaseController> _ltaPhaseController;
    /// Holds the player's taps while the platform checks the e-mail address, whatever opens meanwhile.
    ScrimHold _emailScrim;
    /// Counts the carousel's rebuilds: only the latest one's reply fills it.
    uint64_t _carouselRequestNumber = 0;
    /// Set while a read of home's has had no answer, until home is read again.
    bool _isHomeReadDue = false;
    /// Counts the times home reads; the carousel's rebuilds read within the last.
    uint64_t _homeReadRound = 0;
    /// The latest round whose failure the player was told of.
    uint64_t _homeReadFailureTold = 0;
};

}  // namespace Taviolo
