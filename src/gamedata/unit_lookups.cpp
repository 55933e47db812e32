// The lookups of units, spells and their categories.

#include "engine/core/lists.h"
#include "framework/util/collections_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_indexes.h"
#include "gamedata/missing_records.h"

namespace Taviolo {

namespace {

using Gamedata::UnitCategoryType;

// An optional keeps a key that is not in the map apart from one that is mapped to 0.
std::optional<uint64_t> FindId(const std::unordered_map<uint64_t, uint64_t>& ids, uint64_t key) {
    const uint64_t* id = Lists::ValueOrNull(ids, key);
    return id != nullptr ? std::optional(*id) : std::nullopt;
}

/// A table that the constants name by its id, or hold themselves when the id is 0.
std::optional<uint64_t> RefOrNone(uint64_t ref) {
    // Lets a missing table without a reference be reported as just a table, not as a record with
    // id 0.
    return ref != 0 ? std::optional(ref) : std::nullopt;
}

/// Ids that name no category are logged and skipped.
template <class Category, class Ids, class CategoryType>
const Category* GetCategoryOfType(const GamedataIdMapping<Category>& categories, const Ids& ids,
                                  CategoryType type) {
    // The order of the ids decides: the first category of the wanted type is returned, and later
    // ones of that type are not looked at. The ids need only be iterable, so a definition's list
    // and a caller's own list both fit.
    for (const uint64_t id : ids) {
        const Category* category = categories.GetData(id);
        if (category != nullptr && category->Type() == type) {
            return category;
        }
    }
    return nullptr;
}

// Throws for a null definition, so the lookups below that take a definition need one that exists.
// A definition without categories gives an empty list.
template <class Definition>
Gamedata::ListView<uint64_t> CategoriesOf(const Definition* definition) {
    return List(Require(definition).Categories());
}

}  // namespace

const Gamedata::Unit* GamedataDomainController::GetUnitDefinition(uint64_t contentId, bool logError) const {
    return _indexes->unitMapping.GetData(contentId, logError);
}

// Asks without logging, so an unknown id is simply not obtainable.
bool GamedataDomainController::IsUnitObtainable(uint64_t contentId) const {
    return OrEmpty(GetUnitDefinition(contentId, false)).Obtainable();
}

// Hands out the index's own list by reference, so the result must not be kept beyond the life of
// the indexes.
const std::vector<const Gamedata::Unit*>& GamedataDomainController::GetObtainableUnitDefinitions() const {
    return _indexes->obtainableUnitDefinitions;
}

std::vector<const Gamedata::Unit*> GamedataDomainController::GetObtainableUnitDefinitionsRandomly() const {
    return CollectionsUtil::RandomlyIterateThroughList(_indexes->obtainableUnitDefinitions);
}

int GamedataDomainController::GetObtainableUnitCount() const {
    return static_cast<int>(_indexes->obtainableUnitDefinitions.size());
}

std::optional<uint64_t> GamedataDomainController::TryGetUnitDefIdFromPromotionMaterial(
    uint64_t promotionMaterialId) const {
    return FindId(_indexes->unitDefIdByPromotionMaterialId, promotionMaterialId);
}

// Searches the skins of obtainable units only: a skin that belongs to another unit gives no
// result, even though the data holds it. There is no index for this, so the cost grows with the
// number of units and skins.
std::optional<GamedataDomainController::UnitAndSkin> GamedataDomainController::TryGetUnitSkinFromItemId(
    uint64_t unitSkinItemId) const {
    for (const Gamedata::Unit* unit : _indexes->obtainableUnitDefinitions) {
        if (const auto* skin = List(unit->Skins()).Find(&Gamedata::UnitSkin::SkinItemId, unitSkinItemId)) {
            return UnitAndSkin{unit, skin};
        }
    }
    return std::nullopt;
}

// The table has two sources: the one that the constants name by id comes first, and the one held
// in the constants themselves is the fallback.
const Gamedata::UnitPromotionTable* GamedataDomainController::GetUnitPromotionTable() const {
    const uint64_t ref = Constants().UnitPromotionTableRef();
    // Logging is off here because a miss is not yet an error while the fallback may exist.
    const auto* named = _indexes->unitPromotionTableMapping.GetData(ref, false);
    // Reports only when both sources are null. With a reference of 7 the log names id 7; with a
    // reference of 0 it names the table alone.
    return ReportIfMissing(named != nullptr ? named : Constants().UnitPromotionTable(), RefOrNone(ref));
}

// Uses the same two sources in the same order as `GetUnitPromotionTable`, so a change to the
// fallback rule belongs in both.
const Gamedata::UnitTrainingTable* GamedataDomainController::GetUnitTrainingTable() const {
    const uint64_t ref = Constants().UnitTrainingTableRef();
    const auto* named = _indexes->unitTrainingTableMapping.GetData(ref, false);
    return ReportIfMissing(named != nullptr ? named : Constants().UnitTrainingTable(), RefOrNone(ref));
}

const Gamedata::GearSlotTable* GamedataDomainController::GetGearSlotTable(uint64_t contentId) const {
    return _indexes->gearSlotTableMapping.GetData(contentId);
}

const Gamedata::StatProgressionTable* GamedataDomainController::GetStatProgressionTable(
    uint64_t contentId) const {
    return _indexes->statProgressionTableMapping.GetData(contentId);
}

const Gamedata::UnitTierVisualDef* GamedataDomainController::GetUnitVisualTierDef(uint64_t contentId) const {
    return _indexes->unitVisualTierMapping.GetData(contentId);
}

const Gamedata::UnitRecommendation* GamedataDomainController::GetUnitRecommendation(
    uint64_t contentId) const {
    return _indexes->unitRecommendationMapping.GetData(contentId);
}

const Gamedata::UnitCategory* GamedataDomainController::GetUnitCategory(uint64_t contentId) const {
    return _indexes->unitCategoryMapping.GetData(contentId);
}

// Null when none of the unit's categories is a role.
const Gamedata::UnitCategory* GamedataDomainController::GetUnitRole(const Gamedata::Unit* unitDef) const {
    return GetCategoryOfType(_indexes->unitCategoryMapping, CategoriesOf(unitDef), UnitCategoryType::Role);
}

// For callers that hold category ids without a definition; an empty list gives null instead of
// throwing.
const Gamedata::UnitCategory* GamedataDomainController::GetUnitRole(Ids categoryIds) const {
    return GetCategoryOfType(_indexes->unitCategoryMapping, categoryIds, UnitCategoryType::Role);
}

const Gamedata::UnitCategory* GamedataDomainController::GetUnitAffinity(const Gamedata::Unit* unitDef) const {
    return GetCategoryOfType(_indexes->unitCategoryMapping, CategoriesOf(unitDef),
                             UnitCategoryType::Affinity);
}

const Gamedata::UnitCategory* GamedataDomainController::GetUnitAffinity(Ids categoryIds) const {
    return GetCategoryOfType(_indexes->unitCategoryMapping, categoryIds, UnitCategoryType::Affinity);
}

uint64_t GamedataDomainController::GetUnitAffinityCategoryId(uint64_t unitDefId) const {
    const Gamedata::Unit* unitDef = GetUnitDefinition(unitDefId);
    // The null check has to come first, since `GetUnitAffinity` throws for a null definition. A
    // known unit without an affinity gives the id of an empty table, 0.
    return unitDef != nullptr ? OrEmpty(GetUnitAffinity(unitDef)).Id() : INVALID_CONTENT_ID;
}

const Gamedata::UnitCategory* GamedataDomainController::GetUnitOriginCategory(
    const Gamedata::Unit* unitDef) const {
    return GetCategoryOfType(_indexes->unitCategoryMapping, CategoriesOf(unitDef), UnitCategoryType::Origin);
}

std::vector<const Gamedata::UnitCategory*> GamedataDomainController::GetUnitPrimaryCategories(
    const Gamedata::Unit* unitDef) const {
    // The ids are copied out of the file's list into a vector to call the overload that takes ids.
    return GetUnitPrimaryCategories(CategoriesOf(unitDef).ToVector());
}

// Unlike the role and affinity lookups, which stop at the first match, this collects every primary
// category, in the order of the ids. An id listed twice appears twice, and no match gives an empty
// list.
std::vector<const Gamedata::UnitCategory*> GamedataDomainController::GetUnitPrimaryCategories(
    Ids categoryIds) const {
    Tables<Gamedata::UnitCategory> primaries;
    for (const uint64_t id : categoryIds) {
        const Gamedata::UnitCategory* category = GetUnitCategory(id);
        if (category != nullptr && category->Type() == UnitCategoryType::Primary) {
            primaries.push_back(category);
        }
    }
    return primaries;
}

const Gamedata::Spell* GamedataDomainController::GetSpellDefinition(uint64_t contentId, bool logError) const {
    return _indexes->spellMapping.GetData(contentId, logError);
}

const Gamedata::SpellCategory* GamedataDomainController::GetSpellCategory(uint64_t contentId) const {
    return _indexes->spellCategoryMapping.GetData(contentId);
}

// Spells have a category table and a type enumeration of their own, but the search is the one used
// for units: first match, or null.
const Gamedata::SpellCategory* GamedataDomainController::GetSpellOriginCategory(
    const Gamedata::Spell* spellDef) const {
    return GetCategoryOfType(_indexes->spellCategoryMapping, CategoriesOf(spellDef),
                             Gamedata::SpellCategoryType::Origin);
}

const std::vector<const Gamedata::Spell*>& GamedataDomainController::GetObtainableSpellDefinitions() const {
    return _indexes->obtainableSpellDefinitions;
}

// Returns a separate list, where `GetObtainableSpellDefinitions` refers to the index itself.
std::vector<const Gamedata::Spell*> GamedataDomainController::GetObtainableSpellDefinitionsRandomly() const {
    return CollectionsUtil::RandomlyIterateThroughList(_indexes->obtainableSpellDefinitions);
}

int GamedataDomainController::GetObtainableSpellCount() const {
    return static_cast<int>(_indexes->obtainableSpellDefinitions.size());
}

// Goes from a material back to its spell through an index;
// `GetSpellPromotionMaterialItemIdForSpell` goes the other way by searching the recipes.
std::optional<uint64_t> GamedataDomainController::TryGetSpellDefIdFromPromotionMaterial(
    uint64_t promotionMaterialId) const {
    return FindId(_indexes->spellDefIdByPromotionMaterialId, promotionMaterialId);
}

uint64_t GamedataDomainController::GetSpellMaterialId(uint64_t spellId) const {
    return GetSpellPromotionMaterialItemIdForSpell(spellId);
}

// Checks for null before passing the definition on, because the overload below throws for it. An
// unknown spell id thus gives `INVALID_CONTENT_ID`.
uint64_t GamedataDomainController::GetSpellPromotionMaterialItemIdForSpell(uint64_t spellDefId) const {
    const Gamedata::Spell* spellDef = GetSpellDefinition(spellDefId);
    return spellDef != nullptr ? GetSpellPromotionMaterialItemIdForSpell(spellDef) : INVALID_CONTENT_ID;
}

uint64_t GamedataDomainController::GetSpellPromotionMaterialItemIdForSpell(
    const Gamedata::Spell* spellDef) const {
    // Takes the first spell material found, going through the levels and their ingredients in list
    // order. If the first level has no recipe and the second needs a currency and then material
    // 501, the first adds nothing, the currency is passed over and 501 is returned. Materials of
    // later levels are not compared with it.
    for (const Gamedata::SpellLevel* level : List(Require(spellDef).Levels())) {
        for (const auto* ingredient : List(OrEmpty(level->Recipe()).Ingredients())) {
            const Gamedata::InventoryItem* item = GetInventoryItem(ingredient->ItemId());
            // An ingredient whose item is not found is skipped, so one bad id does not end the
            // search.
            if (item != nullptr && item->Type() == Gamedata::InventoryItemType::SpellMaterial) {
                return item->Id();
            }
        }
    }
    return INVALID_CONTENT_ID;
}

}  // namespace Taviolo
