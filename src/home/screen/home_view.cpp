/*
 * Drives the buttons, labels and countdowns of the home screen. ViewAssetLoaded builds the timers
 * and widgets and gives the signs a first state; the setters overwrite it as data arrives,
 * TickUpdate advances the countdowns and reacts when they run out, and ViewShuttingDown shuts the
 * widgets down. Button presses leave as DHomeViewAction through the dispatch system. The daily
 * event and tower counts live in statics tied to a player id, so they outlast the view. The scene
 * comes separately through SetupWorldScene; until then scrolling does nothing and the marquee's
 * timer appears without a fade time.
 */
#include "home/screen/home_view.h"

#include <algorithm>

#include "app/kit/localization_keys.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "events/model/event_domain_controller.h"
#include "framework/badges/badging_controller.h"
#include "framework/controls/lockable_feature.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/screen/home_scene.h"
#include "home/screen/home_view_world_icon.h"
#include "home/screen/marquee_group.h"
#include "home/widgets/home_card_promotion_button.h"
#include "home/widgets/home_daily_activity_button.h"
#include "home/widgets/home_passport_season_widget.h"
#include "player/model/item_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/widgets/player_xp_container.h"
#include "social/club/widgets/club_dungeon_looper.h"

namespace Taviolo {

REGISTER_VIEW(HomeView);

namespace {

using Feature = Gamedata::LockableFeature;
using enum DHomeViewAction::Type;

constexpr float VIP_DIMMED_ALPHA = 0.5f;
// The scroll position at which the camera stands where it started.
constexpr float NORMALIZED_CENTRE = 0.5f;
constexpr std::string_view POINT_AT_ACTIVITY = "*player_activity";
constexpr std::string_view POINT_AT_CLAIM = "claim";
constexpr size_t POINT_AT_ACTIVITY_PARTS = 3;

}  // namespace

// The timer labels are made first because SetBonusLootStatus and SetLimitedTimeArenaStatus, called
// further down, already use them.
void HomeView::ViewAssetLoaded() {
    const auto& fields = Fields();
    const Ref<WidgetDependencyContainer>& dependencies = WidgetDependencies();
    _vipTimerLabel = New<TimerLabel>(fields.VipTimerLabel, dependencies);
    _battleButtonBonusLootTimerLabel = New<TimerLabel>(fields.BattleButtonBonusLootTimerLabel, dependencies);
    _specialOfferTimerLabel = New<TimerLabel>(fields.SpecialOfferTimerLabel, dependencies);
    _eventTimerLabel = New<TimerLabel>(fields.EventTimeLabel, dependencies);
    _eventPrefixActive = _lm->Localize("HOME_EVENT_PREFIX_ACTIVE");
    _eventPrefixInactive = _lm->Localize("HOME_EVENT_PREFIX_INACTIVE");
    _kothAttackCooldownTimer = New<TimerLabel>(fields.KothAttackCooldownLabel, dependencies);
    _battleButtonLimitedTimeArenaTimerLabel =
        New<TimerLabel>(fields.BattleButtonLimitedTimeArenaTimerLabel, dependencies);

    _clubDungeonLooper = New<ClubDungeonLooper>();
    _clubDungeonLooper->Initialize(fields.ClubBattleTitleLabel, fields.ClubDungeonTimer,
                                   fields.ClubDungeonAttemptsLabel, dependencies);
    fields.WorldScrollRect->ValueChanged.Add({this, &HomeView::WorldScrolled});

    fields.PlayerXpContainer->Initialize(dependencies);
    fields.PlayerXpContainer->SetPlayer(_playerDc->Player());
    fields.PlayerXpContainer->ShowLabels(false);
    SetPlayerLevel(_playerDc->Record().level());
    _badgingController->RegisterBadges(fields.Badges);
    for (const Ref<LockableFeature>& look : fields.UiLockableFeatures) {
        look->SetUnlocked(IsUnlocked(look->Feature()));
    }
    ListenToButtons();
    fields.HomeDailyActivityButton->Initialize(dependencies);
    fields.CardPromotionButton->Initialize(dependencies);
    // Hidden until SetCardProgressTracker has given it something to show.
    fields.CardPromotionButton->GetSceneObject()->SetActive(false);

    // Has to come before the two calls below, which read the statics that this may set to zero.
    ForgetAnotherPlayersCounts();
    // The setters store what they are given, so these two calls write the kept numbers back
    // unchanged and only bring the labels up to date.
    SetDailyEventBattleCount(*s_dailyEventAvailableCount, *s_dailyEventMaxCount);
    SetTowerStatus(*s_towerNodesCompletedCount, *s_towerNodesMaxCount);
    SetBonusLootStatus(0);
    SetMarqueeEventGroup(nullptr);
    ShowFreeStoreItemIndicator(false);
    ShowOfferWallSpecialIndicator(false, {});
    fields.SpecialOfferButton->GetSceneObject()->SetActive(false);
    fields.PassportSeasonWidget->Initialize(dependencies, Ref<Object>(this));

    fields.ClubUnlockedNotInClub->SetActive(!PlayerExtensions::IsInAnyClub(_playerDc->Record()));
    // The attempts label serves raids and club dungeons alike, so either feature is enough to show
    // it.
    EngineUtil::SetActive(fields.ClubDungeonAttemptsLabel,
                          IsUnlocked(Feature::Raids) || IsUnlocked(Feature::ClubDungeon));
    RefreshDailyActivityCount();
    SetClubSupportCount(0);
    fields.KothLockedLabel->SetText(_featureLockController->GetLockedShortMessage(Feature::Koth));
    fields.KothRankLabel->SetText({});
    fields.KothAttemptsLabel->SetText({});
    fields.ClubWarPhaseLabel->SetText({});
    SetLimitedTimeArenaStatus();
}

// An account taken over on the device has its own towers and daily battles, or none: its home reply may
// never name them, and the numbers of the account before would stand on its signs all the visit.
void HomeView::ForgetAnotherPlayersCounts() {
    const std::string& playerId = _playerDc->Record().id();
    // The same player as last time: the kept counts stay and fill the labels until fresh ones
    // arrive.
    if (*s_countsPlayerId == playerId) {
        return;
    }
    // The id is stored along with the zeros, so the next visit of this player keeps the counts set
    // in between. A maximum of 0 also hides both labels, so no "0/0" is shown.
    s_countsPlayerId = playerId;
    s_dailyEventAvailableCount = 0;
    s_dailyEventMaxCount = 0;
    s_towerNodesCompletedCount = 0;
    s_towerNodesMaxCount = 0;
}

void HomeView::ListenToButtons() {
    const auto& fields = Fields();
    // One row ties a button to the action it reports. A new button of this kind needs only its row
    // here and its action type.
    const std::pair<Ref<Button>, DHomeViewAction::Type> buttons[] = {
        {fields.BattleButton, Battle},
        {fields.InventoryButton, Inventory},
        {fields.DailyActivityButton, DailyActivity},
        {fields.PassportActivityButton, PassportActivity},
        {fields.SocialButton, Social},
        {fields.InboxButton, Inbox},
        {fields.StoreButton, Store},
        {fields.ShipmentsButton, Shipments},
        {fields.DailyEventsButton, DailyEvents},
        {fields.ScheduledEventsButton, ScheduledEvents},
        {fields.TowerButton, Tower},
        {fields.KothButton, Koth},
        {fields.ClubWarButton, ClubWar},
        {fields.SpecialOfferButton, SpecialOffer},
        {fields.ClubSupportButton, ClubSupport},
        {fields.ClubDungeonButton, ClubBattles},
        {fields.VipButton, Vip},
    };
    for (const auto& [button, type] : buttons) {
        // The type is captured by value because the handler runs long after the loop's variables
        // are gone.
        button->Clicked.Add({this, [this, type] { Report(type); }});
    }
}

void HomeView::Report(DHomeViewAction::Type type) {
    _dispatchSystem->Dispatch(DHomeViewAction{type});
}

void HomeView::ViewShuttingDown() {
    if (HasFields()) {
        const auto& fields = Fields();
        // This has to name the same object and method as the Add in ViewAssetLoaded.
        fields.WorldScrollRect->ValueChanged.Remove({this, &HomeView::WorldScrolled});
        for (const Ref<LockableFeature>& look : fields.UiLockableFeatures) {
            look->Shutdown();
        }
        fields.PlayerXpContainer->Shutdown();
        _badgingController->UnregisterBadges(fields.Badges);
        fields.HomeDailyActivityButton->Shutdown();
        fields.CardPromotionButton->Shutdown();
        fields.PassportSeasonWidget->Shutdown();
        for (const Ref<HomeViewWorldIcon>& icon : fields.WorldIcons) {
            icon->Shutdown();
        }
    }
    _clubDungeonLooper->Shutdown();
    if (_marqueeTimerFade) {
        // Killed before the reference is dropped, because the tween works on the EventTimerGroup
        // of the view that is going away.
        _marqueeTimerFade->Kill();
        _marqueeTimerFade = nullptr;
    }
    _mainCamera = nullptr;
    _homeScene = nullptr;
}

// Most countdowns here are tested before and after their tick. The reaction therefore runs once,
// in the tick that crosses the end, and not again in later ticks; a setter that gives a timer a
// new end time arms it again.
void HomeView::TickUpdate() {
    const auto& fields = Fields();
    if (!_eventTimerLabel->HasExpired()) {
        _eventTimerLabel->TickUpdate();
        if (_eventTimerLabel->HasExpired()) {
            fields.EventTimeLabel->GetSceneObject()->SetActive(false);
        }
    }
    fields.PassportSeasonWidget->TickUpdate();
    // The cooldown label and the attempts label take turns: SetKothStatus hides the attempts while
    // a cooldown runs, and this brings them back in the tick that ends it.
    const bool cooldownWasExpired = _kothAttackCooldownTimer->HasExpired();
    _kothAttackCooldownTimer->TickUpdate();
    if (!cooldownWasExpired && _kothAttackCooldownTimer->HasExpired()) {
        fields.KothAttemptsLabel->GetSceneObject()->SetActive(true);
    }
    if (!_vipTimerLabel->HasExpired()) {
        _vipTimerLabel->TickUpdate();
        if (_vipTimerLabel->HasExpired()) {
            // The VIP time is over: the badge dims and offers VIP again, as a new visit shows it.
            SetVipStatus();
        }
    }
    if (!_battleButtonBonusLootTimerLabel->HasExpired()) {
        _battleButtonBonusLootTimerLabel->TickUpdate();
        if (_battleButtonBonusLootTimerLabel->HasExpired()) {
            fields.BattleButtonBonusLootContainer->SetActive(false);
            _dispatchSystem->Dispatch(DBonusLootExpiredAction{false});
        }
    }
    if (!_battleButtonLimitedTimeArenaTimerLabel->HasExpired()) {
        _battleButtonLimitedTimeArenaTimerLabel->TickUpdate();
        if (_battleButtonLimitedTimeArenaTimerLabel->HasExpired()) {
            fields.BattleButtonLimitedTimeArenaContainer->SetActive(false);
        }
    }
    _clubDungeonLooper->TickUpdate();
}

// Needs the loaded view, since it uses the looper and the icons that ViewAssetLoaded and the
// fields provide. From here on WorldScrolled has a scene and a camera to work with.
void HomeView::SetupWorldScene(const Ref<HomeScene>& scene) {
    _homeScene = scene;
    _mainCamera = Camera::Main();
    _clubDungeonLooper->WorldIconLoaded(scene->ClubBattleAssetContainer(), scene->ClubBattleDefaultAsset());
    const auto& icons = Fields().WorldIcons;
    for (const HomeScene::WorldIconMarker& marker : scene->WorldIconMarkers()) {
        // Markers and icons are paired by their type. A marker without an icon is passed over, and
        // an icon without a marker is not initialized here. With two icons of one type, only the
        // first is found.
        const auto icon = std::ranges::find(icons, marker.IconType, &HomeViewWorldIcon::IconType);
        if (icon != icons.end()) {
            (*icon)->Initialize(_mainCamera, marker.WorldTransform);
        }
    }
}

void HomeView::WorldScrolled(Vector2 position) {
    if (!_mainCamera || !_homeScene) {
        return;
    }
    const Vector2 factor = Fields().WorldScrollFactor;
    // Measured from the centre, so a scroll view at rest in the middle leaves the camera where it
    // started. With a factor of (4, 2), a position of (0.75, 0.5) gives the offset (1, 0), which
    // ScrollCamera turns into a shift of 1 along z.
    _homeScene->ScrollCamera(
        {(position.x - NORMALIZED_CENTRE) * factor.x, (position.y - NORMALIZED_CENTRE) * factor.y});
}

float HomeView::PlayTitleAnimations() {
    float longest = 0.0f;
    for (const TitleTween& tween : Fields().TitleTweens) {
        tween.Play();
        // The tweens are started together, so the longest decides and not their sum. Two of them
        // with 0.5 + 0.2 + 0.1 s and 0.6 + 0 + 0 s give 0.8 s. ExtraRandomDelay is counted in
        // full, and an empty list gives 0.
        longest = std::max(longest, tween.Duration + tween.Delay + tween.ExtraRandomDelay);
    }
    return longest;
}

void HomeView::SetMarqueeEventGroup(const Ref<MarqueeGroup>& group) {
    const auto& fields = Fields();
    if (!group) {
        fields.EventTitle->GetSceneObject()->SetActive(false);
        fields.EventDescriptor->GetSceneObject()->SetActive(false);
        fields.EventTextLabelSceneObject->SetActive(false);
        fields.EventTimeLabel->GetSceneObject()->SetActive(false);
        return;
    }
    // Title and descriptor appear only when all four texts are named. With one missing, both are
    // hidden and EventTextLabelSceneObject takes their place.
    const bool isComplete = !group->PortalName.empty() && !group->PortalDesc.empty() &&
                            !group->NameKey.empty() && !group->DescriptionKey.empty();
    // The texts are localized at the group's first turn and kept on the group, so later turns
    // reuse them. The portal's text goes first, and the plain key fills in where it is empty.
    if (!group->ShownTexts) {
        group->ShownTexts.emplace(
            _lm->Localize(group->PortalName.empty() ? group->NameKey : group->PortalName),
            _lm->Localize(group->PortalDesc.empty() ? group->DescriptionKey : group->PortalDesc));
    }
    fields.EventTitle->SetText(group->ShownTexts->first);
    fields.EventDescriptor->SetText(group->ShownTexts->second);
    fields.EventTitle->GetSceneObject()->SetActive(isComplete);
    fields.EventDescriptor->GetSceneObject()->SetActive(isComplete);
    fields.EventTextLabelSceneObject->SetActive(!isComplete);
    if (!group->ShowTimer) {
        fields.EventTimeLabel->GetSceneObject()->SetActive(false);
        return;
    }
    // There are three cases. An event that has begun counts down to its end, one still to come
    // counts down to its start, and a start of DateTime::Max() means no countdown. At 12:00, an
    // event from 10:00 to 18:00 shows 6 hours with the active prefix, and one from 15:00 to 18:00
    // shows 3 hours with the inactive prefix.
    const auto [start, end] = group->GetStartAndEndDateRanges();
    bool hasCountdown = false;
    if (start < Chronos::SyncedRealTimeUtc()) {
        _eventTimerLabel->SetExpireTimeUtc(end);
        fields.EventTimerPrefixLabel->SetText(_eventPrefixActive);
        hasCountdown = true;
    } else if (start < DateTime::Max()) {
        _eventTimerLabel->SetExpireTimeUtc(start);
        fields.EventTimerPrefixLabel->SetText(_eventPrefixInactive);
        hasCountdown = true;
    }
    FadeInMarqueeTimer();
    // The tick brings the label up to date with the new end time before HasExpired is asked below,
    // so an event that is already over shows no timer. Without a countdown the timer still holds
    // an earlier group's time and is left alone.
    if (hasCountdown) {
        _eventTimerLabel->TickUpdate();
    }
    fields.EventTimeLabel->GetSceneObject()->SetActive(hasCountdown && !_eventTimerLabel->HasExpired());
}

void HomeView::FadeInMarqueeTimer() {
    // The same duration as the billboard's fade in HomeScene, so that text and picture come in
    // together. Without a scene it is 0.
    const float duration = _homeScene ? _homeScene->EventAlphaSwapDurationS() : 0.0f;
    // One group fades both labels, so that the fade changes none of their vertices.
    if (!_marqueeTimerFade) {
        _marqueeTimerFade = Tweens::Fade(Fields().EventTimerGroup, 1.0f, duration)->Reusable();
    }
    // The duration is set at every replay because the tween may have been made before the scene
    // arrived, with a duration of 0.
    _marqueeTimerFade->SetDuration(duration)->ChangeValues(0.0f, 1.0f)->Restart();
}

// Takes the battles left but shows the battles done: 2 available of 5 reads as 3 of 5. The numbers
// are unsigned, so without the limit in the subtraction 7 available of 5 would wrap to a huge
// count; with it the label shows 0 of 5.
void HomeView::SetDailyEventBattleCount(uint64_t available, uint64_t max) {
    *s_dailyEventAvailableCount = available;
    *s_dailyEventMaxCount = max;
    const Ref<Label>& label = Fields().AvailableDailyEventsBattlesLabel;
    label->GetSceneObject()->SetActive(max != 0);
    if (max != 0) {
        // More available than the whole would be a fault of the server's: nothing is shown as done then.
        TextUtil::SetFraction(label, max - std::min(available, max), max);
    }
}

// Unlike the daily events, this is given the battles already done, so the count goes to the label
// as it is.
void HomeView::SetTowerStatus(uint64_t completedBattles, uint64_t maxBattles) {
    *s_towerNodesCompletedCount = completedBattles;
    *s_towerNodesMaxCount = maxBattles;
    const Ref<Label>& label = Fields().TowerStatusLabel;
    label->GetSceneObject()->SetActive(maxBattles != 0);
    if (maxBattles != 0) {
        TextUtil::SetFraction(label, completedBattles, maxBattles);
    }
}

void HomeView::SetKothStatus(uint32_t currentRank, uint32_t attemptsRemaining,
                             uint64_t attackCooldownEndTime) {
    const auto& fields = Fields();
    fields.KothRankLabel->SetText(Format("{0}", currentRank));
    const uint32_t dailyAttacks = _gamedataDc->Constants().KothNumDailyAttacks();
    // Turns the attempts left into attempts used: with 5 a day and 2 left, the label shows 3 of 5.
    // The limit keeps the unsigned subtraction from wrapping when more attempts are left than the
    // daily number.
    TextUtil::SetFraction(fields.KothAttemptsLabel, dailyAttacks - std::min(attemptsRemaining, dailyAttacks),
                          dailyAttacks);
    // Signed, so that a cooldown of 0 ends at once instead of wrapping to the far future.
    const int64_t cooldownEnd = static_cast<int64_t>(attackCooldownEndTime) - int64_t{HIDE_REFRESH_UNDER_S};
    // The timer ends HIDE_REFRESH_UNDER_S before the server's time, so a cooldown until second
    // 1000 runs out here at 999. It is ticked at once so that the next line sees the new state and
    // shows the attempts only when no cooldown is running.
    _kothAttackCooldownTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(cooldownEnd));
    _kothAttackCooldownTimer->TickUpdate();
    fields.KothAttemptsLabel->GetSceneObject()->SetActive(_kothAttackCooldownTimer->HasExpired());
}

void HomeView::SetClubWarStatus(Gamedata::ClubWarPhaseType phase) {
    // INVALID has no text to look up, so the label gets a blank instead of going through the
    // localization.
    Fields().ClubWarPhaseLabel->SetText(phase == Gamedata::ClubWarPhaseType::INVALID
                                            ? std::string(" ")
                                            : _lm->Localize(LocalizationKeys::GetClubWarPhaseType(phase)));
}

void HomeView::ShowFreeStoreItemIndicator(bool show) {
    Fields().FreeStoreItemIndicator->SetActive(show);
}

void HomeView::ShowOfferWallSpecialIndicator(bool show, std::string_view textKey) {
    // An empty key counts as nothing to show, even when show is true, so the indicator never
    // appears without a text key.
    const bool shown = show && !textKey.empty();
    Fields().OfferWallSpecialIndicator->SetActive(shown);
    if (shown) {
        Fields().OfferWallSpecialLabel->SetText(_lm->Localize(textKey));
    }
}

void HomeView::SetClubSupportCount(int32_t count) {
    // Zero and negative counts hide the whole container.
    Fields().ClubSupportContainer->SetActive(count > 0);
    Fields().ClubSupportLabel->SetText(Format("{0}", count));
}

void HomeView::SetPlayerLevel(uint64_t level) {
    // This may be called while the view has no fields. Nothing is lost when that happens before
    // loading, because ViewAssetLoaded sets the level from the player's record.
    if (!HasFields()) {
        return;
    }
    Fields().PlayerLevelLabel->SetText(_lm->Localize("HOME_PLAYER_LEVEL", level));
}

// Works out the whole VIP corner from the player's record, so it can be called again at any
// change; TickUpdate does so when the countdown ends. With the feature locked, all four parts are
// hidden and the timer keeps its old time. Otherwise the badge is shown, full or dimmed, and
// exactly one of the timer and the "get" label is visible.
void HomeView::SetVipStatus() {
    const auto& fields = Fields();
    if (!IsUnlocked(Feature::Vip)) {
        fields.VipContainer->GetSceneObject()->SetActive(false);
        fields.VipButton->GetSceneObject()->SetActive(false);
        fields.VipTimerLabel->GetSceneObject()->SetActive(false);
        fields.VipGetLabel->GetSceneObject()->SetActive(false);
        return;
    }
    const bool isVip = _playerDc->IsVip();
    fields.VipContainer->GetSceneObject()->SetActive(true);
    fields.VipContainer->SetAlpha(isVip ? 1.0f : VIP_DIMMED_ALPHA);
    fields.VipButton->GetSceneObject()->SetActive(true);
    _vipTimerLabel->SetExpireTimeUtc(
        Chronos::FromServerTimestampS(_playerDc->Record().vip_expire_timestamp()));
    fields.VipTimerLabel->GetSceneObject()->SetActive(isVip);
    fields.VipGetLabel->GetSceneObject()->SetActive(!isVip);
}

void HomeView::SetBonusLootStatus(uint64_t expiry) {
    const DateTime expiresAt = Chronos::FromServerTimestampS(expiry);
    _battleButtonBonusLootTimerLabel->SetExpireTimeUtc(expiresAt);
    // An expiry equal to the present moment still counts as running; TickUpdate hides the
    // container once the timer has run out.
    const bool shown = IsUnlocked(Feature::BonusLootUI) && !(expiresAt < Chronos::SyncedRealTimeUtc());
    Fields().BattleButtonBonusLootContainer->SetActive(shown);
    _battleButtonBonusLootTimerLabel->Show(shown);
}

void HomeView::SetLimitedTimeArenaStatus() {
    const auto& fields = Fields();
    const auto hide = [&fields, this] {
        fields.BattleButtonLimitedTimeArenaContainer->SetActive(false);
        _battleButtonLimitedTimeArenaTimerLabel->Show(false);
    };
    if (!IsUnlocked(Feature::LimitedTimeArena)) {
        hide();
        return;
    }
    // The list is kept in a member, and the arena below is a reference into its first element, so
    // the list must not change while that reference is in use. Only the first arena is shown.
    _activeLimitedTimeArenas = _eventDc->GetActiveLtas(true);
    if (_activeLimitedTimeArenas.empty()) {
        hide();
        return;
    }
    const Serverproto::LimitedTimeArena& arena = *_activeLimitedTimeArenas.front();
    const EventDomainController::ClosedRange closed = EventDomainController::GetNextLtaClosedTimeRange(arena);
    // Counts down to the arena's next closing time, or to its end when the range is 0 to 0,
    // meaning that no closure lies ahead. With an end at 9000, a closure from 5000 to 6000 gives
    // 5000, and an empty range gives 9000. When the timer runs out, TickUpdate hides the
    // container, and only another call of this method shows it again.
    const uint64_t countdownEnd = closed.Start == 0 && closed.End == 0 ? arena.end_time() : closed.Start;
    _battleButtonLimitedTimeArenaTimerLabel->SetExpireTimeUtc(Chronos::FromServerTimestampS(countdownEnd));
    fields.BattleButtonLimitedTimeArenaContainer->SetActive(true);
    _battleButtonLimitedTimeArenaTimerLabel->Show(true);
}

// Queues each feature that has a look here, whatever the look shows at the moment. It only reads
// the controller's list; PlayRecentlyUnlockedAnimations is what empties it, so calling this twice
// before then queues the same looks twice.
void HomeView::QueueRecentlyUnlockedAnimations() {
    const auto& looks = Fields().UiLockableFeatures;
    for (const Feature feature : _featureLockController->GetRecentlyUnlockedFeatures(
             FeatureLockController::RecentlyUnlockedListener::Home)) {
        const auto look = std::ranges::find(looks, feature, &LockableFeature::Feature);
        if (look != looks.end()) {
            (*look)->QueueUnlockAnimation();
        }
    }
}

void HomeView::QueueToldUnlockAnimations() {
    if (!HasFields()) {
        return;
    }
    const auto& looks = Fields().UiLockableFeatures;
    for (const Feature feature : _featureLockController->GetRecentlyUnlockedFeatures(
             FeatureLockController::RecentlyUnlockedListener::Home)) {
        const auto look = std::ranges::find(looks, feature, &LockableFeature::Feature);
        // A look that already shows itself unlocked is passed over, which is the difference from
        // QueueRecentlyUnlockedAnimations.
        if (look != looks.end() && !(*look)->ShowsUnlocked()) {
            (*look)->QueueUnlockAnimation();
        }
    }
}

void HomeView::PlayRecentlyUnlockedAnimations() {
    if (HasFields()) {
        for (const Ref<LockableFeature>& look : Fields().UiLockableFeatures) {
            look->PlayUnlockAnimation();
        }
    }
    // Cleared after playing, so the next round of queueing starts with new unlocks only. This also
    // happens when there are no fields and nothing was played.
    _featureLockController->ClearRecentlyUnlockedFeatures(
        FeatureLockController::RecentlyUnlockedListener::Home);
}

void HomeView::AddCarouselItem(const Gamedata::PassportSeason* season) {
    const bool isUnlocked = IsUnlocked(Feature::PassportSeason);
    // The widget takes the lock as its second argument, hence the negation. A null season is
    // passed on as it is and leaves the label empty, while the button depends on the unlock alone.
    Fields().PassportSeasonWidget->SetPassportSeason(season, !isUnlocked);
    Fields().PassportActivityButton->GetSceneObject()->SetActive(isUnlocked);
    Fields().PassportSeasonLabel->SetText(season != nullptr ? _lm->Localize(Str(season->NameKey())) : "");
}

void HomeView::AddCarouselItem(const Ref<StoreItemData>& item, int32_t priority) {
    Fields().PassportSeasonWidget->AddStoreItem(item, priority);
}

void HomeView::AddCarouselItem(const Serverproto::CarouselCustomItem& item) {
    Fields().PassportSeasonWidget->AddCustomItem(item);
}

void HomeView::AllCarouselItemsLoaded() {
    Fields().PassportSeasonWidget->AllItemsLoaded();
}

void HomeView::ClearCarousel() {
    Fields().PassportSeasonWidget->ClearCarousel();
}

void HomeView::SetDailyActivities(std::vector<Message<Serverproto::PlayerActivity>> activities) {
    _dailyActivities = std::move(activities);
    // With an empty list the preview keeps what it showed before. The list still counts as handed
    // over, and GetDynamicPointAtObject simply finds no match in it.
    if (!_dailyActivities->empty()) {
        Fields().HomeDailyActivityButton->SetData(_dailyActivities->front());
    }
}

void HomeView::ShowDailyActivityButton(bool show) {
    Fields().HomeDailyActivityButton->GetSceneObject()->SetActive(show);
    // A record without tasks to preview puts the hint in the preview's place: the tasks of the record before
    // are no target for the guide's pointer any more.
    if (!show) {
        // Showing the button again does not bring the list back: SetDailyActivities has to hand
        // one over before the pointer finds a target.
        _dailyActivities.reset();
    }
}

void HomeView::SetCardProgressTracker(const Ref<ACardProgressTracker>& tracker) {
    // The data goes in before the button is shown, so it does not appear with the content of an
    // earlier tracker.
    Fields().CardPromotionButton->SetData(tracker);
    Fields().CardPromotionButton->GetSceneObject()->SetActive(true);
}

void HomeView::HideCardProgressTracker() {
    Fields().CardPromotionButton->GetSceneObject()->SetActive(false);
}

Ref<RectTransform> HomeView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId.empty() || !_dailyActivities) {
        return nullptr;
    }
    const std::vector<std::string> parts = Strings::Split(pointAtId, ':');
    // "*player_activity:42:claim" splits into three parts: the marker, the id 42 and the button
    // wanted. Another number of parts, another marker or an id that is not a number gives null, so
    // the pointer has no target.
    if (parts.size() != POINT_AT_ACTIVITY_PARTS || parts[0] != POINT_AT_ACTIVITY) {
        return nullptr;
    }
    const std::optional<uint64_t> activityId = Strings::Parse<uint64_t>(parts[1]);
    if (!activityId) {
        return nullptr;
    }
    const bool wantsClaim = parts[2] == POINT_AT_CLAIM;
    for (const Message<Serverproto::PlayerActivity>& activity : *_dailyActivities) {
        const bool isComplete = activity->current_value() >= activity->required_value();
        // The activity must also be in the state that the wanted button belongs to. With 3 of 5
        // reached, activity 42 matches "go" but not "claim"; with 5 of 5 it is the other way
        // round. A mismatch ends in null.
        if (activity->definition_id() == *activityId && isComplete == wantsClaim) {
            const Ref<Taviolo::HomeDailyActivityButton>& button = Fields().HomeDailyActivityButton;
            // The preview holds one activity at a time and may be showing another, so it is
            // switched to the match before one of its buttons is returned as the target.
            button->SetData(activity);
            return isComplete ? button->ClaimButtonRectTransform() : button->GoButtonRectTransform();
        }
    }
    return nullptr;
}

void HomeView::AddClubBattleRaid(const Message<Serverproto::RaidDefinition>& raid,
                                 const Message<Serverproto::RaidStatus>& status) {
    _clubDungeonLooper->SetRaidContent(raid, status);
}

void HomeView::KeepOnlyClubBattleRaids(const std::vector<uint64_t>& raidIds) {
    _clubDungeonLooper->KeepOnlyRaids(raidIds);
}

void HomeView::RefreshDailyActivityCount() {
    const Ref<Label>& label = Fields().DailyActivityCountLabel;
    // While there are tutorial activities, the count stays hidden. The label is switched on again
    // below because an earlier call may have hidden it.
    if (_playerDc->HasAnyTutorialActivities()) {
        label->GetSceneObject()->SetActive(false);
        return;
    }
    label->GetSceneObject()->SetActive(true);
    const int remaining = _playerDc->GetRemainingDailyActivityCount();
    if (remaining == 1) {
        label->SetText(_lm->Localize("DAILY_COMPLETE_ALL_HOME_REMAINING_COUNT_SINGULAR"));
    } else if (remaining > 1) {
        label->SetText(_lm->Localize("DAILY_COMPLETE_ALL_HOME_REMAINING_COUNT", remaining));
    } else {
        // Nothing is left to do, so the text depends on whether the reward for completing all has
        // been claimed yet.
        label->SetText(_lm->Localize(_playerDc->HasClaimedDailyCompleteAllActivity()
                                         ? "DAILY_COMPLETE_ALL_HOME_CLAIMED_TODAY"
                                         : "DAILY_COMPLETE_ALL_HOME_READY_TO_CLAIM"));
    }
}

// The lock checks of this view go through here, so they all pass the controller the same second
// argument.
bool HomeView::IsUnlocked(Feature feature) const {
    return _featureLockController->IsUnlocked(feature, false);
}

}  // namespace Taviolo
