#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "home/model/player_row_actions.h"
#include "social/friends/model/friends_actions.h"
#include "social/friends/screen/friend_list_item.h"
#include "social/friends/screen/friends_view.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Serverproto {
class PlayerService;
class StoreService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubDomainController;
class ClubServiceUtility;
class DialogManager;
class FeatureLockController;
class FriendsListItemData;
class GamedataDomainController;
class PlayerDomainController;
class SocialPvpBattleInviteMessageController;
class KelvoSdkController;
class SocialPvpChallengeController;
class PlayerSearchListItemData;
class StoreData;
class StoreDomainController;
class UnansweredCallGuard;

/// The friends screen of the social area: the friends and invitations with their answers, the row menu, an
/// invitation link that brought the player here, and the player search with its pages.
class FriendsController final
    : public AFeatureController,
      public Handles<DFriendsViewAction, DPlayerListItemClickedAction, DFriendListItemAction,
                     DPlayerListItemUtilityAction, DPlayerListSearchAction, DSocialPvpAction,
                     DSocialPvpPlayerIsOnline, DSocialPvpInviteStatusUpdatedDynamicMessageAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<GameStateTransitionContext> CreateContext() override;

    void RequestFriendsList(Action finished);
    /// `keepsTab` for a list read again by itself, which leaves the tab where the player chose it.
    void LoadFriendsStatus(bool keepsTab = false);
    /// Tells how long until gifts can be sent again.
    void ShowGiftingLockedPopup();

private:
    void HandleDispatchAction(DFriendsViewAction action) override;
    void HandleDispatchAction(DPlayerListItemClickedAction action) override;
    void HandleDispatchAction(DFriendListItemAction action) override;
    void HandleDispatchAction(DPlayerListItemUtilityAction action) override;
    void HandleDispatchAction(DPlayerListSearchAction action) override;
    void HandleDispatchAction(DSocialPvpAction action) override;
    void HandleDispatchAction(DSocialPvpPlayerIsOnline action) override;
    void HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) override;

    // Friendly challenges, in their own context
    void RequestSocialPvpChallenges(Action finished);
    void WithdrawOnReturn(const Ref<GameStateTransitionContext>& context);
    void SendChallenge(const Ref<FriendsListItemData>& row);
    void ResumeChallenge(const Ref<FriendsListItemData>& row);
    void AcceptChallenge(const Ref<FriendsListItemData>& row);
    void CancelChallengeToFriend(const std::string& opponentId, const std::string& challengeId);
    void RejectChallenge(const std::string& opponentId, const std::string& challengeId);
    void ChallengeSent(const std::string& opponentId, const std::string& challengeId, bool accepted);
    void ChallengeCancelled(const std::string& opponentId);
    void ChallengeRejected(const std::string& opponentId);
    void OnSocialPvpError();
    void RefreshSocialPvpRows();

    void InitializationFinished(const Ref<GameStateTransitionContext>& context);
    void AcceptFriendInviteLink(const std::string& friendId, const std::string& token, Action finished);
    void GetFriendsList(bool showsGiftAlert);
    void ReadFriendsAgain(const Callback<void(bool)>& finished);
    void SortFriends();
    void ModifyFriendsList(const std::string& friendId, Serverproto::FriendsListModifyAction action);
    void ChangeFailed(int64_t code);
    void SendFriendTelemetry(const std::string& friendId, Serverproto::FriendsListModifyAction action);
    Ref<FriendsListItemData> FindFriend(const std::string& friendId) const;

    void ShowGiftDetails(const DPlayerListItemUtilityAction& action);
    /// The row of a found player, marked when it is the player's own.
    Ref<PlayerSearchListItemData> SearchRow(const Message<Serverproto::FindPlayerProfile>& player) const;
    void OpenGiftDetails(const DPlayerListItemUtilityAction& action);
    uint64_t FriendGiftItemId() const;
    void SocialGrantItem(const std::string& friendId, Serverproto::SocialGrantItemAction type);
    void FindPlayersAsync(const Message<Serverproto::FindPlayersRequest>& request, Action finished);
    void SearchNextPage();
    void SearchPrevPage();
    void SendFriendRequest(const std::string& playerId);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<StoreDomainController> _storeDc{this};
    /// Knows the challenges withdrawn, also before their invites came.
    InjectOptional<SocialPvpBattleInviteMessageController> _challengeMessages{this};
    Inject<KelvoSdkController> _kelvoSdk{this};

    /// Built when a gift's details are first asked for, and again once the store has changed.
    Ref<StoreData> _storeData;

    Ref<FriendsView> _view;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a change to the list, a gift or the store's read to its answer, whatever
    /// opens meanwhile.
    ScrimHold _requestScrim;
    std::vector<Ref<FriendsListItemData>> _friends;
    /// Whether the last request of the list was answered.
    bool _isFriendsListRead = false;
    DateTime _giftRefreshTime;
    Ref<TimerLabel> _giftCountdown;
    bool _isSocialPvp = false;
    /// Only in the friendly challenges' context.
    Ref<SocialPvpChallengeController> _socialPvpChallengeController;
    std::string _challengeOpponentId;
    std::string _challengeId;
    DSocialPvpAction::Type _lastChallengeStep = DSocialPvpAction::Type::SendChallenge;

    std::string _searchText;
    std::vector<Ref<PlayerSearchListItemData>> _searchResults;
    Message<Serverproto::FindPlayersRequest> _thisPageRequest;
    Message<Serverproto::FindPlayersRequest> _nextPageRequest;
    /// The most recent is last.
    std::vector<DPlayerSearchPage> _prevPages;
};

}  // namespace Taviolo
