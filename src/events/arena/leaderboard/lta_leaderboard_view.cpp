/*
 * Fills and pins the two lists of an arena's board, of which one shows at a time. SetRewardData
 * shows the reward bands and SetLeaderBoardData the ranked entries; given an arena, both go
 * through LoadRankRewards, because a leaderboard row also shows the rewards of its place. The
 * lists are handed only a count and call back with an index, which the Bind methods look up in
 * `_rankRewards` and `_leaderBoard`. Those vectors must therefore be filled before a list gets its
 * count, and the view's asset must be loaded before either setter runs.
 */
#include "events/arena/leaderboard/lta_leaderboard_view.h"

#include "events/model/event_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"

namespace Taviolo {

REGISTER_VIEW(LtaLeaderboardView);

void LtaLeaderboardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    // Each list takes three callbacks: one to fill a row, one to set up a row, and one to fill the
    // pinned copy, which differs from a plain row only in what a tap does.
    fields.RankRewardScrollRect->Initialize<KothRankRewardListItem>(
        {this, &LtaLeaderboardView::BindRewardListItem},
        {this, &LtaLeaderboardView::InitializeRewardListItem}, -1,
        {this, &LtaLeaderboardView::BindRewardStickyListItem});
    fields.LeaderBoardScrollRect->Initialize<LeaderboardChallengeListItem>(
        {this, &LtaLeaderboardView::BindLeaderBoardListItem},
        {this, &LtaLeaderboardView::InitializeLeaderBoardListItem}, -1,
        {this, &LtaLeaderboardView::BindLeaderBoardStickyListItem});
}

void LtaLeaderboardView::ViewShuttingDown() {
    // The lists were initialized only if the fields were there, so they are shut down under the
    // same test, and before the base class ends the view.
    if (HasFields()) {
        Fields().RankRewardScrollRect->Shutdown();
        Fields().LeaderBoardScrollRect->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

void LtaLeaderboardView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    // The setters leave one root active and the other inactive, so the hidden list costs no work
    // per tick.
    if (fields.RankRewardsRoot->IsActiveInHierarchy()) {
        fields.RankRewardScrollRect->TickUpdate();
    }
    if (fields.LeaderBoardRoot->IsActiveInHierarchy()) {
        fields.LeaderBoardScrollRect->TickUpdate();
    }
}

// Rebuilds the bands, the cap flag and the player's band index from the arena's challenge. It
// reads `_selectedTab`, so a caller must store the tab first or the rewards of the previous board
// are loaded. The arena must not be null.
void LtaLeaderboardView::LoadRankRewards(const Message<Serverproto::LimitedTimeArena>& arena) {
    // Everything derived is reset before the lookup, so the early return below leaves an empty
    // list with nothing pinned instead of the last arena's bands.
    _rankRewards.clear();
    _shouldCapRewardRanks = false;
    _playerBandIndex.reset();
    // The definition and the player's status come as a pair, looked up by the challenge and the
    // arena's start time. Only the definition is required to go on; the status is passed along as
    // it is.
    std::tie(_leaderBoardChallengeDefinition, _leaderBoardChallengeStatus) =
        _leaderBoardDc->GetLeaderboardChallenge(arena->leaderboard_challenge_definition(),
                                                arena->start_time());
    if (!_leaderBoardChallengeDefinition) {
        return;
    }
    LeaderboardChallengeUtils::RankedRewardRows rows = LeaderboardChallengeUtils::LoadRankedRewards(
        LeaderboardChallengeUtils::GetLeaderBoardRewards(*_leaderBoardChallengeDefinition,
                                                         _leaderBoardChallengeStatus, _selectedTab),
        EventDomainController::GetIsLtaPreview(*arena), false, -1);
    _rankRewards = std::move(rows.Rows);
    _shouldCapRewardRanks = rows.ShouldCapRewardRanks;
    _playerBandIndex = rows.PlayerBandIndex;
}

void LtaLeaderboardView::SetRewardData(const Message<Serverproto::LimitedTimeArena>& arena,
                                       LeaderboardChallengeTab tab) {
    _selectedTab = tab;
    SerializedFields& fields = Fields();
    fields.RankRewardsRoot->SetActive(true);
    fields.LeaderBoardRoot->SetActive(false);
    // Without an arena the bands loaded earlier stay and are shown again.
    if (arena) {
        LoadRankRewards(arena);
    }
    // The old pin goes before the count changes, since its index belonged to the previous bands.
    // The new pin comes last, when the list already knows how many rows it has.
    fields.RankRewardScrollRect->ClearSticky();
    fields.RankRewardScrollRect->SetDataCount(static_cast<int>(_rankRewards.size()));
    if (_playerBandIndex) {
        fields.RankRewardScrollRect->MakeSticky(*_playerBandIndex);
    }
}

void LtaLeaderboardView::SetLeaderBoardData(const Message<Serverproto::LimitedTimeArena>& arena,
                                            const std::vector<LeaderboardChallengeEntry>& entries,
                                            LeaderboardChallengeTab tab, bool isKnown) {
    _selectedTab = tab;
    // The entries are copied, so rows can be bound later whatever the caller does with its own
    // vector.
    _leaderBoard = entries;
    SerializedFields& fields = Fields();
    fields.RankRewardsRoot->SetActive(false);
    fields.LeaderBoardRoot->SetActive(true);
    // The bands are needed here too: BindLeaderBoardListItem asks GetRewardsForRank for each row,
    // so they are loaded before the list gets its count.
    if (arena) {
        LoadRankRewards(arena);
    }
    const int count = static_cast<int>(_leaderBoard.size());
    fields.NoLeaderBoardEntriesRoot->SetActive(isKnown && count == 0);
    fields.LeaderBoardScrollRect->SetDataCount(count);
    fields.LeaderBoardScrollRect->ClearSticky();
    const std::string& playerId = _playerDc->Record().id();
    const std::string& clubId = _playerDc->Record().club_id();
    // Gives the index of the first entry with this id, or -1. An empty id matches nothing, so a
    // player without a club is not paired with an entry that has no id.
    const auto find = [this](const std::string& id) {
        if (id.empty()) {
            return -1;
        }
        for (int index = 0; index < static_cast<int>(_leaderBoard.size()); ++index) {
            if (_leaderBoard[static_cast<size_t>(index)].Id == id) {
                return index;
            }
        }
        return -1;
    };
    // The player's own entry wins; the club's is sought only when the player has none. With the
    // player absent and the club at index 3, row 3 is pinned, and with neither present nothing is.
    int sticky = find(playerId);
    if (sticky < 0 && !clubId.empty()) {
        sticky = find(clubId);
    }
    if (sticky >= 0) {
        fields.LeaderBoardScrollRect->MakeSticky(sticky);
    }
}

const std::vector<Message<Serverproto::ItemCount>>* LtaLeaderboardView::GetRewardsForRank(
    int32_t rank) const {
    for (const RankRewardInfo& band : _rankRewards) {
        // `MaxRank` is the smaller number and `MinRank` the larger, both inclusive: a band with
        // `MaxRank` 4 and `MinRank` 10 covers place 7, since 10 >= 7 and 7 >= 4. A negative place
        // is turned away before the casts, which would make it a huge unsigned number. The
        // returned pointer leads into `_rankRewards` and holds only until LoadRankRewards runs
        // again.
        if (rank >= 0 && band.MinRank >= static_cast<uint32_t>(rank) &&
            static_cast<uint32_t>(rank) >= band.MaxRank) {
            return &band.Rewards;
        }
    }
    return nullptr;
}

bool LtaLeaderboardView::IsOwnEntry(const LeaderboardChallengeEntry& entry) const {
    const Serverproto::Player& player = _playerDc->Record();
    // The empty test comes first because a player without a club has an empty club id, which would
    // otherwise match an entry without an id.
    return !entry.Id.empty() && (entry.Id == player.id() || entry.Id == player.club_id());
}

void LtaLeaderboardView::InitializeRewardListItem(const Ref<KothRankRewardListItem>& row) {
    if (row) {
        row->Initialize(WidgetDependencies());
    }
}

void LtaLeaderboardView::BindRewardListItem(const Ref<KothRankRewardListItem>& row, int index) {
    // An index outside the current bands leaves the row as it was.
    if (!row || !IsValidIndex(_rankRewards, index)) {
        return;
    }
    const RankRewardInfo& band = _rankRewards[static_cast<size_t>(index)];
    KothRankRewardListItem::ItemCounts rewards;
    for (const Message<Serverproto::ItemCount>& reward : band.Rewards) {
        // Null rewards are left out, so a row may show fewer rewards than its band lists.
        if (reward) {
            *rewards.Add() = *reward;
        }
    }
    // The band row reads its first place as the best one; a band's `MaxRank` is its best place.
    row->SetData(band.MaxRank, band.MinRank, rewards, band.IsPlayerRank,
                 static_cast<int>(_rankRewards.size()),
                 _shouldCapRewardRanks || _selectedTab != LeaderboardChallengeTab::Personal);
}

// The player's band pinned at the list's edge leads to its place in the list. A band in its place shows its
// rewards in full, as on every screen of bands: to scroll it to where it stands would show nothing new.
void LtaLeaderboardView::BindRewardStickyListItem(const Ref<KothRankRewardListItem>& row, int index) {
    BindRewardListItem(row, index);
    // BindRewardListItem returns early without telling its caller, so the same test is made again
    // before the tap is replaced. The tap keeps the index by value, the one this row was bound
    // with.
    if (row && IsValidIndex(_rankRewards, index)) {
        row->OverrideOnClick({this, [this, index] {
                                  Fields().RankRewardScrollRect->ScrollToIndex(index, AUTO_SCROLL_DURATION);
                              }});
    }
}

void LtaLeaderboardView::InitializeLeaderBoardListItem(const Ref<LeaderboardChallengeListItem>& row) {
    if (row) {
        row->Initialize(WidgetDependencies());
    }
}

void LtaLeaderboardView::BindLeaderBoardListItem(const Ref<LeaderboardChallengeListItem>& row, int index) {
    if (!row || !IsValidIndex(_leaderBoard, index)) {
        return;
    }
    const LeaderboardChallengeEntry& entry = _leaderBoard[static_cast<size_t>(index)];
    // The rewards may be null, when no band covers the entry's place. The pointer leads into this
    // view's own bands, not into the entry.
    row->SetData(entry, IsOwnEntry(entry), index, GetRewardsForRank(entry.Rank));
    // A club's row opens nothing here: the arena's boards lead to players' profiles alone.
    row->TakeTaps(!entry.IsClub);
}

// Fills the pinned row just like its twin in the list, then makes a tap scroll to that twin
// instead of what a plain row does.
void LtaLeaderboardView::BindLeaderBoardStickyListItem(const Ref<LeaderboardChallengeListItem>& row,
                                                       int index) {
    BindLeaderBoardListItem(row, index);
    if (row && IsValidIndex(_leaderBoard, index)) {
        row->OverrideOnClick({this, [this, index] {
                                  Fields().LeaderBoardScrollRect->ScrollToIndex(index, AUTO_SCROLL_DURATION);
                              }});
    }
}

}  // namespace Taviolo
