/*
 * Fills a reusable row from a player's profile and sends presses of its buttons out as dispatched
 * actions. Initialize wires the buttons, SetData writes the profile with whatever rank, change and
 * score come along, and the smaller setters adjust single parts afterwards. The rank icon depends
 * on two separate facts, whether the caller wants it and whether the place has a sprite, which
 * ShowRankIcon and ConfigureRankIcon each combine anew. PlayerSearchListItem adds icons for the
 * state of a friendship and uses the utility button to send a friend request.
 */
#include "home/widgets/player_list_item.h"

#include <cstdlib>

#include "app/kit/widgets/ui_color_palette.h"
#include "engine/text/literal_text.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/text/text_util.h"
#include "home/model/player_row_actions.h"
#include "home/widgets/player_rank_sprite_lookup.h"

namespace Taviolo {

REGISTER_TYPE(PlayerListItem);
REGISTER_TYPE(PlayerSearchListItem);

void PlayerListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                const Ref<UiColorPalette>& palette) {
    _listItemButton->Clicked.Add({this, &PlayerListItem::Tapped});
    _unblockButton->Clicked.Add({this, &PlayerListItem::UnblockTapped});
    _dispatch = dependencies->DispatchSystem();
    _singleAssetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _colorPalette = palette;
    // The layout's own setting is the starting wish: an icon switched off there stays hidden until
    // ShowRankIcon asks for it.
    _isRankIconShown = _rankIcon->GetSceneObject()->IsActiveSelf();
    _avatar->Initialize(dependencies);
    if (_utilityButton) {
        _utilityButton->Clicked.Add({this, &PlayerListItem::UtilityTapped});
    }
}

void PlayerListItem::Shutdown() {
    if (_utilityButton) {
        _utilityButton->Clicked.Clear();
    }
    _listItemButton->Clicked.Clear();
    _unblockButton->Clicked.Clear();
    _avatar->Shutdown();
    // The registry is emptied before its reference goes, and the check lets Shutdown run on a row
    // that has none.
    if (_singleAssetRegistry) {
        _singleAssetRegistry->Unload();
    }
    _dispatch = nullptr;
    _singleAssetRegistry = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

void PlayerListItem::SetData(const Ref<PlayerListItemData>& data, int index) {
    _data = data;
    const auto& profile = *data->PlayerProfileSimple;
    _avatar->SetData(profile);
    _nameLabel->SetText(LiteralText(profile.username()));
    TextUtil::SetNumber(_levelLabel, profile.level());
    _clubNameLabel->SetText(LiteralText(profile.club_name()));
    _clubNameContainer->SetActive(!profile.club_name().empty());
    _clubLeaderIcon->SetActive(profile.club_role() == Serverproto::LEADER_ROLE);
    // Without a palette the background keeps its colour. With one the rows alternate: index 0 is
    // even, index 1 odd.
    if (_colorPalette) {
        SetBackgroundColor(index % 2 != 0 ? _colorPalette->OddLeaderboardRowColor
                                          : _colorPalette->EvenLeaderboardRowColor);
    }
    // The row's previous player may have left the button disabled.
    SetUnblockButtonInteractable(true);
    // A value that is absent leaves its label as it was, so a caller that reuses rows across lists
    // has to hide or set these parts itself.
    if (data->Rank) {
        SetRank(*data->Rank);
    }
    if (data->RankDelta) {
        SetRankDelta(*data->RankDelta);
    }
    if (data->CurrentScore) {
        TextUtil::SetNumber(_scoreLabel, *data->CurrentScore);
    }
}

void PlayerListItem::SetBackgroundColor(Color color) {
    _bg->SetColor(color);
}

void PlayerListItem::SetUnblockButtonInteractable(bool interactable) {
    _unblockButton->SetInteractable(interactable);
}

void PlayerListItem::SetRank(int rank) {
    TextUtil::SetNumber(_rankLabel, rank);
}

// The change is the new rank minus the old, so a negative one is a climb: from 8 to 5 is -3, which
// shows the positive arrow and the number 3. Zero hides both arrows and the number.
void PlayerListItem::SetRankDelta(int rankDelta) {
    _rankDeltaPositiveArrow->SetActive(rankDelta < 0);
    _rankDeltaNegativeArrow->SetActive(rankDelta > 0);
    // Widened first: the smallest 32-bit change has no 32-bit size.
    TextUtil::SetNumber(_rankDeltaLabel, std::abs(static_cast<int64_t>(rankDelta)));
    _rankDeltaLabel->GetSceneObject()->SetActive(rankDelta != 0);
}

void PlayerListItem::ShowAvatar(bool show) {
    _avatarContainer->GetSceneObject()->SetActive(show);
}

void PlayerListItem::ShowLevel(bool show) {
    _levelLabel->GetSceneObject()->SetActive(show);
    if (_levelBadge) {
        _levelBadge->SetActive(show);
    }
}

// SetData writes the level number to the same label, so custom text has to be set after it.
void PlayerListItem::SetCustomLevelText(const std::string& text) {
    _levelLabel->SetText(text);
}

void PlayerListItem::ShowRankIcon(bool show) {
    // Remembered even while there is no sprite, so that ConfigureRankIcon can show the icon once a
    // place has one.
    _isRankIconShown = show;
    _rankIcon->GetSceneObject()->SetActive(_isRankIconShown && _hasRankSprite);
}

void PlayerListItem::ConfigureRankIcon(int rankPosition) {
    // A row without a lookup gets no sprite for any place, so its icon stays hidden.
    const Ref<Sprite> sprite =
        _playerRankSpriteLookup ? _playerRankSpriteLookup->GetRankSprite(rankPosition) : nullptr;
    _rankIcon->SetSprite(sprite);
    // A place without an icon of its own shows its number rather than an empty box; a row that moves on to a
    // place with one, as the player's own climbing the hill, shows it again.
    _hasRankSprite = sprite != nullptr;
    _rankIcon->GetSceneObject()->SetActive(_isRankIconShown && _hasRankSprite);
}

void PlayerListItem::ShowUtilityButton(bool show) {
    if (_utilityButton) {
        _utilityButton->GetSceneObject()->SetActive(show);
        _utilityButton->SetEnabled(show);
    }
}

// Disables only the button component, so the row stays in view and its other buttons keep working.
void PlayerListItem::TakeRowTaps(bool takes) {
    _listItemButton->SetEnabled(takes);
}

// The action carries the row itself, so one handler can serve a whole list and tell which row was
// tapped.
void PlayerListItem::Tapped() {
    _dispatch->Dispatch(DPlayerListItemClickedAction{this, DPlayerListItemClickedAction::Type::Tapped});
}

void PlayerListItem::UnblockTapped() {
    _dispatch->Dispatch(DPlayerListItemClickedAction{this, DPlayerListItemClickedAction::Type::Unblock});
}

// Sends whatever action was stored last, so it should be set before the button is shown.
void PlayerListItem::UtilityTapped() {
    _dispatch->Dispatch(_utilityAction);
}

void PlayerSearchListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                      const Ref<UiColorPalette>& palette) {
    PlayerListItem::Initialize(dependencies, palette);
}

void PlayerSearchListItem::Shutdown() {
    PlayerListItem::Shutdown();
}

// Shows the one icon that matches the status, or none for a status not listed here. Belongs after
// SetData, since a friend request takes its id from the row's data.
void PlayerSearchListItem::SetStatus(Serverproto::FriendStatus status) {
    _iconAddFriend->GetSceneObject()->SetActive(status == Serverproto::FRIEND_STATUS_INVALID);
    _iconFriend->GetSceneObject()->SetActive(status == Serverproto::FRIEND_STATUS_FRIEND);
    _iconFriendReqSent->GetSceneObject()->SetActive(status ==
                                                    Serverproto::FRIEND_STATUS_PENDING_FRIEND_ACCEPT);
    _iconFriendReqRecieved->GetSceneObject()->SetActive(status ==
                                                        Serverproto::FRIEND_STATUS_PENDING_SELF_ACCEPT);
    // In this method the invalid status means that no friendship exists yet, the one case where a
    // request can be sent. Other statuses leave the stored action alone but hide the button that
    // would send it.
    if (status == Serverproto::FRIEND_STATUS_INVALID && Data()) {
        SetUtilityAction(DPlayerListItemUtilityAction{
            .ActionType = DPlayerListItemUtilityAction::Type::SendFriendRequest, .FriendId = Data()->Id()});
    }
    ShowUtilityButton(status == Serverproto::FRIEND_STATUS_INVALID);
}

// Touches the icons alone: the utility button keeps its state, and the next SetStatus can bring an
// icon back.
void PlayerSearchListItem::HideFriendshipIcons() {
    for (const Ref<Image>& icon : {_iconAddFriend, _iconFriend, _iconFriendReqSent, _iconFriendReqRecieved}) {
        icon->GetSceneObject()->SetActive(false);
    }
}

}  // namespace Taviolo
