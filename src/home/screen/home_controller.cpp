#include "home/screen/home_controller.h"

#include <algorithm>

#include "app/email_connect/email_connect_controller.h"
#include "app/kit/dialogs/quit_question.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/refusal_alert.h"
#include "app/services/app_rating_controller.h"
#include "app/services/cloud_services_controller.h"
#include "app/services/deep_link_handler.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/helpdesk_controller.h"
#include "engine/core/saturating.h"
#include "engine/device/application.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/assets/asset_collection.h"
#include "framework/assets/asset_registry.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_config.h"
#include "home/screen/home_scene.h"
#include "home/screen/home_view.h"
#include "home/screen/marquee_group.h"
#include "home/services/home_service_utility.h"
#include "home/services/hud_controller.h"
#include "home/services/title_controller.h"
#include "net/services/chapter_service.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "player/services/player_service_utility.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/services/chat_preview_controller.h"
#include "social/pvp/arena/pvp_mode_game_state.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "store/model/store_actions.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

REGISTER_TYPE(HomeController);

class DailyLoginController;
class HomeBattleSelectionController;
class DailyRewardController;
class PlayerLevelUpController;

namespace {

constexpr std::string_view HOME_SCENE_ASSET = "env_home_screen/home_screen";
constexpr std::string_view VGP_PLACEMENT = "home_screen";
constexpr int64_t REQUESTED_FRIEND_HAS_FULL_FRIEND_LIST = Serverproto::RequestedFriendHasFullFriendList;

/// Whether the server's answer to an invitation's friend request says that asking again cannot succeed: the
/// player is not known, is oneself, is asked or a friend already, or a list is full. Such an invitation is
/// spent; kept, it would be asked again, in vain, at every visit to home.
bool IsInvitationRefusedForGood(int64_t code) {
    return code == Serverproto::NotFound ||
           (code >= Serverproto::RequestedFriendSelf && code <= Serverproto::PlayerHasFullFriendList);
}

}  // namespace

void HomeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<HomeGameState::Context>(context);
    _isComingFromTitle = _titleController->IsActive();
    _dispatchSystem->Dispatch(DClearItemFindIdAction{});

    const auto executor = New<AsyncJobExecutor>();
    executor->Add({this, [this](Action finished) {
                       _chatPreviewController->Initialize(finished, false, Serverproto::InvalidChannel);
                       _ltaPhaseController = Scope().Instantiate<LtaPhaseController>();
                       _ltaPhaseController->Initialize();
                   }});
    executor->Add({this, &HomeController::LoadScene});
    executor->Add({this, &HomeController::LoadView});
    executor->Add({this, &HomeController::ProcessFriendInvite});
    executor->Add({this, &HomeController::ProcessBuddyInvite});
    executor->Execute({this, &HomeController::InitializationJobsFinished});

    _helpdeskCheckNextMessageEventTime = Chronos::SyncedRealTimeUtc() + HELPDESK_MESSAGE_CHECK_INTERVAL_TIME;
    _helpdeskController->RequestUnreadMessageCount();
}

void HomeController::LoadScene(Action finished) {
    const auto loaded = [this, finished](const Ref<HomeScene>& scene) {
        _homeScene = scene;
        if (!_isComingFromTitle) {
            _homeScene->ShowTower(_homeServiceUtility->LastKnownTowerId().Get());
            _homeScene->Show(true);
        }
        finished();
    };
    const auto failed = [this] { FeatureInitializeFailed("The home scene could not be loaded"); };
    LoadAndRegisterScene<HomeScene>(HOME_SCENE_ASSET, {this, loaded}, {this, failed});
}

void HomeController::LoadView(Action finished) {
    const auto loaded = [this, finished](const Ref<HomeView>& view) {
        _view = view;
        _view->QueueRecentlyUnlockedAnimations();
        RefreshActivitiesOrPromotionWidgets();
        SetClubSupportCount();
        if (!_isComingFromTitle) {
            _view->Show(true);
        }
        _view->SetVipStatus();
        if (const Gamedata::OfferWallSpecial* special = _gamedataDC->GetOfferWallSpecial()) {
            _view->ShowOfferWallSpecialIndicator(true, Str(special->SpecialTextKey()));
        }
        finished();
    };
    LoadAndRegisterView<HomeView>({this, loaded}, false);
}

void HomeController::InitializationJobsFinished() {
    if (IsShutdown()) {
        return;
    }
    _view->SetupWorldScene(_homeScene);
    SetMarqueeEventGroups();
    const Callback<void(int64_t code)> failed = NewHomeReadRound();
    _homeServiceUtility->FetchHomeData({this, &HomeController::IsShutdown}, failed);
    SectionsOfTheDayAsked();
    _chapterService->SyncQuestChapters(NewMessage<Serverproto::SyncChaptersRequest>(),
                                       {.failure = failed, .silence = {this, &HomeController::IsShutdown}});
    if (_isComingFromTitle) {
        // Home stands loaded behind the title, which waits for the player's tap: the way here is over.
        HideAllScrims();
        _dispatchSystem->Unregister<DHomeViewAction>(this);
        _dispatchSystem->Dispatch(DHideTitleViewAction{});
    } else {
        ShowHud();
        _chatPreviewController->Show(true);
        FinishInitialization();
    }
    _dispatchSystem->Dispatch(DSocialPvpClearInvalidChallengeList{});
}

void HomeController::HandleDispatchAction(DTitleViewAction action) {
    if (action.ActionType != DTitleViewAction::Type::CaseOpeningCompleted || !_view || !_homeScene) {
        return;
    }
    _view->Show(true);
    _homeScene->ShowTower(_homeServiceUtility->LastKnownTowerId().Get());
    _homeScene->Show(true);
    ShowHud();
    const float animationS = _view->PlayTitleAnimations();
    _hudController->PlayTitleAnimations();
    _procrastinator->Delay({this,
                            [this] {
                                if (!IsShutdown()) {
                                    FinishInitialization();
                                }
                            }},
                           _view->InitializationDelayFromTitle());
    _procrastinator->Delay({this,
                            [this] {
                                if (!IsShutdown()) {
                                    _chatPreviewController->Show(true);
                                }
                            }},
                           animationS);
}

void HomeController::FinishInitialization() {
    FeatureInitializeFinish(_context);
    if (!ProcessInitializationSequence()) {
        PlayRecentlyUnlockedAnimations();
    }
    if (!IsShutdown()) {
        _dispatchSystem->Register<DHomeViewAction>(this);
    }
}

bool HomeController::CanShowPopup(Type popupControllerType) {
    return _popupControllerRegistry->CanShow(popupControllerType, false);
}

void HomeController::OpenPopup(Type popupControllerType, const Ref<ITransitionContext>& context) {
    _dispatchSystem->Dispatch(DPopupRequestAction{popupControllerType, context});
}

bool HomeController::ProcessInitializationSequence() {
    if (_deepLinkHandler->ProcessDeepLinkUri() || _deepLinkHandler->ProcessPushNotifDeepLink()) {
        return true;
    }
    if (_context && _context->ShowEmailConnectOnInit && CanShowPopup(TypeOf<EmailConnectController>())) {
        _context->ShowEmailConnectOnInit = false;
        ShowEmailConnect();
        return true;
    }
    if (_context && _context->ShowPvpModesOnInit &&
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::LimitedTimeArena, false)) {
        _context->ShowPvpModesOnInit = false;
        EnterState<PvpModeGameState>(
            New<PvpModeGameState::TransitionContext>(_cachedPvpResponse, _cachedBattleSelectResponse));
        return true;
    }
    if (_playerDC->PendingPlayerLevelUp() && CanShowPopup(TypeOf<PlayerLevelUpController>())) {
        OpenPopup(TypeOf<PlayerLevelUpController>());
        return true;
    }
    if (_playerDC->PendingPassportSeasonLevelUp() &&
        CanShowPopup(TypeOf<PassportSeasonLevelUpController>())) {
        OpenPopup(TypeOf<PassportSeasonLevelUpController>(),
                  PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned());
        return true;
    }
    if (_cardUnlockTrackerController->HasNewUnlocks()) {
        _cardUnlockTrackerController->Show();
        return true;
    }
    const bool showDailyLogin =
        CanShowPopup(TypeOf<DailyLoginController>()) && _playerDC->ShouldShowDailyLogin();
    const bool showDailyReward =
        CanShowPopup(TypeOf<DailyRewardController>()) && _playerDC->GetClaimableDailyReward() != 0;
    if (showDailyLogin || showDailyReward) {
        OpenPopup(TypeOf<DailyLoginAndRewardTabController>(),
                  DailyLoginAndRewardTabController::Context::OfPlayer(
                      &_playerDC->Record(), _playerDC->GetClaimableDailyReward(), false));
        return true;
    }
    if (_appRatingController->IsReadyToShowAppRatingPrompt()) {
        _appRatingController->ShowAppRatingPrompt();
        return true;
    }
    if (_context && _context->ShowBattleSelectionOnInit &&
        CanShowPopup(TypeOf<HomeBattleSelectionController>())) {
        _context->ShowBattleSelectionOnInit = false;
        OpenBattleSelection();
        return true;
    }
    const Gamedata::IdfaExp* idfa = _gamedataDC->GetIdfaExp();
    if (_kelvoSdkController->DoesAppTrackingTransparencyApply() &&
        !_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_SEEN_APP_TRACKING_TRANSPARENCY_CONSENT, false) &&
        idfa != nullptr && _playerDC->Record().level() >= uint64_t{idfa->PlayerLevelTrigger()}) {
        _kelvoSdkController->ShowAppTrackingTransparencyConsent();
        _sharedPrefs->SetBool(PlayerPrefsKeys::HAS_SEEN_APP_TRACKING_TRANSPARENCY_CONSENT, true);
        return true;
    }
    _dispatchSystem->Dispatch(
        DKelvoSdkShowVgp{.Placement = std::string(VGP_PLACEMENT), .AllowGameStateRedirection = true});
    return false;
}

void HomeController::ShowEmailConnect() {
    _emailScrim.Take(_dispatchSystem.Get());
    const auto answered = [this](const EVSResult& result) {
        _emailScrim.Release();
        OpenPopup(TypeOf<EmailConnectController>(), New<EmailConnectController::EmailConnectContext>(result));
    };
    _kelvoSdkController->GetEmailVerifyState({this, answered});
}

void HomeController::ShowHud() {
    DHudConfig config = DHudConfig::Default();
    config.LeftButton = HudLeftButton::None;
    config.RightButton = HudRightButton::Settings;
    config.GrandCampaignEnergy = true;
    AFeatureController::ShowHud(config);
}

void HomeController::FetchHomeData() {
    _homeServiceUtility->FetchHomeData({this, &HomeController::IsShutdownOrUninitialized},
                                       NewHomeReadRound());
    SectionsOfTheDayAsked();
}

void HomeController::ReadHome() {
    FetchHomeData();
    _chapterService->SyncQuestChapters(
        NewMessage<Serverproto::SyncChaptersRequest>(),
        {.failure = {this, [this, round = _homeReadRound](int64_t code) { HomeReadFailed(round, code); }},
         .silence = {this, &HomeController::IsShutdownOrUninitialized}});
    SetCarouselContent();
}

Callback<void(int64_t code)> HomeController::NewHomeReadRound() {
    const uint64_t round = ++_homeReadRound;
    return {this, [this, round](int64_t code) { HomeReadFailed(round, code); }};
}

// The side reads (stamps, expeditions) and the combined request only logged their failures, against the
// player who then looks at counts that may be out of date without a word: the first read of a round that
// fails says so, and the others of that round say nothing more, so that a network that takes them all
// down flashes one alert rather than one for each.
void HomeController::HomeReadFailed(uint64_t round, int64_t code) {
    if (InternalServiceError::IsUnanswered(code)) {
        _isHomeReadDue = true;
    }
    if (round != 0 && round <= _homeReadFailureTold) {
        return;
    }
    _homeReadFailureTold = round;
    AlertFailure(*_dispatchSystem, *_lm, code, "HOME_READ_FAILED");
}

// The record tells the end of the day it was read on, and is read again only on a change of screen; the days
// after it end a whole day apart. Asked now, the sections count the day that ends next.
void HomeController::SectionsOfTheDayAsked() {
    const int64_t now = Chronos::SyncedRealTimeUtc().ToUnixSeconds();
    // A day end of "never" (the largest unsigned) is far ahead, not a time before 1970.
    int64_t dayEnd = std::max(Saturating::Cast<int64_t>(_playerDC->Record().day_end_timestamp()),
                              Saturating::Cast<int64_t>(_sectionsDayEnd));
    if (dayEnd < now) {
        dayEnd += ((now - dayEnd - 1) / Chronos::SECONDS_IN_DAY + 1) * Chronos::SECONDS_IN_DAY;
    }
    _sectionsDayEnd = static_cast<uint64_t>(dayEnd);
}

// Home's daily events count the day's battles, and its club requests the help that mates ask of the day.
// Only those sections are asked again: the record, read here, would tell the day's turn to home first, and
// the screens that judge it by their own read (the daily rewards, the hill, the kept gains) would miss it.
// The bonus loot that the battle button counts down is asked again at its end, as a home entered then would
// show the next one; it ends with the day, so one read asks both.
void HomeController::FollowTheDay() {
    if (!_featureInitialized) {
        return;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const auto over = [now](uint64_t end) { return end != 0 && Chronos::FromServerTimestampS(end) < now; };
    const bool dayTurned = over(_sectionsDayEnd);
    const bool bonusLootEnded = over(_bonusLootEnd);
    if (!dayTurned && !bonusLootEnded) {
        return;
    }
    if (dayTurned) {
        SectionsOfTheDayAsked();
    }
    if (bonusLootEnded) {
        _bonusLootEnd = 0;
    }
    _homeServiceUtility->FetchDaySections({this, &HomeController::IsShutdownOrUninitialized},
                                          NewHomeReadRound(), dayTurned, bonusLootEnded);
}

void HomeController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    _chatPreviewController->TickUpdate();
    if (_ltaPhaseController) {
        _ltaPhaseController->TickUpdate();
    }
    FollowTheDay();
    const DateTime now = Chronos::SyncedRealTimeUtc();
    if (_marqueeEventGroups.size() > 1 && now > _showNextMarqueeEventTime) {
        ShowNextMarqueeEvent();
    }
    if (now > _helpdeskCheckNextMessageEventTime) {
        _helpdeskCheckNextMessageEventTime = now + HELPDESK_MESSAGE_CHECK_INTERVAL_TIME;
        _helpdeskController->RequestUnreadMessageCount();
    }
}

void HomeController::HandleDispatchAction(DApplicationFocusAction action) {
    if (action.Focus && _featureInitialized) {
        FetchHomeData();
    }
}

void HomeController::HandleBackButton(const Ref<AView>&) {
    QuitQuestion::Ask(*_dialogManager, *_lm);
}

Ref<GameStateTransitionContext> HomeController::CreateContext() {
    if (_context) {
        _context->ShowBattleSelectionOnInit = false;
        return _context;
    }
    _context = New<HomeGameState::Context>();
    return _context;
}

void HomeController::ProcessFriendInvite(Action finished) {
    const std::string inviterId = _sharedPrefs->GetString(CloudServicesController::FRIEND_INVITOR_KEY);
    if (inviterId.empty()) {
        finished();
        return;
    }
    if (inviterId == _playerDC->Record().id()) {
        LogError("Can't invite self");
        ClearFriendInvite();
        finished();
        return;
    }
    const auto listed = [this, inviterId,
                         finished](const Message<Serverproto::FriendsListResponse>& response) {
        const bool isFriend = std::ranges::any_of(response->friends(), [&inviterId](const auto& entry) {
            return entry.profile().id() == inviterId;
        });
        const auto friendCount = static_cast<uint64_t>(response->friends_size());
        if (isFriend || friendCount >= uint64_t{_gamedataDC->Constants().FriendListSize()}) {
            ClearFriendInvite();
            finished();
            return;
        }
        AddFriendFromInvite(inviterId, finished);
    };
    // The invitation is kept for the next visit, as one whose answer fails is, and says so likewise.
    const auto failed = [this, finished](int64_t code) {
        LogError("Can't fetch Friend List for invite");
        AlertFailure(*_dispatchSystem, *_lm, code, "FRIEND_INVITE_KEPT");
        finished();
    };
    _playerService->FriendsList(NewMessage<Serverproto::FriendsListRequest>(),
                                {.success = {this, listed},
                                 .failure = {this, failed},
                                 .silence = {this, &HomeController::IsShutdown}});
}

void HomeController::AddFriendFromInvite(const std::string& inviterId, const Action& finished) {
    const auto added = [this, finished] {
        ClearFriendInvite();
        finished();
    };
    // The player followed a friend's link: an invitation that fails says why, rather than come to nothing
    // without a word, and one kept for the next visit says so.
    const auto failed = [this, finished](int64_t code) {
        if (code == REQUESTED_FRIEND_HAS_FULL_FRIEND_LIST) {
            LogError("Invitor friend list is already full");
            ClearFriendInvite();
            AlertRefusal(*_dispatchSystem, *_lm, code);
        } else {
            LogError("error {0} adding friend from invite", code);
            if (IsInvitationRefusedForGood(code)) {
                ClearFriendInvite();
                AlertRefusal(*_dispatchSystem, *_lm, code);
            } else {
                AlertFailure(*_dispatchSystem, *_lm, code, "FRIEND_INVITE_KEPT");
            }
        }
        finished();
    };
    _playerServiceUtility->AddFriendFromInvite(inviterId, {this, added}, {this, failed},
                                               {this, &HomeController::IsShutdown});
}

void HomeController::ClearFriendInvite() {
    _sharedPrefs->SetString(CloudServicesController::FRIEND_INVITOR_KEY, "");
}

void HomeController::ProcessBuddyInvite(Action finished) {
    const std::string inviterId = _sharedPrefs->GetString(CloudServicesController::BUDDY_INVITOR_KEY);
    if (!inviterId.empty()) {
        if (inviterId == _playerDC->Record().id()) {
            LogError("Can't invite self");
        }
        // The id waits only for home to process it; nothing else reads it, and kept it would be read again at
        // every visit for good.
        _sharedPrefs->SetString(CloudServicesController::BUDDY_INVITOR_KEY, "");
    }
    finished();
}

void HomeController::Shutdown() {
    // The e-mail check's answer no longer comes to a home that has gone.
    _emailScrim.Release();
    _titleController->Shutdown();
    _chatPreviewController->Shutdown();
    _marqueeEventsRegistry->Unload();
    _marqueeEventsAssetCollection = nullptr;
    if (_ltaPhaseController) {
        _ltaPhaseController->Shutdown();
    }
    AFeatureController::Shutdown();
}

}  // namespace Taviolo
