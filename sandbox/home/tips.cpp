/*
 * Unlocks groups of contextual messages on the player's record and pushes the newly unlocked ids
 * to the client. Groups that ask for a level come through Introduce, at a new player's start and
 * at each level gained; the others come through IntroduceWith, when a caller names their
 * requirement. A number for the highest level introduced and one for each other group given
 * remember what was handed out, apart from the list of unlocked ids, which Dismiss shortens. The
 * largest int64_t as the introduced level means that everything was given, and both ways of
 * unlocking stop at it.
 */
#include "sandbox/home/tips.h"

#include <limits>
#include <string>
#include <string_view>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "sandbox/account/skip_tutorial.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// The highest level whose introductions have been given.
constexpr const char* INTRODUCED_LEVEL = "tips.introduced_level";
constexpr std::string_view LEVEL_REQUIREMENT = "player_level>=";

/// The level that a group asks for; none for a group that is unlocked in some other way.
std::optional<uint64_t> LevelOf(const Gamedata::ContextualMessageGroup& group) {
    const std::string_view requirement = Str(group.UnlockRequirement());
    if (!requirement.starts_with(LEVEL_REQUIREMENT)) {
        return std::nullopt;
    }
    // What follows the prefix is the number: "player_level>=12" gives 12.
    return Strings::Parse<uint64_t>(requirement.substr(LEVEL_REQUIREMENT.size()));
}

/// Unlocks, in the game data's order, the groups of the levels that the player has reached since the last
/// time, and pushes them.
void Introduce(World& world) {
    int64_t& introduced = world.Number(INTRODUCED_LEVEL);
    const auto level = Saturating::Cast<int64_t>(world.Player().level());
    if (level <= introduced) {
        return;
    }
    ContextualMessageUnlockedMessage unlocked;
    auto& ids = *world.Player().mutable_unlocked_contextual_message_group_ids();
    for (const Gamedata::ContextualMessageGroup* group : List(world.Data().ContextualMessageGroup())) {
        const std::optional<uint64_t> needed = LevelOf(*group);
        // The levels taken are those above the last one introduced, up to and including the
        // present one: from 3 to 6, the groups of 4, 5 and 6. The test for no level comes first,
        // as the next ones read the value.
        if (!needed || static_cast<int64_t>(*needed) <= introduced || static_cast<int64_t>(*needed) > level ||
            std::ranges::find(ids, group->Id()) != ids.end() || IsPassedOverBySkip(world, group->Id())) {
            continue;
        }
        ids.Add(group->Id());
        unlocked.add_unlocked_message_group_ids(group->Id());
    }
    // This moves on only after the loop, which compares against it through the reference, and does
    // so even when no group was found.
    introduced = level;
    if (unlocked.unlocked_message_group_ids_size() > 0) {
        world.Push(CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, unlocked);
    }
}
SANDBOX_ON(NewPlayer, Introduce);
SANDBOX_ON(LevelUp, Introduce);

/// Where it is kept that a group of another kind than a level's was given.
std::string GivenKey(uint64_t groupId) {
    return "tips.given." + std::to_string(groupId);
}

void Dismiss(World& world, const DismissContextualMessageRequest& request,
             DismissContextualMessageResponse&) {
    auto& ids = *world.Player().mutable_unlocked_contextual_message_group_ids();
    // Only the list changes. The introduced level and the given marks stay, so a dismissed tip is
    // not unlocked again.
    ids.erase(std::remove(ids.begin(), ids.end(), request.message_group_id()), ids.end());
}
SANDBOX_CHANGE("dismiss_contextual_message", Dismiss);

}  // namespace

void MarkIntroductionsGiven(World& world) {
    world.Number(INTRODUCED_LEVEL) = std::numeric_limits<int64_t>::max();
}

bool IsTipStillToGive(World& world, uint64_t groupId) {
    // A group still on the list was unlocked but not dismissed, so it waits to be shown.
    if (Lists::Contains(world.Player().unlocked_contextual_message_group_ids(), groupId)) {
        return true;
    }
    const Gamedata::ContextualMessageGroup* group =
        List(world.Data().ContextualMessageGroup()).Find(&Gamedata::ContextualMessageGroup::Id, groupId);
    if (group == nullptr) {
        return false;
    }
    const std::optional<uint64_t> needed = LevelOf(*group);
    if (!needed) {
        return world.Number(INTRODUCED_LEVEL) != std::numeric_limits<int64_t>::max() &&
               world.Number(GivenKey(groupId)) == 0;
    }
    // With level 5 introduced, a group for level 7 is still to come, while one for level 5 that is
    // off the list is done with.
    return static_cast<int64_t>(*needed) > world.Number(INTRODUCED_LEVEL);
}

void IntroduceWith(World& world, std::string_view requirement) {
    if (world.Number(INTRODUCED_LEVEL) == std::numeric_limits<int64_t>::max()) {
        return;
    }
    ContextualMessageUnlockedMessage unlocked;
    auto& ids = *world.Player().mutable_unlocked_contextual_message_group_ids();
    for (const Gamedata::ContextualMessageGroup* group : List(world.Data().ContextualMessageGroup())) {
        int64_t& given = world.Number(GivenKey(group->Id()));
        if (Str(group->UnlockRequirement()) != requirement || given != 0 ||
            std::ranges::find(ids, group->Id()) != ids.end() || IsPassedOverBySkip(world, group->Id())) {
            continue;
        }
        // The mark outlives the list entry, which is what makes the tip come once only.
        given = 1;
        ids.Add(group->Id());
        unlocked.add_unlocked_message_group_ids(group->Id());
    }
    if (unlocked.unlocked_message_group_ids_size() > 0) {
        world.Push(CONTEXTUAL_MESSAGE_UNLOCK_DYNAMIC_MESSAGE, unlocked);
    }
}

}  // namespace Taviolo::Sandbox
