#include "engine/core/lists.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// Withdraws the tips that the tutorial still had to give, and brings those that follow it. A tutorial is
/// skipped once: the skip is no longer offered afterwards.
void SkipTutorial(World& world, const SkipTutorialRequest&, SkipTutorialResponse&) {
    const Gamedata::TutorialSkipInfo& info = OrEmpty(world.Constants().TutorialSkipInfo());
    CallOutUnless(static_cast<int64_t>(world.Player().level()) <= info.AllowSkippingUntilLevel(), BadRequest,
                  "past the levels that may skip the tutorial");
    const auto skipFeature = static_cast<uint64_t>(Gamedata::LockableFeature::SkipTutorial);
    CallOutUnless(!Lists::Contains(world.Player().disabled_features(), skipFeature), BadRequest,
                  "the tutorial has been skipped already");

    auto& unlocked = *world.Player().mutable_unlocked_contextual_message_group_ids();
    const auto isSkipped = [&info](uint64_t id) {
        return List(info.ToSkip()).Find(&Gamedata::SkippableMessage::Message, id) != nullptr;
    };
    unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(), isSkipped), unlocked.end());
    for (const uint64_t id : List(info.MessagesToShow())) {
        unlocked.Add(id);
    }

    world.Player().add_disabled_features(skipFeature);
    DisabledFeatureUpdated update;
    DisabledFeatureUpdatedEntry& entry = *update.add_updated_features();
    entry.set_feature_index(skipFeature);
    entry.set_is_disabled(true);
    world.Push(DISABLED_FEATURE_UPDATED_DYNAMIC_MESSAGE, update);
}
SANDBOX_CHANGE("skip_tutorial", SkipTutorial);

}  // namespace
}  // namespace Taviolo::Sandbox
