// The profiles that the profile screen opens: the player's own statistics, or a rival's whole record.

#include "sandbox/core/handlers.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t PVP_HIGHEST_SEASON_POINTS = 36;
constexpr uint64_t LIFETIME_CLUB_DONATIONS = 37;
const std::string HIGHEST_SCORE_KEY = "pvp_highest_season_points";

void AddStat(PlayerProfileResponse& response, uint64_t statId, uint64_t count) {
    PlayerStat& stat = *response.add_stats();
    stat.set_stat_id(statId);
    stat.set_count(count);
}

void PlayerProfile(World& world, const PlayerProfileRequest& request, PlayerProfileResponse& response) {
    const Player& self = world.Player();
    if (request.id() == self.id()) {
        const uint64_t score = self.pvp_score().current_season_score();
        int64_t& highest = world.Number(HIGHEST_SCORE_KEY);
        highest = std::max<int64_t>(highest, static_cast<int64_t>(score));
        AddStat(response, PVP_HIGHEST_SEASON_POINTS, static_cast<uint64_t>(highest));
        if (!self.club_id().empty()) {
            AddStat(response, LIFETIME_CLUB_DONATIONS, 0);
        }
        if (request.include_player()) {
            *response.mutable_player() = self;
        }
        return;
    }
    const std::optional<size_t> rival = RivalIndex(request.id());
    RefuseUnless(rival.has_value(), NotFound, "no such player");
    const Player record = RivalRecord(world, *rival);
    AddStat(response, PVP_HIGHEST_SEASON_POINTS, record.pvp_score().current_season_score() + 120);
    if (!record.club_id().empty()) {
        AddStat(response, LIFETIME_CLUB_DONATIONS, 40 + *rival * 3);
    }
    if (request.include_player()) {
        *response.mutable_player() = record;
    }
}
SANDBOX_RPC("player_profile", PlayerProfile);

void SetActiveBenefitsAreVisible(World& world, const SetActiveBenefitsAreVisibleRequest& request,
                                 SetActiveBenefitsAreVisibleResponse&) {
    world.Player().set_are_active_benefits_visible(request.are_active_benefits_visible());
}
SANDBOX_RPC("set_active_benefits_are_visible", SetActiveBenefitsAreVisible);

}  // namespace
}  // namespace Taviolo::Sandbox
