#pragma once

#include "gamedata/all_tables.h"

#include "framework/tessark.h"

namespace Tessark {

/// Knows which features the player has unlocked. With `showLockedMessage`, a no is also told to the player.
class IFeatureLockController {
public:
    virtual ~IFeatureLockController() = default;

    /// `type` is the class of a state, a controller or a context.
    virtual bool IsUnlocked(Type type, bool showLockedMessage) = 0;
    virtual bool IsUnlocked(Gamedata::LockableFeature feature, bool showLockedMessage) = 0;
};

}  // namespace Tessark
