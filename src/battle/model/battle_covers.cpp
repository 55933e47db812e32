/*
 * Tracks standing covers as weak references, which actions add or remove.
 */
#include "battle/model/battle_covers.h"

#include <algorithm>

namespace Taviolo {

void BattleCovers::Follow(const DBattleStateTransitionViewAction& action) {
    const auto isThatCover = [&action](const Weak<BattleStateTransitionView>& cover) {
        return cover == action.View;
    };
    if (action.ActionType == DBattleStateTransitionViewAction::Type::HideCompleted) {
        std::erase_if(_standing, isThatCover);
    } else if (action.View && std::ranges::none_of(_standing, isThatCover)) {
        // Every action other than `HideCompleted` marks its view as standing, and a view already
        // listed is not added twice.
        _standing.emplace_back(action.View);
    }
}

bool BattleCovers::AnyStands() {
    // The query also prunes, hence not const.
    std::erase_if(_standing, [](const Weak<BattleStateTransitionView>& cover) { return !cover; });
    return !_standing.empty();
}

}  // namespace Taviolo
