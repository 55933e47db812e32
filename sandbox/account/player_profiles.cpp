// The profiles that the profile screen opens: the player's own statistics, or a rival's or a club member's
// whole record.

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/social/clubs.h"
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

/// A club member's season points follow from the member's power; the donations are the member's own, as the
/// club roster counts them, over a longer life.
void ClubMemberProfile(World& world, const ClubRosterEntry& member, bool includePlayer,
                       PlayerProfileResponse& response) {
    PlayerProfileSimple profile = member.player();
    const auto& units = world.Player().unit_inventory();
    if (profile.avatar_id() == 0 && !units.empty()) {
        const auto pick = static_cast<int>(profile.collection_power() % static_cast<uint64_t>(units.size()));
        profile.set_avatar_id(world.UnitDef(units.Get(pick).definition_id()).PromotionMaterial());
    }
    const uint64_t score = profile.collection_power() / 2;
    AddStat(response, PVP_HIGHEST_SEASON_POINTS, score + 90);
    AddStat(response, LIFETIME_CLUB_DONATIONS, member.donation_count() * 4);
    if (includePlayer) {
        Player record = ProfileRecord(world, profile);
        record.mutable_pvp_score()->set_current_season_score(score);
        *response.mutable_player() = std::move(record);
    }
}

void PlayerProfile(World& world, const PlayerProfileRequest& request, PlayerProfileResponse& response) {
    const Player& self = world.Player();
    if (request.id() == self.id()) {
        // The best of the seasons: this season's high score, or what a game saved before kept of it. A look
        // at the profile keeps nothing; the season's high score is kept as its battles end.
        const PvpScore& score = self.pvp_score();
        const uint64_t highest =
            std::max({static_cast<uint64_t>(std::max<int64_t>(world.Number(HIGHEST_SCORE_KEY), 0)),
                      score.current_season_high_score(), score.current_season_score()});
        AddStat(response, PVP_HIGHEST_SEASON_POINTS, highest);
        if (!self.club_id().empty()) {
            AddStat(response, LIFETIME_CLUB_DONATIONS, LifetimeDonations(world));
        }
        if (request.include_player()) {
            *response.mutable_player() = self;
        }
        return;
    }
    if (const std::optional<ClubRosterEntry> member = ClubMember(world, request.id())) {
        ClubMemberProfile(world, *member, request.include_player(), response);
        return;
    }
    const std::optional<size_t> rival = RivalIndex(request.id());
    CallOutUnless(rival.has_value(), NotFound, "no such player");
    const Player record = RivalRecord(world, *rival);
    AddStat(response, PVP_HIGHEST_SEASON_POINTS, record.pvp_score().current_season_score() + 120);
    if (!record.club_id().empty()) {
        AddStat(response, LIFETIME_CLUB_DONATIONS, 40 + *rival * 3);
    }
    if (request.include_player()) {
        *response.mutable_player() = record;
    }
}
SANDBOX_READ("player_profile", PlayerProfile);

void SetActiveBenefitsAreVisible(World& world, const SetActiveBenefitsAreVisibleRequest& request,
                                 SetActiveBenefitsAreVisibleResponse&) {
    world.Player().set_are_active_benefits_visible(request.are_active_benefits_visible());
}
SANDBOX_CHANGE("set_active_benefits_are_visible", SetActiveBenefitsAreVisible);

}  // namespace
}  // namespace Taviolo::Sandbox
