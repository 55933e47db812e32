#pragma once

#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubListItem;

/// A button of the club list.
struct DClubListViewAction {
    enum class Type { PlayerClub, CreateClub, NextPage, PrevPage };

    Type ActionType{};
};

/// Something to do with the club that the list has selected.
struct DClubListClubAction {
    enum class Type { GoToHub, SendJoinRequest, CancelJoinRequest };

    Type ActionType{};
    Message<Serverproto::Club> Club{};
};

/// The search field's text was submitted.
struct DClubListSearchAction {
    std::string SearchInput{};
};

struct DClubListItemClickedAction {
    Message<Serverproto::Club> Club{};
    Ref<ClubListItem> ClickedItem{};
};

/// The filter and sort popup of the club list was closed on these choices.
struct DClubListFilterAction {
    int32_t FilterIndex = -1;
    int32_t SortIndex = 0;
};

/// A sort-only popup was closed on this choice.
struct DClubListSortAction {
    int32_t SortIndex = 0;
};

/// The filter button asks for the filter and sort popup.
struct DClubListFilterRequestAction {};
/// Asks for the sort-only popup.
struct DClubSortRequestAction {};

struct DClubAutoJoinPopupViewAction {
    enum class Type { Accept };

    Type ActionType{};
};

}  // namespace Taviolo
