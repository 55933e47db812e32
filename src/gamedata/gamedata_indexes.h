/*
 * Holds the lookups over the loaded game data: tables by id, lists picked or sorted out of them,
 * and small maps from one key to another. Nothing here owns a table; the pointers lead into the
 * bytes that `OpenFile` keeps while the app runs, so they stay readable after a reload. Later
 * tables can replace earlier ones in a mapping, so whatever is derived from the mappings has to be
 * filled after the last such merge.
 */
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gamedata/gamedata_id_mapping.h"

namespace Taviolo {

/// What `GamedataDomainController` builds from a load. Only the controller's own sources include this.
struct GamedataIndexes {
    // Null until filled, and unlike a miss in a mapping, a null here is not reported.
    const Gamedata::Constants* constants = nullptr;
    const Gamedata::RaidConstants* raidConstants = nullptr;
    const Gamedata::LimitedTimeArenaConstants* limitedTimeArenaConstants = nullptr;
    const Gamedata::ClubSupport* clubSupport = nullptr;
    const Gamedata::VipPerks* vipPerks = nullptr;
    const Gamedata::Stamps* stamps = nullptr;

    // With the ids 5 and 7 held, an `Initialize` without clearing that brings 7 and 9 puts the new
    // 7 in the second place and appends 9, so `Count` gives 3.
    GamedataIdMapping<Gamedata::Unit> unitMapping;
    GamedataIdMapping<Gamedata::UnitCategory> unitCategoryMapping;
    GamedataIdMapping<Gamedata::Spell> spellMapping;
    GamedataIdMapping<Gamedata::SpellCategory> spellCategoryMapping;
    GamedataIdMapping<Gamedata::InventoryItem> inventoryItemMapping;
    GamedataIdMapping<Gamedata::Campaign> campaignMapping;
    GamedataIdMapping<Gamedata::CampaignGroup> campaignGroupMapping;
    GamedataIdMapping<Gamedata::HudElement> hudElements;
    GamedataIdMapping<Gamedata::GearSlotTable> gearSlotTableMapping;
    GamedataIdMapping<Gamedata::StatProgressionTable> statProgressionTableMapping;
    GamedataIdMapping<Gamedata::AbilityEffect> abilityEffectMapping;
    GamedataIdMapping<Gamedata::EnergyConstants> energyConstants;
    // The same table type as `energyConstants`; the `idField` of `Initialize` lets one type be
    // keyed by different getters.
    GamedataIdMapping<Gamedata::EnergyConstants> energyConstantByItem;
    GamedataIdMapping<Gamedata::BattleRestriction> battleRestrictionMapping;
    GamedataIdMapping<Gamedata::UnitRecommendation> unitRecommendationMapping;
    GamedataIdMapping<Gamedata::ContextualMessageGroup> contextualMessageGroupMapping;
    GamedataIdMapping<Gamedata::PvpRank> pvpRankMapping;
    GamedataIdMapping<Gamedata::PinPageCollection> pinPageCollectionMapping;
    GamedataIdMapping<Gamedata::PassportSeason> passportSeasonMapping;
    GamedataIdMapping<Gamedata::UnitPromotionTable> unitPromotionTableMapping;
    GamedataIdMapping<Gamedata::UnitTrainingTable> unitTrainingTableMapping;
    GamedataIdMapping<Gamedata::LockableFeatures> lockableFeatureMapping;
    GamedataIdMapping<Gamedata::ShipmentNameMap> shipmentNameMapMapping;
    GamedataIdMapping<Gamedata::KothRank> kothRankMapping;
    GamedataIdMapping<Gamedata::BattleAbilityCodes> battleAbilityCodesMapping;
    GamedataIdMapping<Gamedata::CardProgressTracker> cardProgressTrackerMapping;
    GamedataIdMapping<Gamedata::ThaumarStoneCollection> thaumarStoneCollectionMapping;
    GamedataIdMapping<Gamedata::ClubWar> clubWarMapping;
    GamedataIdMapping<Gamedata::DailyReward> dailyRewardMapping;
    GamedataIdMapping<Gamedata::StreakReward> streakRewardMapping;
    GamedataIdMapping<Gamedata::BattleMessage> battleMessageMapping;
    GamedataIdMapping<Gamedata::Aura> auraMapping;
    GamedataIdMapping<Gamedata::IdfaExp> idfaExpMapping;
    GamedataIdMapping<Gamedata::UnitTierVisualDef> unitVisualTierMapping;
    GamedataIdMapping<Gamedata::StampSet> stampSetsMapping;

    // Copied pointers: when a mapping replaces a table, an entry here leads to the earlier one
    // until the list is rebuilt.
    std::vector<const Gamedata::Unit*> obtainableUnitDefinitions;
    std::vector<const Gamedata::Spell*> obtainableSpellDefinitions;
    std::vector<const Gamedata::InventoryItem*> limitedPinDefinitions;
    std::vector<const Gamedata::InventoryItem*> seasonalPassportPinDefinitions;
    std::vector<const Gamedata::InventoryItem*> emotes;
    std::vector<const Gamedata::LockableFeatureEntry*> lockableFeatures;
    // A mapping's `All` keeps the order in which ids first came, so a sorted sequence needs its
    // own list.
    std::vector<const Gamedata::PvpRank*> sortedPvpRanks;
    std::vector<const Gamedata::KothRank*> sortedKothRanks;
    std::vector<const Gamedata::PassportSeason*> sortedPassportSeasons;

    // Gives an id, not a table. Look keys up with `find`, since `operator[]` would add a 0 for an
    // unknown one.
    std::unordered_map<uint64_t, uint64_t> unitDefIdByPromotionMaterialId;
    std::unordered_map<uint64_t, uint64_t> spellDefIdByPromotionMaterialId;
    std::unordered_map<uint64_t, const Gamedata::Color*> colorIds;
    std::unordered_map<Gamedata::StampType, uint32_t> stampConfigs;
};

}  // namespace Taviolo
