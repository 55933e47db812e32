#include "sandbox/social/rivals.h"

#include <array>

#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

constexpr std::array<const char*, RIVAL_COUNT> RIVAL_NAMES{
    "Quillfeather", "Bramblewick", "Sorrel",    "Tansy",  "Mossbeard", "Thistle", "Pebblefoot", "Wren",
    "Cobalt",       "Marigold",    "Fernshade", "Hazel",  "Rook",      "Saffron", "Nettle",     "Briar",
    "Clover",       "Ember",       "Larkspur",  "Tumble", "Whisker",   "Juniper", "Acorn",      "Drizzle"};
/// The sample clubs that rivals belong to, by id, so that a rival's club opens from their profile; the
/// player's first club is none of them.
constexpr std::array RIVAL_CLUBS{"sandbox-club-2", "", "sandbox-club-25", "sandbox-club-3", ""};
constexpr std::string_view RIVAL_ID_PREFIX = "RIVL";
/// How rivals' ids read once; a saved friends list may still hold them.
constexpr std::string_view FORMER_RIVAL_ID_PREFIX = "sandbox-rival-";
constexpr size_t MAX_RIVAL_DIGITS = 4;
constexpr uint64_t TOP_SCORE = 3400;
constexpr uint64_t SCORE_STEP = 130;
constexpr int32_t ARENA_MODE = 4;
constexpr int32_t HILL_DEFENCE_MODE = 9;
constexpr int SQUAD_SIZE = 5;
/// Rivals come in bands of five by how many trophies and pins they have won.
constexpr size_t TROPHY_BANDS = 5;
constexpr size_t VIP_EVERY = 3;
constexpr uint64_t VIP_LEFT_S = 12 * 24 * 3600;
constexpr size_t PASS_EVERY = 4;

}  // namespace

PlayerProfileSimple SelfProfile(World& world) {
    const serverproto::Player& player = world.Player();
    PlayerProfileSimple profile;
    profile.set_id(player.id());
    profile.set_username(player.username());
    profile.set_level(player.level());
    profile.set_avatar_id(player.avatar_id());
    profile.set_frame_id(player.profile_frame_id());
    profile.set_club_id(player.club_id());
    profile.set_club_name(player.club_name());
    profile.set_club_avatar_id(player.club_avatar_id());
    profile.set_club_role(player.club_role());
    profile.set_collection_power(player.collection_power());
    return profile;
}

uint64_t RivalLevel(size_t index) {
    return 8 + (index * 7) % 40;
}

/// The rivals by their places on the hill, from the top.
std::array<size_t, RIVAL_COUNT> HillOrder() {
    std::array<size_t, RIVAL_COUNT> order{};
    for (size_t index = 0; index < RIVAL_COUNT; ++index) {
        order[index] = index;
    }
    std::ranges::stable_sort(order,
                             [](size_t one, size_t other) { return RivalLevel(one) > RivalLevel(other); });
    return order;
}

size_t HillRival(uint64_t place) {
    static const std::array<size_t, RIVAL_COUNT> order = HillOrder();
    return order[static_cast<size_t>((std::max<uint64_t>(place, 1) - 1) % RIVAL_COUNT)];
}

PlayerProfileSimple Rival(World& world, size_t index) {
    PlayerProfileSimple profile;
    profile.set_id(SamplePlayerId(RIVAL_ID_PREFIX, index + 1));
    profile.set_username(RIVAL_NAMES[index % RIVAL_NAMES.size()]);
    profile.set_level(RivalLevel(index));
    if (const std::optional<Club> club = ClubShown(world, RIVAL_CLUBS[index % RIVAL_CLUBS.size()])) {
        profile.set_club_id(club->id());
        profile.set_club_name(club->name());
        profile.set_club_role(MEMBER_ROLE);
        profile.set_club_avatar_id(club->settings().avatar_id());
    }
    const auto& units = world.Player().unit_inventory();
    if (!units.empty()) {
        const auto& unit = units.Get(static_cast<int>(index % static_cast<size_t>(units.size())));
        profile.set_avatar_id(world.UnitDef(unit.definition_id()).PromotionMaterial());
    }
    profile.set_collection_power(1500 + index * 220);
    return profile;
}

std::optional<size_t> RivalIndex(const std::string& playerId) {
    const std::string_view prefix = playerId.starts_with(RIVAL_ID_PREFIX)          ? RIVAL_ID_PREFIX
                                    : playerId.starts_with(FORMER_RIVAL_ID_PREFIX) ? FORMER_RIVAL_ID_PREFIX
                                                                                   : std::string_view{};
    if (prefix.empty()) {
        return std::nullopt;
    }
    const std::string number = playerId.substr(prefix.size());
    if (number.empty() || number.size() > MAX_RIVAL_DIGITS || !std::ranges::all_of(number, ::isdigit)) {
        return std::nullopt;
    }
    const size_t index = std::stoul(number);
    if (index < 1 || index > RIVAL_COUNT) {
        return std::nullopt;
    }
    return index - 1;
}

Player ProfileRecord(World& world, const PlayerProfileSimple& profile) {
    Player player;
    player.set_id(profile.id());
    player.set_username(profile.username());
    player.set_level(profile.level());
    player.set_avatar_id(profile.avatar_id());
    player.set_club_id(profile.club_id());
    player.set_club_name(profile.club_name());
    player.set_club_role(profile.club_role());
    player.set_club_avatar_id(profile.club_avatar_id());
    *player.mutable_unit_inventory() = world.Player().unit_inventory();
    *player.mutable_spell_inventory() = world.Player().spell_inventory();
    // At the player's level, with the stats and power of that level, which their squads and their collection
    // add up.
    uint64_t power = 0;
    for (Unit& unit : *player.mutable_unit_inventory()) {
        unit.set_level(profile.level());
        WorkOutStats(world, unit);
        power += unit.power_rating();
    }
    for (const Spell& spell : player.spell_inventory()) {
        power += spell.power_rating();
    }
    player.set_collection_power(power);
    // Each rival holds the hill with a squad of their own: its heroes begin a step further along the
    // collection for each rival.
    const auto& units = player.unit_inventory();
    const size_t hillStart = RivalIndex(profile.id()).value_or(0);
    for (const int32_t mode : {ARENA_MODE, HILL_DEFENCE_MODE}) {
        PlayerSquadSelection& squad = *player.add_squad_selections();
        squad.set_game_mode(mode);
        const size_t start = mode == HILL_DEFENCE_MODE ? hillStart : 0;
        for (int index = 0; index < units.size() && squad.unit_ids_size() < SQUAD_SIZE; ++index) {
            const auto at =
                static_cast<int>((start + static_cast<size_t>(index)) % static_cast<size_t>(units.size()));
            squad.add_unit_ids(units.Get(at).definition_id());
        }
        for (const Spell& spell : player.spell_inventory()) {
            if (squad.spell_ids_size() == 2) {
                break;
            }
            squad.add_spell_ids(spell.definition_id());
        }
        if (squad.unit_ids_size() > 0) {
            squad.set_leader_unit_id(squad.unit_ids(0));
        }
    }
    return player;
}

Player RivalRecord(World& world, size_t index) {
    Player player = ProfileRecord(world, Rival(world, index));
    player.mutable_pvp_score()->set_current_season_score(
        TOP_SCORE > SCORE_STEP * index ? TOP_SCORE - SCORE_STEP * index : 0);
    for (uint64_t place = 1; place <= RIVAL_COUNT; ++place) {
        if (HillRival(place) == index) {
            player.set_koth_rank(place);
        }
    }
    player.set_are_active_benefits_visible(index % 2 == 0);
    // Rivals have won trophies as the player can: the first of every five stand with each of the game's
    // trophies on their shelf, the next with one fewer, the fifth with none yet. Their pins go the other way:
    // the first of five has none yet, each next one more.
    const size_t trophies = TROPHY_BANDS - 1 - index % TROPHY_BANDS;
    const size_t pins = index % TROPHY_BANDS;
    size_t shelved = 0;
    size_t pinned = 0;
    const auto hold = [&player](uint64_t itemId) {
        InventoryItem& held = *player.add_item_inventory();
        held.set_id(itemId);
        held.set_count(1);
    };
    for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
        const Gamedata::InventoryItemType type = item->Type();
        if (shelved < trophies && type == Gamedata::InventoryItemType::ProfileTrophy) {
            hold(item->Id());
            ++shelved;
        } else if (pinned < pins && (type == Gamedata::InventoryItemType::AchievementPin ||
                                     type == Gamedata::InventoryItemType::LimitedPin)) {
            hold(item->Id());
            ++pinned;
        }
    }
    // Every third rival is a VIP for a while yet, and every fourth holds the running season's pass.
    if (index % VIP_EVERY == 0) {
        player.set_vip_expire_timestamp(world.Now() + VIP_LEFT_S);
    }
    const Gamedata::PassportSeason* season = ActivePassportSeason(world);
    if (index % PASS_EVERY == 2 && season != nullptr && season->PassportItem() != 0) {
        hold(season->PassportItem());
    }
    return player;
}

}  // namespace Taviolo::Sandbox
