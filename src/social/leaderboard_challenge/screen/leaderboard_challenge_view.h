#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/views/view.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"

namespace Tessark {
class ABadgingController;
class SingleAssetRegistry;
class UiInputReactController;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class DeepLinkHandler;
class EventUiTimer;
class GamedataDomainController;
class KothRankRewardListItem;
class LeaderboardChallengeListItem;
class LeaderboardChallengePotentialRewardsWidget;
class PlayerDomainController;

/// What a challenge's screen shows of a tab: its places, or what its places pay.
enum class LeaderboardChallengeMenu { Leaderboard = 0, RankedRewards = 1 };

/// A tab or the menu of the challenge screen was chosen; the controller loads what it shows.
struct DLeaderboardChallengeSelectTabAction {
    LeaderboardChallengeTab Tab{};
    LeaderboardChallengeMenu Menu{};
};

/// A button of the challenge screen.
struct DLeaderboardChallengeViewAction {
    enum class Type { GoToMilestones = 0 };

    Type ActionType{};
    uint64_t RewardTableId = 0;
};

/// One challenge: its art, name, description and timer, its tabs, and per tab its leaderboard with the
/// player's row pinned, or its ranked rewards with the player's band pinned. Before the start it shows the
/// rewards only, while hidden the player's score and the best rewards, and after the end the final places.
class LeaderboardChallengeView final : public AStandardView {
public:
    using Tabs = LeaderboardChallengeTab;
    using Menus = LeaderboardChallengeMenu;

    static constexpr const char* MY_RANK_POINT_AT_ID = "MyRank";
    static constexpr float AUTO_SCROLL_DURATION = 0.6f;
    /// The hidden layout takes over this long after the hidden start, so that the server has switched.
    static inline const TimeSpan TIME_CHANGED_BUFFER = TimeSpan::FromSeconds(1);

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Tab>, PersonalTab);
        SERIALIZED(Ref<Tab>, ClubGlobalTab);
        SERIALIZED(Ref<Tab>, PlayerGlobalTab);
        SERIALIZED(Ref<WrappedScrollRect>, LeaderboardScrollRect);
        SERIALIZED(Ref<RawImage>, Image);
        SERIALIZED(Ref<Button>, MilestoneButton);
        SERIALIZED(Ref<Badge>, MilestoneBadge);
        SERIALIZED(Ref<SceneObject>, NoLeaderboardEntries);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, ShortDescLabel);
        SERIALIZED(Ref<Taviolo::EventUiTimer>, Timer);
        SERIALIZED(Ref<Label>, HiddenTimer);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, NormalViewElements);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, RankRewardViewElements);
        SERIALIZED(Ref<WrappedScrollRect>, RankRewardScrollRect);
        SERIALIZED(Ref<Button>, SeeRewardRanks);
        SERIALIZED(Ref<Button>, SeeLeaderboard);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, NotHiddenElements);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, HiddenElements);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, PreviewElements);
        SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, NonPreviewElements);
        SERIALIZED_OPTIONAL(std::vector<Ref<Taviolo::LeaderboardChallengePotentialRewardsWidget>>,
                            HiddenRewards);
        SERIALIZED(Ref<Label>, HiddenScoreLabel);
        SERIALIZED(Ref<Label>, HiddenScore);
        SERIALIZED(Ref<Button>, EarnPointsButton);
        SERIALIZED(Ref<UI::TabGroup>, RankRewardsTabGroup);
    };

    void Initialize(const Ref<UiInputReactController>& inputReactController);
    void SetData(const Message<Serverproto::LeaderboardChallengeDefinition>& definition, bool hidden);
    void SetHidden(bool hidden, DateTime hiddenEndTime, const LeaderboardChallengeUtils::RewardBands* rewards,
                   int64_t score, Tabs tab);
    void SetActiveTabs(const std::vector<Tabs>& activeTabs);
    void TabClicked(Tabs tab);
    void ShowLeaderboard(const LeaderboardChallengeUtils::RewardBands& rewards,
                         std::vector<LeaderboardChallengeEntry> scores);
    void ShowRankRewards(const LeaderboardChallengeUtils::RewardBands& rewards, int32_t playerRank);
    void TickUpdate();
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

    /// The rewards of the first band that covers the place; null when none does.
    const std::vector<Message<Serverproto::ItemCount>>* GetRewardsForRank(int32_t rank) const;

    Tabs SelectedTab() const { return _selectedTab; }
    Menus SelectedMenu() const { return _selectedMenu; }
    bool IsHidden() const { return _hidden; }
    bool IsPreview() const { return _preview; }
    bool IsInCooldown() const { return _inCooldown; }
    const std::vector<LeaderboardChallengeEntry>& Scores() const { return _scores; }
    const std::vector<RankRewardInfo>& RankRewards() const { return _rankRewards; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Ref<Tab> TabControl(Tabs tab) const;
    void SelectMenu(Menus menu);
    std::optional<int32_t> LoadRankRewards(const LeaderboardChallengeUtils::RewardBands& rewards,
                                           int32_t playerRank);
    bool IsOwnEntry(const LeaderboardChallengeEntry& entry) const;
    int FindPlayerRow() const;
    void InitializeLeaderboardRow(const Ref<LeaderboardChallengeListItem>& row);
    void BindLeaderboardRow(const Ref<LeaderboardChallengeListItem>& row, int index);
    void BindPinnedLeaderboardRow(const Ref<LeaderboardChallengeListItem>& row, int index);
    void InitializeRewardRow(const Ref<KothRankRewardListItem>& row);
    void BindRewardRow(const Ref<KothRankRewardListItem>& row, int index);
    void BindPinnedRewardRow(const Ref<KothRankRewardListItem>& row, int index);
    void Redispatch();

    Ref<UiInputReactController> _inputReactController;
    Inject<PlayerDomainController> _playerDC{this};
    Ref<Tab> _previousTab;
    Tabs _selectedTab = Tabs::Personal;
    Menus _selectedMenu = Menus::Leaderboard;
    std::vector<LeaderboardChallengeEntry> _scores;
    std::vector<RankRewardInfo> _rankRewards;
    bool _shouldCapRewardRanks = false;
    Ref<SingleAssetRegistry> _imageRegistry;
    Message<Serverproto::LeaderboardChallengeDefinition> _definition;
    bool _hidden = false;
    std::optional<DateTime> _hiddenStartTime;
    Ref<TimerLabel> _hiddenTimerLabel;
    bool _preview = false;
    bool _inCooldown = false;
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<ABadgingController> _badgingController{this};
};

}  // namespace Taviolo
