// The pin book: a new player has earned the first pin of the adventure, and works towards the next ones.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t FIRST_STEPS_PIN = 21201;

struct PinAchievement {
    uint64_t ActivityId;
    const char* Name;
    uint64_t Current;
    uint64_t Required;
};

/// The achievements that the adventure's pins are awarded for.
constexpr PinAchievement PIN_ACHIEVEMENTS[] = {
    {20101, "PIN_ACTIVITY_FIRST_STEPS", 3, 3},
    {20102, "PIN_ACTIVITY_SHARP_EYE", 12, 50},
    {20103, "PIN_ACTIVITY_MOONLIT", 0, 1},
};

void StartPinAchievements(World& world) {
    Grant(world, nullptr, FIRST_STEPS_PIN);
    for (const PinAchievement& achievement : PIN_ACHIEVEMENTS) {
        PlayerActivity& activity = *world.Player().add_activities();
        activity.set_definition_id(achievement.ActivityId);
        activity.set_name(achievement.Name);
        activity.set_description(std::string(achievement.Name) + "_DESC");
        activity.set_type(LIFETIME_PLAYER_ACTIVITY);
        activity.set_current_value(achievement.Current);
        activity.set_required_value(achievement.Required);
        activity.set_sort_order(achievement.ActivityId);
    }
}
SANDBOX_ON(NewPlayer, StartPinAchievements);

}  // namespace
}  // namespace Taviolo::Sandbox
