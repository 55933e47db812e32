#include "sandbox/account/skip_tutorial.h"

#include "engine/core/lists.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr auto SKIP_FEATURE = static_cast<uint64_t>(Gamedata::LockableFeature::SkipTutorial);

bool IsSkippedWithTheTutorial(World& world, uint64_t groupId) {
    const Gamedata::TutorialSkipInfo& info = OrEmpty(world.Constants().TutorialSkipInfo());
    return List(info.ToSkip()).Find(&Gamedata::SkippableMessage::Message, groupId) != nullptr;
}

/// Withdraws the tips that the tutorial still had to give, and brings those that follow it. A tutorial is
/// skipped once: the skip is no longer offered afterwards.
void SkipTutorial(World& world, const SkipTutorialRequest&, SkipTutorialResponse&) {
    const Gamedata::TutorialSkipInfo& info = OrEmpty(world.Constants().TutorialSkipInfo());
    CallOutUnless(static_cast<int64_t>(world.Player().level()) <= info.AllowSkippingUntilLevel(), BadRequest,
                  "past the levels that may skip the tutorial");
    CallOutUnless(!Lists::Contains(world.Player().disabled_features(), SKIP_FEATURE), BadRequest,
                  "the tutorial has been skipped already");

    auto& unlocked = *world.Player().mutable_unlocked_contextual_message_group_ids();
    const auto isSkipped = [&world](uint64_t id) { return IsSkippedWithTheTutorial(world, id); };
    unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(), isSkipped), unlocked.end());
    for (const uint64_t id : List(info.MessagesToShow())) {
        if (!Lists::Contains(unlocked, id)) {
            unlocked.Add(id);
        }
    }

    world.Player().add_disabled_features(SKIP_FEATURE);
    DisabledFeatureUpdated update;
    DisabledFeatureUpdatedEntry& entry = *update.add_updated_features();
    entry.set_feature_index(SKIP_FEATURE);
    entry.set_is_disabled(true);
    world.Push(DISABLED_FEATURE_UPDATED_DYNAMIC_MESSAGE, update);
}
SANDBOX_CHANGE("skip_tutorial", SkipTutorial);

}  // namespace

bool IsPassedOverBySkip(World& world, uint64_t groupId) {
    return Lists::Contains(world.Player().disabled_features(), SKIP_FEATURE) &&
           IsSkippedWithTheTutorial(world, groupId);
}

}  // namespace Taviolo::Sandbox
