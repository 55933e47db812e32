#pragma once

#include "framework/tessark.h"

namespace Taviolo::StoreNavigation {

/// Set when the player is sent to the store for something that they lack; the store that opens next takes it
/// as its own, and going back from that store's purchase passes over it.
inline AppStatic<bool> s_SkipStoreAfterNextPurchaseCompletion{false};

}  // namespace Taviolo::StoreNavigation
