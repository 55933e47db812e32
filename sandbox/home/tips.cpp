#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

void Dismiss(World& world, const DismissContextualMessageRequest& request,
             DismissContextualMessageResponse&) {
    auto& ids = *world.Player().mutable_unlocked_contextual_message_group_ids();
    ids.erase(std::remove(ids.begin(), ids.end(), request.message_group_id()), ids.end());
}
SANDBOX_RPC("dismiss_contextual_message", Dismiss);

}  // namespace
}  // namespace Taviolo::Sandbox
