#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "home/widgets/player_avatar.h"
#include "proto/serverproto.h"
#include "social/friends/model/friends_actions.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class PlayerRankSpriteLookup;
class UiColorPalette;

/// The data of one player's row.
class PlayerListItemData : public Object {
public:
    PlayerListItemData(Message<Serverproto::PlayerProfileSimple> profile, bool isLocalPlayer,
                       std::optional<int> rank = std::nullopt, std::optional<int> rankDelta = std::nullopt)
        : PlayerProfileSimple(std::move(profile)),
          IsLocalPlayer(isLocalPlayer),
          Rank(rank),
          RankDelta(rankDelta) {}
    /// The screen's rank stands, not the entry's own.
    PlayerListItemData(const Serverproto::PlayerLeaderboardEntry& entry, int rank, bool isLocalPlayer)
        : PlayerProfileSimple(Share(entry.player())),
          IsLocalPlayer(isLocalPlayer),
          Rank(rank),
          RankDelta(entry.rank_delta()),
          CurrentScore(entry.current_score()) {}

    const std::string& Id() const { return PlayerProfileSimple->id(); }
    const std::string& Username() const { return PlayerProfileSimple->username(); }
    Serverproto::ClubRole ClubRole() const { return PlayerProfileSimple->club_role(); }

    Message<Serverproto::PlayerProfileSimple> PlayerProfileSimple;
    bool IsLocalPlayer = false;
    std::optional<int> Rank;
    /// Negative when the player moved up.
    std::optional<int> RankDelta;
    std::optional<uint64_t> CurrentScore;
};

/// The row of every list of players: avatar, name, level, club, rank, its change and the score. Taps go out
/// as actions for the screen that holds the list.
class PlayerListItem : public WrappedScrollRectListItem {
public:
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                            const Ref<UiColorPalette>& palette);
    void Shutdown() override;

    /// `index` is the row's place in its list, which picks its background.
    void SetData(const Ref<PlayerListItemData>& data, int index);
    const Ref<PlayerListItemData>& Data() const { return _data; }

    void SetBackgroundColor(Color color);
    void SetUnblockButtonInteractable(bool interactable);
    void SetRank(int rank);
    void SetRankDelta(int rankDelta);
    void ShowAvatar(bool show);
    void ShowLevel(bool show);
    void SetCustomLevelText(const std::string& text);
    /// Whether the row shows its rank icon at all. A place without an icon of its own hides it only for as
    /// long as the row stands there, whichever of the two comes first.
    void ShowRankIcon(bool show);
    /// `rankPosition` counts from 1.
    void ConfigureRankIcon(int rankPosition);
    void ShowUtilityButton(bool show);
    /// Whether a tap on the row itself is heard: off where nothing answers it and the row's own buttons act.
    void TakeRowTaps(bool takes);
    void SetUtilityAction(const DPlayerListItemUtilityAction& action) { _utilityAction = action; }

protected:
    Ref<DispatchSystem> _dispatch;

private:
    void Tapped();
    void UnblockTapped();
    void UtilityTapped();

    Ref<SingleAssetRegistry> _singleAssetRegistry;
    Ref<PlayerListItemData> _data;
    Ref<UiColorPalette> _colorPalette;
    DPlayerListItemUtilityAction _utilityAction;
    /// What the caller asked of the rank icon, as the template has it until it asks.
    bool _isRankIconShown = false;
    bool _hasRankSprite = true;

    SERIALIZED(Ref<Button>, _listItemButton);
    SERIALIZED(Ref<RectTransform>, _avatarContainer);
    SERIALIZED(Ref<PlayerAvatar>, _avatar);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _levelLabel);
    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<Label>, _rankDeltaLabel);
    SERIALIZED(Ref<SceneObject>, _rankDeltaPositiveArrow);
    SERIALIZED(Ref<SceneObject>, _rankDeltaNegativeArrow);
    SERIALIZED(Ref<Image>, _bg);
    SERIALIZED(Ref<Label>, _scoreLabel);
    SERIALIZED(Ref<LabelButton>, _unblockButton);
    SERIALIZED(Ref<SceneObject>, _clubLeaderIcon);
    SERIALIZED(Ref<SceneObject>, _clubNameContainer);
    SERIALIZED(Ref<Image>, _rankIcon);
    SERIALIZED_OPTIONAL(Ref<LabelButton>, _utilityButton);
    SERIALIZED_OPTIONAL(Ref<PlayerRankSpriteLookup>, _playerRankSpriteLookup);
    /// The badge the level is written on; it goes with the level, so that a row without a player shows none.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _levelBadge);
};

/// The data of a row of a player search.
class PlayerSearchListItemData final : public PlayerListItemData {
public:
    explicit PlayerSearchListItemData(Message<Serverproto::FindPlayerProfile> player)
        : PlayerListItemData(Share(player->profile()), false), Player(std::move(player)) {}

    Message<Serverproto::FindPlayerProfile> Player;
};

/// The row of a friend search: it shows whether the player is a friend or asked, and offers to ask.
class PlayerSearchListItem final : public PlayerListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const Ref<UiColorPalette>& palette) override;
    void Shutdown() override;

    void SetStatus(Serverproto::FriendStatus status);
    /// For the player's own row, which has no friendship with itself.
    void HideFriendshipIcons();

private:
    SERIALIZED_OPTIONAL(Ref<Label>, _playerName);
    SERIALIZED_OPTIONAL(Ref<Label>, _playerID);
    SERIALIZED(Ref<Image>, _iconAddFriend);
    SERIALIZED(Ref<Image>, _iconFriendReqSent);
    SERIALIZED(Ref<Image>, _iconFriendReqRecieved);
    SERIALIZED(Ref<Image>, _iconFriend);
};

}  // namespace Taviolo
