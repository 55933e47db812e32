#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "home/widgets/player_list_item.h"

namespace Serverproto {
class ClubService;
class PlayerService;
}  // namespace Serverproto

namespace Taviolo {

class FriendGiftListItem;
class FriendsGiftView;
class PlayerDomainController;
class StoreItemData;
class UnansweredCallGuard;

/// A row of the gift's recipient picker was chosen.
struct DFriendGiftListItemAction {
    enum class Type { SelectFriend };

    Type ActionType{};
    Ref<FriendGiftListItem> Item{};
};

/// A possible recipient of a store gift: a club mate or a friend.
class FriendGiftListItemData final : public PlayerListItemData {
public:
    FriendGiftListItemData(Message<Serverproto::Friend> friendRecord)
        : PlayerListItemData(Share(friendRecord->profile()), false),
          Friend(std::move(friendRecord)),
          Status(Friend->status()) {}

    Message<Serverproto::Friend> Friend;
    Serverproto::FriendStatus Status;
};

/// Picks the friend who is to receive an offer as a gift. Its view's store actions go to the store.
class FriendsGiftController : public APopupController, public Handles<DFriendGiftListItemAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(Ref<StoreItemData> itemData) : ItemData(std::move(itemData)) {}

        Ref<StoreItemData> ItemData;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DFriendGiftListItemAction action) override;
    void BuildRecipients(Action finished);
    void FetchFriends(Action finished);
    bool IsListed(const std::string& playerId) const;
    void LogGiftSent(const std::string& receiverId) const;

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<PlayerDomainController> _playerDc{this};

    Ref<FriendsGiftView> _view;
    std::vector<Ref<PlayerListItemData>> _recipients;
    Ref<Context> _context;
    /// A choice whose answer never came may stand on the server: the record is read before the next goes.
    Ref<UnansweredCallGuard> _guard;
    std::string _receiverId;
    /// Holds the player's taps from the choice of a friend to its answer, whatever opens meanwhile.
    ScrimHold _selectScrim;
};

}  // namespace Taviolo
