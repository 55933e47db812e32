#pragma once

#include "framework/tessark.h"

namespace Taviolo::StoreNavigation {

/// Set when the player is sent to the store for something that they lack. While it is, going back passes over
/// the store.
inline AppStatic<bool> s_SkipStoreAfterNextPurchaseCompletion{false};

}  // namespace Taviolo::StoreNavigation
