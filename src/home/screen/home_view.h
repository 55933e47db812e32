#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/ui/canvas_group.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "home/model/home_actions.h"
#include "home/widgets/title_tween.h"

namespace Engine {
class Camera;
class CanvasGroup;
class RawImage;
class ScrollView;
class Texture;
}  // namespace Engine

namespace Tessark {
class ABadgingController;
class Badge;
}  // namespace Tessark

namespace Tessark::UI {
class LockableFeature;
class TimerLabel;
}  // namespace Tessark::UI

namespace Engine {
class ValueTween;
}

namespace Taviolo {

struct ACardProgressTracker;
class ClubDungeonLooper;
class EventDomainController;
class FeatureLockController;
class GamedataDomainController;
class HomeCardPromotionButton;
class HomeDailyActivityButton;
class HomePassportSeasonWidget;
class HomeScene;
class HomeViewWorldIcon;
class MarqueeGroup;
class PlayerDomainController;
class PlayerXpContainer;
class StoreItemData;

/// The buttons of the home screen over its scene: every feature's way in, with badges, locks, counters and
/// timers, the marquee's texts, and icons that follow the places of the scene. It holds no rules.
class HomeView final : public AStandardView {
public:
    struct SpecialOfferTimeRemainingVisual {
        SERIALIZED(float, MaxTimeRemainingMinutes);
        SERIALIZED(Color, LabelColor);
        SERIALIZED(float, PulseAmplitude);
        SERIALIZED(float, PulseFrequency);
    };

    static constexpr uint64_t HIDE_REFRESH_UNDER_S = 1;

    /// The last numbers known, shown on the next visit before fresh ones arrive, and the player they are of.
    static inline AppStatic<uint64_t> s_dailyEventAvailableCount{0};
    static inline AppStatic<uint64_t> s_dailyEventMaxCount{0};
    static inline AppStatic<uint64_t> s_towerNodesCompletedCount{0};
    static inline AppStatic<uint64_t> s_towerNodesMaxCount{0};
    static inline AppStatic<std::string> s_countsPlayerId;

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(std::vector<Ref<LockableFeature>>, UiLockableFeatures);
        SERIALIZED(Ref<Taviolo::PlayerXpContainer>, PlayerXpContainer);
        SERIALIZED(Ref<Label>, PlayerLevelLabel);
        SERIALIZED(Ref<Button>, BattleButton);
        SERIALIZED(Ref<Button>, InventoryButton);
        SERIALIZED(Ref<Button>, SocialButton);
        SERIALIZED(Ref<Button>, StoreButton);
        SERIALIZED(Ref<SceneObject>, FreeStoreItemIndicator);
        SERIALIZED(Ref<SceneObject>, OfferWallSpecialIndicator);
        SERIALIZED(Ref<Label>, OfferWallSpecialLabel);
        SERIALIZED(Ref<Button>, InboxButton);
        SERIALIZED(Ref<Button>, ShipmentsButton);
        SERIALIZED(Ref<Button>, TowerButton);
        SERIALIZED(Ref<Button>, ClubWarButton);
        SERIALIZED(Ref<Label>, TowerStatusLabel);
        SERIALIZED(Ref<HomeCardPromotionButton>, CardPromotionButton);
        SERIALIZED(Ref<SceneObject>, BattleButtonBonusLootContainer);
        SERIALIZED(Ref<Label>, BattleButtonBonusLootLabel);
        SERIALIZED(Ref<Label>, BattleButtonBonusLootTimerLabel);
        SERIALIZED(Ref<SceneObject>, BattleButtonLimitedTimeArenaContainer);
        SERIALIZED(Ref<Label>, BattleButtonLimitedTimeArenaLabel);
        SERIALIZED(Ref<Label>, BattleButtonLimitedTimeArenaTimerLabel);
        SERIALIZED(std::vector<Ref<HomeViewWorldIcon>>, WorldIcons);
        SERIALIZED(Ref<ScrollView>, WorldScrollRect);
        SERIALIZED(Vector2, WorldScrollFactor);
        SERIALIZED(Ref<Button>, SpecialOfferButton);
        SERIALIZED(Ref<RawImage>, SpecialOfferImage);
        SERIALIZED_OPTIONAL(Ref<Texture>, DefaultSpecialOfferTexture);
        SERIALIZED(Ref<Label>, SpecialOfferTimerLabel);
        SERIALIZED(std::vector<SpecialOfferTimeRemainingVisual>, SpecialOfferTimeRemainingVisuals);
        SERIALIZED(Ref<Button>, ClubDungeonButton);
        SERIALIZED(Ref<Label>, ClubDungeonTimer);
        SERIALIZED(Ref<SceneObject>, ClubUnlockedNotInClub);
        SERIALIZED(Ref<SceneObject>, ClubDungeonActiveContainer);
        SERIALIZED(Ref<Label>, ClubBattleTitleLabel);
        SERIALIZED(Ref<Label>, ClubDungeonAttemptsLabel);
        SERIALIZED(Ref<Button>, DailyEventsButton);
        SERIALIZED(Ref<Label>, AvailableDailyEventsBattlesLabel);
        SERIALIZED(Ref<Button>, ScheduledEventsButton);
        SERIALIZED(Ref<Label>, EventTimeLabel);
        SERIALIZED(Ref<Label>, EventTimerPrefixLabel);
        /// Fades the countdown in at every turn of the marquee.
        SERIALIZED(Ref<CanvasGroup>, EventTimerGroup);
        SERIALIZED(Ref<Label>, EventTitle);
        SERIALIZED(Ref<Label>, EventDescriptor);
        SERIALIZED(Ref<SceneObject>, EventTextLabelSceneObject);
        SERIALIZED(Ref<Button>, KothButton);
        SERIALIZED(Ref<Label>, KothRankLabel);
        SERIALIZED(Ref<Label>, KothAttemptsLabel);
        SERIALIZED(Ref<Label>, KothAttackCooldownLabel);
        SERIALIZED(Ref<Label>, KothLockedLabel);
        SERIALIZED(Ref<Button>, PassportActivityButton);
        SERIALIZED(Ref<Label>, PassportSeasonLabel);
        SERIALIZED(Ref<Label>, PassportTimerLabel);
        SERIALIZED(Ref<HomePassportSeasonWidget>, PassportSeasonWidget);
        SERIALIZED(Ref<Button>, DailyActivityButton);
        SERIALIZED(Ref<Label>, DailyActivityCountLabel);
        SERIALIZED(Ref<Taviolo::HomeDailyActivityButton>, HomeDailyActivityButton);
        SERIALIZED(float, InitializationDelayFromTitle, 0.5f);
        SERIALIZED(std::vector<TitleTween>, TitleTweens);
        SERIALIZED(Ref<Label>, ClubWarPhaseLabel);
        SERIALIZED(Ref<SceneObject>, ClubSupportContainer);
        SERIALIZED(Ref<Button>, ClubSupportButton);
        SERIALIZED(Ref<Label>, ClubSupportLabel);
        SERIALIZED(Ref<CanvasGroup>, VipContainer);
        SERIALIZED(Ref<Button>, VipButton);
        SERIALIZED(Ref<Label>, VipTimerLabel);
        SERIALIZED(Ref<Label>, VipGetLabel);
    };

    void TickUpdate();
    /// Takes the scene and its camera: places the world icons and the club battle teaser.
    void SetupWorldScene(const Ref<HomeScene>& scene);
    /// The entrance after the title screen. Returns the seconds until it has ended.
    float PlayTitleAnimations();
    float InitializationDelayFromTitle() const { return Fields().InitializationDelayFromTitle; }

    /// None hides the marquee's texts.
    void SetMarqueeEventGroup(const Ref<MarqueeGroup>& group);
    void SetDailyEventBattleCount(uint64_t available, uint64_t max);
    void SetTowerStatus(uint64_t completedBattles, uint64_t maxBattles);
    /// The season pass's entry; the controller gives one only while a season runs.
    void AddCarouselItem(const Gamedata::PassportSeason* season);
    void AddCarouselItem(const Ref<StoreItemData>& item, int32_t priority);
    void AddCarouselItem(const Serverproto::CarouselCustomItem& item);
    void AllCarouselItemsLoaded();
    void ClearCarousel();
    /// Shows the first on the preview.
    void SetDailyActivities(std::vector<Message<Serverproto::PlayerActivity>> activities);
    void ShowDailyActivityButton(bool show);
    void SetCardProgressTracker(const Ref<ACardProgressTracker>& tracker);
    void HideCardProgressTracker();
    /// Of the features just unlocked, queues those whose looks still show them locked: one told twice opens
    /// once.
    void QueueToldUnlockAnimations();
    void QueueRecentlyUnlockedAnimations();
    void PlayRecentlyUnlockedAnimations();
    /// The status may be null.
    /// The club battle teaser forgets the raids that the home answer no longer lists.
    void KeepOnlyClubBattleRaids(const std::vector<uint64_t>& raidIds);
    void AddClubBattleRaid(const Message<Serverproto::RaidDefinition>& raid,
                           const Message<Serverproto::RaidStatus>& status);
    void SetPlayerLevel(uint64_t level);
    void SetKothStatus(uint32_t currentRank, uint32_t attemptsRemaining, uint64_t attackCooldownEndTime);
    void SetClubWarStatus(Gamedata::ClubWarPhaseType phase);
    void ShowFreeStoreItemIndicator(bool show);
    void ShowOfferWallSpecialIndicator(bool show, std::string_view textKey);
    void SetClubSupportCount(int32_t count);
    void SetVipStatus();
    /// In server seconds; 0 hides the badge.
    void SetBonusLootStatus(uint64_t expiry);
    void SetLimitedTimeArenaStatus();
    /// The count of the day's activities left, from the player's record.
    void RefreshDailyActivityCount();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    /// Points at a daily activity: "*player_activity:ID:claim" at its claim button, with anything else last
    /// at its go button.
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    void ForgetAnotherPlayersCounts();
    void ListenToButtons();
    void Report(DHomeViewAction::Type type);
    void WorldScrolled(Vector2 position);
    bool IsUnlocked(Gamedata::LockableFeature feature) const;
    void FadeInMarqueeTimer();

    Inject<ABadgingController> _badgingController{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<FeatureLockController> _featureLockController{this};

    Ref<Camera> _mainCamera;
    Ref<HomeScene> _homeScene;
    Ref<TimerLabel> _eventTimerLabel;
    /// The fade of the marquee's countdown, made once and replayed at every turn.
    Ref<ValueTween> _marqueeTimerFade;
    std::string _eventPrefixActive;
    std::string _eventPrefixInactive;
    Ref<TimerLabel> _kothAttackCooldownTimer;
    Ref<TimerLabel> _specialOfferTimerLabel;
    Ref<TimerLabel> _vipTimerLabel;
    Ref<TimerLabel> _battleButtonBonusLootTimerLabel;
    Ref<TimerLabel> _battleButtonLimitedTimeArenaTimerLabel;
    Ref<ClubDungeonLooper> _clubDungeonLooper;
    std::vector<Message<Serverproto::LimitedTimeArena>> _activeLimitedTimeArenas;
    /// Null until the controller hands a list over.
    std::optional<std::vector<Message<Serverproto::PlayerActivity>>> _dailyActivities;
};

}  // namespace Taviolo
