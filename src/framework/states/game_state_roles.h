#pragma once

#include <vector>

#include "framework/tessark.h"

namespace Tessark {

/// The game's states that the framework has to know. The app binds one, filled in.
class GameStateRoles final : public Object {
public:
    /// Where the app's flow starts, also after a fatal error.
    Type Initial;
    /// The root of every back path.
    Type Home;
    /// The base of all battle states.
    Type Battle;
    /// The states, besides the initial one and the battles, that a battle invite must not interrupt.
    std::vector<Type> Uninterruptible;
};

}  // namespace Tessark
