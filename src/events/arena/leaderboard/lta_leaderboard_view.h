#pragma once

#include <optional>
#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"

namespace Taviolo {

class EventDomainController;
class KothRankRewardListItem;
class LeaderboardChallengeDomainController;
class LeaderboardChallengeListItem;
class LtaFooterView;
class PlayerDomainController;

/// One board of an arena: its reward bands, or its leaderboard with the player's (or the player's club's)
/// row pinned while it is out of view.
class LtaLeaderboardView final : public APopupView {
public:
    static constexpr float AUTO_SCROLL_DURATION = 0.6f;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, RankRewardsRoot);
        SERIALIZED(Ref<WrappedScrollRect>, RankRewardScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, LeaderBoardScrollRect);
        SERIALIZED(Ref<SceneObject>, LeaderBoardRoot);
        SERIALIZED(Ref<SceneObject>, NoLeaderBoardEntriesRoot);
        /// Not driven by this popup.
        SERIALIZED_OPTIONAL(Ref<Taviolo::LtaFooterView>, FooterView);
    };

    void SetRewardData(const Message<Serverproto::LimitedTimeArena>& arena, LeaderboardChallengeTab tab);
    /// `isKnown`: whether the server gave the entries. A board it refused shows none and says nothing of no
    /// one having fought.
    void SetLeaderBoardData(const Message<Serverproto::LimitedTimeArena>& arena,
                            const std::vector<LeaderboardChallengeEntry>& entries,
                            LeaderboardChallengeTab tab, bool isKnown);
    void TickUpdate();

    /// The rewards of the first band that covers the place; null when none does.
    const std::vector<Message<Serverproto::ItemCount>>* GetRewardsForRank(int32_t rank) const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void LoadRankRewards(const Message<Serverproto::LimitedTimeArena>& arena);
    void InitializeRewardListItem(const Ref<KothRankRewardListItem>& row);
    void BindRewardListItem(const Ref<KothRankRewardListItem>& row, int index);
    void BindRewardStickyListItem(const Ref<KothRankRewardListItem>& row, int index);
    void InitializeLeaderBoardListItem(const Ref<LeaderboardChallengeListItem>& row);
    void BindLeaderBoardListItem(const Ref<LeaderboardChallengeListItem>& row, int index);
    void BindLeaderBoardStickyListItem(const Ref<LeaderboardChallengeListItem>& row, int index);
    bool IsOwnEntry(const LeaderboardChallengeEntry& entry) const;

    Inject<LeaderboardChallengeDomainController> _leaderBoardDc{this};
    Inject<EventDomainController> _eventDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    std::vector<RankRewardInfo> _rankRewards;
    std::vector<LeaderboardChallengeEntry> _leaderBoard;
    Message<Serverproto::LeaderboardChallengeDefinition> _leaderBoardChallengeDefinition;
    Message<Serverproto::LeaderboardChallengeStatus> _leaderBoardChallengeStatus;
    bool _shouldCapRewardRanks = false;
    std::optional<int32_t> _playerBandIndex;
    LeaderboardChallengeTab _selectedTab = LeaderboardChallengeTab::Personal;
};

}  // namespace Taviolo
