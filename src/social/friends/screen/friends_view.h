#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/badges/badge.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "framework/widgets/timer_label.h"
#include "social/friends/screen/friend_list_item.h"
#include "social/friends/widgets/invite_friends_widget.h"

namespace Tessark {
class ABadgingController;
}

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class FriendsListItemData;
class GamedataDomainController;
class KeptDrafts;
class PlayerSearchListItem;
class PlayerSearchListItemData;
class UiColorPalette;

/// A button of the friends screen.
struct DFriendsViewAction {
    enum class Type {
        InviteLink,
        SendGiftToAll,
        CollectGiftFromAll,
        PlayerSearchNextPage,
        PlayerSearchPrevPage,
        NoGift,
        GiftingLocked
    };

    Type ActionType{};
    std::string FriendId{};
};

/// The friends screen: the friends, the invitations sent and received and the friendly challenges under
/// their tabs, the count against the limit, the gift buttons, and the player search with its pages.
class FriendsView final : public AStandardView,
                          public Handles<DSocialPvpBattleInviteResetId, DSocialFriendGiftAction> {
public:
    enum class Tab { InviteSent, InvitePending, Friends, SocialPvp };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(Ref<WrappedScrollRect>, FriendsScrollRect);
        SERIALIZED(Ref<SceneObject>, NoFriendsLabel);
        SERIALIZED(Ref<SceneObject>, NoFriendsInvitesLabel);
        SERIALIZED(Ref<SceneObject>, NoSocialPvpChallengesLabel);
        SERIALIZED(Ref<UiColorPalette>, ColorPalette);
        SERIALIZED(Ref<Toggle>, FriendsToggle);
        SERIALIZED(Ref<Toggle>, InvitesToggle);
        SERIALIZED(Ref<Toggle>, InviteSentToggle);
        SERIALIZED(Ref<Toggle>, InvitePendingToggle);
        SERIALIZED(Ref<Toggle>, SocialPvpToggle);
        SERIALIZED(Ref<Label>, FriendsCountLabel);
        SERIALIZED(Ref<InputLabel>, SearchInput);
        SERIALIZED(Ref<InviteFriendsWidget>, InviteWidget);
        SERIALIZED(Ref<Badge>, InvitePendingBadge);
        SERIALIZED(Ref<Badge>, InviteBadge);
        SERIALIZED(Ref<Badge>, SocialPvpBadge);
        SERIALIZED(Ref<Button>, CollectGiftFromAll);
        SERIALIZED(Ref<Button>, SendGiftToAll);
        SERIALIZED(Ref<Label>, GiftCountDownTimerLabel);
        SERIALIZED(Ref<SceneObject>, GiftSendAllLabel);
        SERIALIZED(Ref<WrappedScrollRect>, PlayersScrollRect);
        SERIALIZED(Ref<Button>, NextPageSearchButton);
        SERIALIZED(Ref<Button>, PrevPageSearchButton);
        SERIALIZED(Ref<SceneObject>, LoadingScrim);
        SERIALIZED(Ref<Label>, NoPlayerFoundLabel);
        SERIALIZED(Ref<SceneObject>, SearchPipLeft);
        SERIALIZED(Ref<SceneObject>, SearchPipMiddle);
        SERIALIZED(Ref<SceneObject>, SearchPipRight);
    };

    void SetData(const std::vector<Ref<FriendsListItemData>>& rows);
    /// The list read again by itself, as once the day's gifts can be sent anew: the tab, how far its rows
    /// are scrolled and the search's pages stay as the player left them.
    void SetDataKeepingTab(const std::vector<Ref<FriendsListItemData>>& rows);
    void SetDataForSocialPvp(const std::vector<Ref<FriendsListItemData>>& rows);
    /// Shows the rows' data again where they stand, as when a friend's state changed.
    void RedrawRows();
    void SetSocialPvpView(bool isSocialPvp);
    Ref<TimerLabel> SetSocialGiftRefreshTimeStamp(DateTime refreshTime);
    void UpdateFriendsList();
    Ref<RectTransform> ListBounds() const;

    void SetPlayerSearchData(const std::vector<Ref<PlayerSearchListItemData>>& results, uint64_t offset);
    void UpdatePlayerSearchData(const std::string& playerId);
    void ShowLoadingScrim(bool show);
    void SetSearchInputInteractable(bool interactable);
    void SetSearchText(const std::string& text);
    void ShowEmptySearchResultsLabel(bool show);
    /// Says under the results that the search failed, where the empty-result label would say no one matched.
    void ShowSearchFailedLabel();
    void ShowSearchPips();
    void SetNextPageButtonInteractable(bool interactable);
    void SetPrevPageButtonInteractable(bool interactable);

    Tab CurrentTab() const { return _tab; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ProcessBackButton() override;
    void HandleDispatchAction(DSocialPvpBattleInviteResetId action) override;
    void HandleDispatchAction(DSocialFriendGiftAction action) override;

    void SearchForPlayers(const std::string& text);
    void Split(const std::vector<Ref<FriendsListItemData>>& rows);
    const std::vector<Ref<FriendsListItemData>>& CurrentRows() const;
    void ShowCurrentTab(bool resetsScroll = true);
    void ShowGiftButtons(bool show);
    /// "Gifts ready to send", or the countdown to the next gifts, beside the gift buttons while they show.
    void ShowGiftCaption();
    void ShowInviteSubToggles(bool show);
    void UpdateGiftButtonStatus();
    /// A free gift sent leaves one fewer to send today, as every row counts.
    void SpendFreeGift();
    void FriendsToggled(bool isOn);
    void InvitesToggled(bool isOn);
    void InviteSentToggled(bool isOn);
    void InvitePendingToggled(bool isOn);
    void SocialPvpToggled(bool isOn);
    void InitializeFriendRow(const Ref<FriendListItem>& row);
    void BindFriendRow(const Ref<FriendListItem>& row, int index);
    void InitializeSearchRow(const Ref<PlayerSearchListItem>& row);
    void BindSearchRow(const Ref<PlayerSearchListItem>& row, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ABadgingController> _badgingController{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<KeptDrafts> _drafts{this};

    std::vector<Ref<FriendsListItemData>> _friends;
    std::vector<Ref<FriendsListItemData>> _invitesSent;
    std::vector<Ref<FriendsListItemData>> _invitesPending;
    std::vector<Ref<FriendsListItemData>> _socialPvpChallenges;
    std::vector<Ref<PlayerSearchListItemData>> _searchResults;
    /// Whose missed friendly-challenge invitations to reset when the player leaves.
    std::vector<std::string> _resetInviteIds;
    /// Holds the player's taps while the missed invitations are reset on the way out.
    ScrimHold _resetScrim;
    Tab _tab = Tab::InviteSent;
    DateTime _giftRefreshTime;
    Ref<TimerLabel> _giftCountdown;
    bool _canSendGift = false;
    bool _isGiftAvailable = false;
    bool _giftButtonsShown = false;
    bool _isSocialPvp = false;
    bool _isShutdown = false;
};

}  // namespace Taviolo
