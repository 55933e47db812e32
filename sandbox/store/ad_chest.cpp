#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// Asked for at every level-up. A reply without an item leaves the chest that the client has.
void GetAdChest(World&, const GetRVFreePackItemRequest&, GetRVFreePackItemResponse&) {}
SANDBOX_RPC("get_rv_free_pack_item", GetAdChest);

}  // namespace
}  // namespace Taviolo::Sandbox
