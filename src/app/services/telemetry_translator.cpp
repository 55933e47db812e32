/*
 * Builds the names and ids under which battles, items, clubs and raids appear in telemetry. Battle
 * ids are joined from the parts of an identifier, with an overload for each kind of battle. Item
 * names come from a table by item type, and currencies are then told apart by comparing the item's
 * id with the ids in the game data. The methods are const and change no state. The strings are
 * output that telemetry groups by, so a changed separator or spelling splits a series in two.
 */
#include "app/services/telemetry_translator.h"

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "gamedata/gamedata_domain_controller.h"
#include "pve/campaign/model/campaign_utility.h"

namespace Taviolo {
namespace {

using ItemType = Gamedata::InventoryItemType;

// Divisors that place the node and the battle behind the decimal point in DeruzuvCampaignId. They
// are doubles so that the division keeps its fraction.
constexpr double NODES_PER_MAP = 100;
constexpr double BATTLES_PER_MAP = 10000;

// The defaults are what an item gets when it is not in the game data or its type is not in the
// table.
struct ItemNames {
    std::string_view Name = "UNKNOWN";
    std::string_view Category = "UNKNOWN";
};

/// Stands for the name of the currency that the item is.
constexpr std::string_view BY_CURRENCY;

// Types may share a name or a category, so neither leads back to the type: three kinds of pin all
// read PIN, and training material counts as Currency.
const std::map<ItemType, ItemNames> ITEM_NAMES{
    {ItemType::Currency, {BY_CURRENCY, "Currency"}},
    {ItemType::UnitPromotionMaterial, {"CHARACTER_TOKENS", "Shard"}},
    {ItemType::UnitTrainingMaterial, {"TP", "Currency"}},
    {ItemType::PlayerXpMaterial, {"XP", "XP"}},
    {ItemType::UnitGear, {"ENCHANTMENT", "Enchantment"}},
    {ItemType::AbilityMaterial, {BY_CURRENCY, "Currency"}},
    {ItemType::Energy, {"ENERGY", "ENERGY"}},
    {ItemType::AchievementPin, {"PIN", "Pin"}},
    {ItemType::LimitedPin, {"PIN", "Pin"}},
    {ItemType::SeasonalPassport, {"PASSPORT", "Passport"}},
    {ItemType::SeasonalPassportPin, {"PIN", "Pin"}},
    {ItemType::SpellMaterial, {"SPELL_TOKENS", "Shard"}},
    {ItemType::Emote, {"EMOTE", "Emote"}},
    {ItemType::UnitSkin, {"SKIN", "UnitSkin"}},
    {ItemType::BattleTicket, {"TICKET", "Ticket"}},
    {ItemType::ThaumarStone, {"STONE", "Stone"}},
    {ItemType::MilestonePoint, {"XP", "XP"}},
    {ItemType::RaidTicket, {"TC", "Currency"}},
    {ItemType::LimitedTimeArenaStamina, {"TC", "Currency"}},
};

// Accepts null, so callers can pass on the result of a failed item lookup unchecked.
ItemNames NamesOf(const Gamedata::InventoryItem* item) {
    return item != nullptr ? Lists::ValueOr(ITEM_NAMES, item->Type()) : ItemNames{};
}

}  // namespace

std::string TelemetryTranslator::TelemetryBattleId(
    const Message<Serverproto::CampaignIdentifier>& campaignId) const {
    // A battle outside any campaign has an empty id.
    if (!campaignId) {
        return "";
    }
    // Campaign 5, map 1, node 2 and battle 3 give 5_01-02-03_N, or the same with H at the end
    // where attempts are limited.
    return Format("{0}_{1:00}-{2:00}-{3:00}_{4}", campaignId->campaign_id(), campaignId->map_index(),
                  campaignId->node_index(), campaignId->battle_index(),
                  HasLimitedAttempts(*campaignId) ? "H" : "N");
}

bool TelemetryTranslator::HasLimitedAttempts(const Serverproto::CampaignIdentifier& campaignId) const {
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(campaignId.campaign_id());
    // The null test has to come first, as the campaign is handed on to GetMaxAttempts. A maximum
    // of 0 means no limit, and an unknown campaign is treated the same way.
    return campaign != nullptr &&
           CampaignUtility::GetMaxAttempts(campaign, _gamedataDC->GetCampaignBattleNode(campaignId)) != 0;
}

// Leaves the campaign out, so ids from different campaigns can coincide. Map 3 and node 12 give
// 03-12.
std::string TelemetryTranslator::TelemetryBattleId(int32_t mapIndex, int32_t nodeIndex) const {
    return Format("{0:00}-{1:00}", mapIndex, nodeIndex);
}

// The start time tells apart several runs of the same leaderboard definition.
std::string TelemetryTranslator::TelemetryBattleId(uint64_t ltaLeaderboardDefinitionId,
                                                   uint64_t startTime) const {
    return Format("{0}_{1}", ltaLeaderboardDefinitionId, startTime);
}

// Event and tower ids are joined with dots, unlike the underscores of the campaign and leaderboard
// ids.
std::string TelemetryTranslator::TelemetryBattleId(const Serverproto::EventIdentifier& eventId) const {
    return Format("{0}.{1}", eventId.event_content_id(), eventId.tier_index());
}

std::string TelemetryTranslator::TelemetryBattleId(const Serverproto::TowerIdentifier& towerId) const {
    return Format("{0}.{1}", towerId.tower_id(), towerId.map_id());
}

// The same as the tower id without a node, with the node added at the end, so one is a prefix of
// the other.
std::string TelemetryTranslator::TelemetryBattleId(const Serverproto::TowerIdentifier& towerId,
                                                   uint64_t nodeIndex) const {
    return Format("{0}.{1}.{2}", towerId.tower_id(), towerId.map_id(), nodeIndex);
}

std::string TelemetryTranslator::TelemetryBattleOutcome(bool win, bool quit) const {
    // A win is tested first and counts even when quit is set too.
    if (win) {
        return "Win";
    }
    return quit ? "Forfeit" : "Lose";
}

// Packs three indices into one number: map 3, node 12 and battle 4 give 3.1204. The digits stay
// apart as long as node and battle are below 100. The campaign's own id is not part of it.
double TelemetryTranslator::DeruzuvCampaignId(const Serverproto::CampaignIdentifier& campaignId) const {
    return campaignId.node_index() / NODES_PER_MAP + campaignId.map_index() +
           campaignId.battle_index() / BATTLES_PER_MAP;
}

std::string TelemetryTranslator::TelemetryInventoryItemEvent(uint64_t itemId, int64_t count) const {
    // A count of -5 on an energy item gives ENERGY_SINK. Zero counts as a source.
    return TelemetryItemName(itemId) + (count < 0 ? "_SINK" : "_SOURCE");
}

std::string TelemetryTranslator::TelemetryItemName(uint64_t itemId) const {
    const std::string_view name = NamesOf(_gamedataDC->GetInventoryItem(itemId, false)).Name;
    // Currency and ability material share this marker in the table, so their name depends on the
    // item's id and not on its type.
    return name == BY_CURRENCY ? TelemetryCurrencyName(itemId) : std::string(name);
}

// Needs no step for currencies, because the table gives them a category outright.
std::string TelemetryTranslator::TelemetryItemCategory(uint64_t itemId) const {
    return std::string(NamesOf(_gamedataDC->GetInventoryItem(itemId, false)).Category);
}

// TC is the catch-all: every id that is neither the premium nor the grind currency gets it,
// without a check that it is a currency at all.
std::string TelemetryTranslator::TelemetryCurrencyName(uint64_t itemId) const {
    const Gamedata::CurrencyIds& ids = _gamedataDC->CurrencyIds();
    if (itemId == ids.Premium()) {
        return "HC";
    }
    return itemId == ids.Grind() ? "SC" : "TC";
}

std::string TelemetryTranslator::GetUserAttributeKey(uint64_t itemId) const {
    const Gamedata::CurrencyIds& ids = _gamedataDC->CurrencyIds();
    // Built on each call, since the ids come from the game data. The search runs in this order, so
    // the first match wins if two ids are equal.
    const std::pair<uint64_t, const char*> keys[] = {
        {ids.DailyPvpReward(), "TC_PVP"}, {ids.Club(), "TC_CLUB"},       {ids.GrandCampaign(), "TC_GRAND"},
        {ids.Tower(), "TC_TOWER"},        {ids.ShardShop(), "TC_SHARD"}, {ids.Social(), "TC_LOYALTY"},
        {ids.ClubDungeon(), "TC_TRIAL"},  {ids.Pvp(), "TC_ARENA"},
    };
    for (const auto& [currencyId, key] : keys) {
        if (itemId == currencyId) {
            return key;
        }
    }
    // The premium and grind currencies normally end up here and get HC and SC, as does any other
    // id without a key of its own, which gets TC.
    return TelemetryCurrencyName(itemId);
}

std::string TelemetryTranslator::TelemtryClubWarId(std::string_view clubId, uint64_t warStartTime) const {
    return Format("{0}_{1}", clubId, warStartTime);
}

// The clubs are written in the order given. The same three in another order make a different id,
// so all callers must agree on one order.
std::string TelemetryTranslator::TelemetryClubWarMatchId(std::string_view clubAId, std::string_view clubBId,
                                                         std::string_view clubCId,
                                                         uint64_t warStartTime) const {
    return Format("{0}_{1}_{2}_{3}", clubAId, clubBId, clubCId, warStartTime);
}

std::string TelemetryTranslator::TelemetryActiveRaidId(const Message<Serverproto::RaidStatus>& status) const {
    // Without a raid status the id is empty, as for a battle without a campaign.
    if (!status) {
        return "";
    }
    // The tier is the one active at the time of the call, so the id changes during a raid as the
    // tier does.
    return Format("{0}_{1}_{2}", status->raid_id(), status->currently_active_tier_index(),
                  status->start_time());
}

std::string TelemetryTranslator::TelemetryActivityType(Serverproto::PlayerActivityType type) const {
    switch (type) {
        case Serverproto::LIFETIME_PLAYER_ACTIVITY:
            return "ACHIEVEMENT";
        case Serverproto::SEASONAL_PLAYER_ACTIVITY:
            return "PASSHOLDER";
        case Serverproto::DAILY_SOCIAL_PVP_ACTIVITY:
            return "FRIENDLY_BRAWL";
        // Every type not named above is reported as a quest, including any that the enum gains
        // later.
        default:
            return "QUEST";
    }
}

}  // namespace Taviolo
