// Building the indexes. The lookups are in the *_lookups.cpp files beside this one.

#include "gamedata/gamedata_domain_controller.h"

#include <utility>

#include "engine/core/lists.h"
#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_actions.h"
#include "gamedata/gamedata_indexes.h"
#include "gamedata/missing_records.h"

namespace Taviolo {

namespace {

/// A data set that has the table replaces the one in force whole.
template <class Table>
void SetSingleton(const Table*& singleton, bool clearExisting, Gamedata::TableList<Table> tables) {
    // The base assigns even from an empty table, which leaves null. A variant without the table
    // keeps the row in force. Rows after the first are not used.
    if (clearExisting || !tables.empty()) {
        singleton = tables.AtOrDefault(0);
    }
}

void AddSingletons(GamedataIndexes& indexes, const Gamedata::StaticGamedata& gamedata, bool clearExisting) {
    SetSingleton(indexes.constants, clearExisting, List(gamedata.Constants()));
    SetSingleton(indexes.clubSupport, clearExisting, List(gamedata.ClubSupport()));
    SetSingleton(indexes.vipPerks, clearExisting, List(gamedata.VipPerks()));
    SetSingleton(indexes.raidConstants, clearExisting, List(gamedata.RaidConstants()));
    SetSingleton(indexes.limitedTimeArenaConstants, clearExisting,
                 List(gamedata.LimitedTimeArenaConstants()));
    SetSingleton(indexes.stamps, clearExisting, List(gamedata.Stamps()));
}

/// Unlike the table that they come from, the counts of the base and of the variants merge by type.
void AddStampCounts(GamedataIndexes& indexes, const Gamedata::StaticGamedata& gamedata, bool clearExisting) {
    // Only the base clears. If it counts 5 of type A and 3 of type B, and a variant lists just B
    // with 4, the result is 5 and 4.
    if (clearExisting) {
        indexes.stampConfigs.clear();
    }
    // A data set without a Stamps row becomes an empty record, and the loop adds nothing.
    const Gamedata::Stamps& stamps = OrEmpty(List(gamedata.Stamps()).AtOrDefault(0));
    for (const Gamedata::StampConfig* config : List(stamps.StampConfig())) {
        indexes.stampConfigs[config->Type()] = config->ItemCount();
    }
}

// Called with clearExisting for the base and without it for each variant, whose rows then join
// those already there. The lists that the controller derives from these maps are not touched here;
// SetGamedata rebuilds them once all the data sets are in.
void AddIdMaps(GamedataIndexes& indexes, const Gamedata::StaticGamedata& gamedata, bool clearExisting) {
    indexes.unitMapping.Initialize(clearExisting, List(gamedata.Unit()));
    indexes.unitCategoryMapping.Initialize(clearExisting, List(gamedata.UnitCategory()));
    indexes.spellMapping.Initialize(clearExisting, List(gamedata.Spell()));
    indexes.spellCategoryMapping.Initialize(clearExisting, List(gamedata.SpellCategory()));
    indexes.inventoryItemMapping.Initialize(clearExisting, List(gamedata.InventoryItem()));
    indexes.campaignMapping.Initialize(clearExisting, List(gamedata.Campaign()));
    indexes.campaignGroupMapping.Initialize(clearExisting, List(gamedata.CampaignGroup()));
    indexes.hudElements.Initialize(clearExisting, List(gamedata.HudElement()));
    indexes.gearSlotTableMapping.Initialize(clearExisting, List(gamedata.GearSlotTable()));
    indexes.statProgressionTableMapping.Initialize(clearExisting, List(gamedata.StatProgressionTable()));
    indexes.abilityEffectMapping.Initialize(clearExisting, List(gamedata.AbilityEffect()));
    indexes.energyConstants.Initialize(clearExisting, List(gamedata.EnergyConstants()));
    // The table of the line above once more, keyed by inventory item for
    // GetEnergyConstantsFromEnergyId.
    indexes.energyConstantByItem.Initialize(clearExisting, List(gamedata.EnergyConstants()),
                                            &Gamedata::EnergyConstants::InventoryItem);
    indexes.battleRestrictionMapping.Initialize(clearExisting, List(gamedata.BattleRestriction()));
    indexes.unitRecommendationMapping.Initialize(clearExisting, List(gamedata.UnitRecommendation()));
    indexes.contextualMessageGroupMapping.Initialize(clearExisting, List(gamedata.ContextualMessageGroup()));
    indexes.pvpRankMapping.Initialize(clearExisting, List(gamedata.PvpRank()));
    indexes.pinPageCollectionMapping.Initialize(clearExisting, List(gamedata.PinPageCollection()));
    indexes.passportSeasonMapping.Initialize(clearExisting, List(gamedata.PassportSeason()));
    indexes.unitPromotionTableMapping.Initialize(clearExisting, List(gamedata.UnitPromotionTable()));
    indexes.unitTrainingTableMapping.Initialize(clearExisting, List(gamedata.UnitTrainingTable()));
    indexes.lockableFeatureMapping.Initialize(clearExisting, List(gamedata.LockableFeatures()));
    indexes.shipmentNameMapMapping.Initialize(clearExisting, List(gamedata.ShipmentNameMap()));
    indexes.kothRankMapping.Initialize(clearExisting, List(gamedata.KothRank()));
    indexes.battleAbilityCodesMapping.Initialize(clearExisting, List(gamedata.BattleAbilityCodes()));
    indexes.cardProgressTrackerMapping.Initialize(clearExisting, List(gamedata.CardProgressTracker()));
    indexes.thaumarStoneCollectionMapping.Initialize(clearExisting, List(gamedata.ThaumarStoneCollection()));
    indexes.clubWarMapping.Initialize(clearExisting, List(gamedata.ClubWar()));
    indexes.dailyRewardMapping.Initialize(clearExisting, List(gamedata.DailyReward()));
    indexes.streakRewardMapping.Initialize(clearExisting, List(gamedata.StreakReward()));
    indexes.battleMessageMapping.Initialize(clearExisting, List(gamedata.BattleMessage()));
    indexes.auraMapping.Initialize(clearExisting, List(gamedata.Aura()));
    indexes.idfaExpMapping.Initialize(clearExisting, List(gamedata.IdfaExp()));
    indexes.unitVisualTierMapping.Initialize(clearExisting, List(gamedata.UnitTierVisualDef()));
    indexes.stampSetsMapping.Initialize(clearExisting, List(gamedata.StampSet()));
}

}  // namespace

// Starts with an empty set of indexes, so the list getters have something to return before the
// first load.
GamedataDomainController::GamedataDomainController() : _indexes(std::make_unique<GamedataIndexes>()) {}

// Defined here, where GamedataIndexes is a complete type, as the unique_ptr needs to destroy it.
GamedataDomainController::~GamedataDomainController() = default;

// Loads the base, lays the chosen variants over it, derives the sorted and filtered lists and then
// announces the change. The indexes keep pointers to the rows of the game data, not copies, so the
// data must outlive its use here.
void GamedataDomainController::SetGamedata(const Gamedata::StaticGamedata* gamedata, Ids variantIds) {
    // Null data is logged and changes nothing: the lookups go on as before, and no action is
    // dispatched.
    if (gamedata == nullptr) {
        LogError("Gamedata was null!");
        return;
    }

    MissingRecords::Forget();
    // The new content is built aside, so that data that cannot be applied (a base without constants) leaves
    // the lookups answering from the load before it whole, never from a mixture of the two. The building
    // reads its own lookups, so the new indexes stand in while it runs.
    std::unique_ptr<GamedataIndexes> inForce = std::exchange(_indexes, std::make_unique<GamedataIndexes>());
    try {
        // The base has to come first, since it is the pass that clears, and it must bring the
        // constants that the later steps read.
        AddGamedata(*gamedata, true);
        // The outer loop follows the caller's ids, so their order and not the table's decides
        // which variant has the last word. With ids 7 and 3 that both bring constants, those of 3
        // stay in force. An id that matches no variant is passed over.
        for (const uint64_t variantId : variantIds) {
            for (const Gamedata::VariantStatic* variant : List(gamedata->VariantStatic())) {
                if (variant->Id() == variantId && variant->Data() != nullptr) {
                    AddGamedata(*variant->Data(), false);
                }
            }
        }

        // Derived once from the merged maps, after the last variant. Built any earlier, these
        // lists would miss rows that a variant adds.
        IndexUnits();
        IndexSpells();
        IndexPinsAndEmotes();
        IndexLockableFeatures();
        SortRanksAndSeasons();
    } catch (...) {
        // The old indexes return before the exception leaves, and the half-built ones are
        // destroyed. The dispatch below is not reached, so listeners keep what they derived from
        // the old data.
        _indexes = std::move(inForce);
        throw;
    }
    // Callers keep references to the lists: they stay the same objects, and see the new content.
    *inForce = std::move(*_indexes);
    // Has to follow the move of the content: assigning first would destroy the new indexes before
    // they were carried over.
    _indexes = std::move(inForce);
    // Comes last, so that a handler that reads the lookups at once finds the new content.
    _dispatchSystem->Dispatch(DGamedataDomainLoadedAction{});
}

void GamedataDomainController::AddGamedata(const Gamedata::StaticGamedata& gamedata, bool clearExisting) {
    // The singletons go first because Constants(), read just below, answers from them. A base
    // without constants fails there.
    AddSingletons(*_indexes, gamedata, clearExisting);

    // Rebuilt on every pass from the constants in force, not from this data set's own. A variant
    // without constants therefore yields the same colours again, and one with constants replaces
    // them all rather than merging.
    _indexes->colorIds.clear();
    for (const Gamedata::ColorId* entry : List(Constants().ColorIds())) {
        _indexes->colorIds[entry->Id()] = entry->Color();
    }

    AddStampCounts(*_indexes, gamedata, clearExisting);
    AddIdMaps(*_indexes, gamedata, clearExisting);
}

void GamedataDomainController::IndexUnits() {
    _indexes->obtainableUnitDefinitions.clear();
    _indexes->unitDefIdByPromotionMaterialId.clear();
    for (const Gamedata::Unit* unit : _indexes->unitMapping.All()) {
        // Hidden units are left out even when they are obtainable. The list of spells has no such
        // condition.
        if (unit->Obtainable() && !unit->IsHidden()) {
            _indexes->obtainableUnitDefinitions.push_back(unit);
        }
        // Every unit is entered, whether it is obtainable or not. If several share a material, the
        // one visited last is the one found.
        _indexes->unitDefIdByPromotionMaterialId[unit->PromotionMaterial()] = unit->Id();
    }
}

void GamedataDomainController::IndexSpells() {
    _indexes->obtainableSpellDefinitions.clear();
    _indexes->spellDefIdByPromotionMaterialId.clear();
    for (const Gamedata::Spell* spell : _indexes->spellMapping.All()) {
        if (spell->Obtainable()) {
            _indexes->obtainableSpellDefinitions.push_back(spell);
        }
        // A spell without a material is kept out of the map, so INVALID_CONTENT_ID does not lead
        // to a spell. One that is not obtainable is still entered.
        const uint64_t materialId = GetSpellPromotionMaterialItemIdForSpell(spell);
        if (materialId != INVALID_CONTENT_ID) {
            _indexes->spellDefIdByPromotionMaterialId[materialId] = spell->Id();
        }
    }
}

void GamedataDomainController::IndexPinsAndEmotes() {
    _indexes->limitedPinDefinitions.clear();
    _indexes->seasonalPassportPinDefinitions.clear();
    _indexes->emotes.clear();
    for (const Gamedata::InventoryItem* item : _indexes->inventoryItemMapping.All()) {
        // Sorts all items into three lists in one pass; other types are ignored.
        switch (item->Type()) {
            case Gamedata::InventoryItemType::LimitedPin:
                _indexes->limitedPinDefinitions.push_back(item);
                break;
            case Gamedata::InventoryItemType::SeasonalPassportPin:
                _indexes->seasonalPassportPinDefinitions.push_back(item);
                break;
            case Gamedata::InventoryItemType::Emote:
                // An emote with other sub data is logged and left out, so users of the list can
                // read its emote data without checking the kind again.
                if (item->SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData) {
                    _indexes->emotes.push_back(item);
                } else {
                    LogError("Expected EmoteSubData for Emote [{0}]", item->Id());
                }
                break;
            default:
                break;
        }
    }
}

// Prefers the set that the constants refer to. With no reference, no such set or an empty one, the
// legacy list in the constants serves instead.
void GamedataDomainController::IndexLockableFeatures() {
    const uint64_t setId = Constants().LockableFeaturesRef();
    // A set that is not found is not logged, because the legacy list stands in for it.
    const Gamedata::LockableFeatures* set =
        setId != INVALID_CONTENT_ID ? _indexes->lockableFeatureMapping.GetData(setId, false) : nullptr;
    const auto entries = List(OrEmpty(set).LockableFeaturesList());
    _indexes->lockableFeatures =
        (entries.empty() ? List(Constants().LockableFeaturesLegacy()) : entries).ToVector();
}

// Each list is copied before it is sorted, so the maps keep their own order. Ranks ascend by their
// lower bound, so scores of 200, 0 and 100 become 0, 100, 200; seasons run the other way, newest
// first.
void GamedataDomainController::SortRanksAndSeasons() {
    _indexes->sortedPvpRanks = _indexes->pvpRankMapping.All();
    Lists::SortBy(_indexes->sortedPvpRanks, &Gamedata::PvpRank::MinScore);

    _indexes->sortedPassportSeasons = _indexes->passportSeasonMapping.All();
    Lists::SortByDescending(_indexes->sortedPassportSeasons, &Gamedata::PassportSeason::BeginTimestamp);

    _indexes->sortedKothRanks = _indexes->kothRankMapping.All();
    Lists::SortBy(_indexes->sortedKothRanks, &Gamedata::KothRank::KothRankMin);
}

// Null until a load has brought constants, for callers that can do without them. Constants() is
// for code that cannot.
const Gamedata::Constants* GamedataDomainController::GetConstants() const {
    return _indexes->constants;
}

const Gamedata::RaidConstants* GamedataDomainController::GetRaidConstants() const {
    return ReportIfMissing(_indexes->raidConstants);
}

// Returned as it is, without the report that a missing RaidConstants or VipPerks row causes.
const Gamedata::LimitedTimeArenaConstants* GamedataDomainController::GetLimitedTimeArenaConstants() const {
    return _indexes->limitedTimeArenaConstants;
}

const Gamedata::VipPerks* GamedataDomainController::GetVipPerks() const {
    return ReportIfMissing(_indexes->vipPerks);
}

// Gives a reference, so its callers need no null test; the row itself is demanded here at each
// call.
const Gamedata::Constants& GamedataDomainController::Constants() const {
    return Require(_indexes->constants);
}

// Demands two things in turn, the constants and then their currency ids. EnergyIds does the same
// for energy.
const Gamedata::CurrencyIds& GamedataDomainController::CurrencyIds() const {
    return Require(Constants().CurrencyIds());
}

const Gamedata::EnergyIds& GamedataDomainController::EnergyIds() const {
    return Require(Constants().EnergyIds());
}

}  // namespace Taviolo
