#pragma once

#include "net/stubs/item_find_service_stub.h"

namespace Serverproto {

/// Tells where an item can be had. Replies go to the caller only.
class ItemFindService final : public AItemFindService {};

}  // namespace Serverproto
