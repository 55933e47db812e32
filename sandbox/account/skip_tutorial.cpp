#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// Withdraws the tips that the tutorial still had to give, and brings those that follow it.
void SkipTutorial(World& world, const SkipTutorialRequest&, SkipTutorialResponse&) {
    const Gamedata::TutorialSkipInfo& info = OrEmpty(world.Constants().TutorialSkipInfo());
    CallOutUnless(static_cast<int64_t>(world.Player().level()) <= info.AllowSkippingUntilLevel(), BadRequest,
                  "past the levels that may skip the tutorial");

    auto& unlocked = *world.Player().mutable_unlocked_contextual_message_group_ids();
    const auto isSkipped = [&info](uint64_t id) {
        return List(info.ToSkip()).Find(&Gamedata::SkippableMessage::Message, id) != nullptr;
    };
    unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(), isSkipped), unlocked.end());
    for (const uint64_t id : List(info.MessagesToShow())) {
        unlocked.Add(id);
    }
}
SANDBOX_RPC("skip_tutorial", SkipTutorial);

}  // namespace
}  // namespace Taviolo::Sandbox
