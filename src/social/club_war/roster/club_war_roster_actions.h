#pragma once

#include <string>

#include "framework/tessark.h"

namespace Taviolo {

/// A tap on one of a war squad row's buttons. Only the list that owns the row acts on it.
struct DClubWarSquadListItemAction {
    enum class ActionType { None, Remove, Edit, NewForRebuild, Assign, Battle, GotoNode };

    ActionType Type = ActionType::None;
    /// The list's view; compared by identity.
    Ref<Object> OwnerIdentifier{};
    /// Empty on an empty row.
    std::string SquadId{};
};

/// A tap on the defence roster's own controls.
struct DClubWarSquadRosterPopupViewAction {
    enum class Type { ToggleFilter };

    Type ActionType = Type::ToggleFilter;
};

}  // namespace Taviolo
