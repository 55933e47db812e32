#pragma once

#include <vector>

#include "battle/model/battle_actions.h"

namespace Taviolo {

/// Which battle covers stand, as their slides tell: the loading screen's and the versus screen's may slide at
/// once, and the screen stays covered until the last of them has slid away.
class BattleCovers {
public:
    void Follow(const DBattleStateTransitionViewAction& action);
    /// A cover released in its slide never tells that it has gone, and counts no more.
    bool AnyStands();

private:
    std::vector<Weak<BattleStateTransitionView>> _standing;
};

}  // namespace Taviolo
