#pragma once

#include <cstdint>
#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class PlayerListItem;
class PlayerSearchListItem;

/// A player's row was tapped, or its unblock button.
struct DPlayerListItemClickedAction {
    enum class Type { Tapped, Unblock };

    DPlayerListItemClickedAction(Ref<PlayerListItem> item, Type actionType)
        : Item(std::move(item)), ActionType(actionType) {}

    Ref<PlayerListItem> Item;
    Type ActionType;
};

/// The player searches for others by name.
struct DPlayerListSearchAction {
    std::string SearchInput{};
};

/// One page of a search that has been seen, to go back to.
struct DPlayerSearchPage {
    DPlayerSearchPage(Message<Serverproto::FindPlayersRequest> request, int /*numberOfPlayers*/)
        : Request(std::move(request)) {}

    Message<Serverproto::FindPlayersRequest> Request;
};

struct DPlayerSearchListItemAction {
    enum class Type { SendFriendRequest };

    DPlayerSearchListItemAction(Ref<PlayerSearchListItem> item, Type actionType)
        : ActionType(actionType), Item(std::move(item)) {}

    Type ActionType;
    Ref<PlayerSearchListItem> Item;
};

/// A simple profile's row was clicked, or a list preselects one. Each list acts only on its own rows.
struct DPlayerProfileListItemAction {
    enum class ActionType { Clicked };

    DPlayerProfileListItemAction(ActionType type, Message<Serverproto::PlayerProfileSimple> player,
                                 Ref<Object> ownerIdentifier, int listItemDataIndex)
        : Type(type),
          Player(std::move(player)),
          OwnerIdentifier(std::move(ownerIdentifier)),
          ListItemDataIndex(listItemDataIndex) {}

    ActionType Type;
    Message<Serverproto::PlayerProfileSimple> Player;
    Ref<Object> OwnerIdentifier;
    int ListItemDataIndex;
};

}  // namespace Taviolo
