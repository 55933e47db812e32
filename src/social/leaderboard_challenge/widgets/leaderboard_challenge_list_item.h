#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_entry.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerAvatar;
class PlayerRankSpriteLookup;

/// A row of a challenge's or an arena's leaderboard: a player or a club with its place, score and what that
/// place pays. A tap asks for the player's profile.
class LeaderboardChallengeListItem final : public WrappedScrollRectListItem {
public:
    using ItemCounts = std::vector<Message<Serverproto::ItemCount>>;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `items` may be null: a place that pays nothing.
    void SetData(const LeaderboardChallengeEntry& data, bool highlight, int index, const ItemCounts* items);
    /// Replaces what a tap on the row does.
    void OverrideOnClick(Action callback);
    /// A row whose tap a screen has nothing to answer with, as a club's on a board of players, takes none.
    void TakeTaps(bool takes);
    std::string GetRewardsTitle() const;
    const ItemCounts& RewardItems() const { return _rewardItems; }
    const LeaderboardChallengeEntry& Target() const { return _target; }
    void Shutdown() override;

private:
    void SetRewards(const ItemCounts* items);
    void SetRankEffect(int32_t rank);
    void DestroyEffect();

    SERIALIZED(Ref<Image>, _background);
    SERIALIZED(Ref<Label>, _rank);
    SERIALIZED(Ref<Label>, _points);
    SERIALIZED(Ref<Label>, _playerName);
    SERIALIZED(Ref<Image>, _rankImage);
    SERIALIZED_OPTIONAL(Ref<PlayerRankSpriteLookup>, _playerRankSpriteLookup);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Color, _evenColor, Color::White());
    SERIALIZED(Color, _oddColor, Color::White());
    SERIALIZED(Color, _highlightColor, Color::White());
    SERIALIZED(Ref<SceneObject>, _playerClubMembershipElements);
    SERIALIZED(Ref<Label>, _playerClubName);
    SERIALIZED(Ref<Label>, _level);
    /// The badge behind the level, hidden with it.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _levelBadge);
    SERIALIZED(Ref<SceneObject>, _clubLeaderIcon);
    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);
    SERIALIZED(std::vector<Ref<InventoryItemListItem>>, _items);
    SERIALIZED(Ref<SceneObject>, _moreItems);
    SERIALIZED(Ref<Label>, _moreItemsLabel);
    SERIALIZED(Ref<Label>, _scoreLabel);
    /// One effect for each place from the first; an empty id gives that place none.
    SERIALIZED_OPTIONAL(std::vector<std::string>, RankVfx);

    Ref<LocalizationManager> _lm;
    LeaderboardChallengeEntry _target;
    Ref<DispatchSystem> _dispatch;
    Ref<GamedataDomainController> _gamedataDC;
    ItemCounts _rewardItems;
    Ref<WidgetDependencyContainer> _dependencies;
    Ref<SingleAssetRegistry> _vfxRegistry;
    Ref<SceneObject> _vfx;
};

}  // namespace Taviolo
