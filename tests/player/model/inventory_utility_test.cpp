/*
 * Checks what the inventory rules say a player can train, unlock, upgrade, craft, equip or buy
 * with gems, against one small set of game data. A test signs in with a record made of a stock and
 * a few fields, then asks the rules, which read that record and the loaded tables. Some tests load
 * tables of their own in place of the shared ones. The last test runs the same rules beside the
 * sandbox server and expects the two to agree.
 */
#include "player/model/inventory_utility.h"

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "player/model/collection_score_utility.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_actions.h"
#include "sandbox/server.h"
#include "support/eligibility_pairs.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Status = InventoryUtility::UnitTrainingStatus;

// These ids must match the ones written as plain numbers in RULES and in the record texts.
constexpr uint64_t GOLD = 1, TONIC = 2, SHARDS = 3, ORE = 4, INGOT = 5, SWORD = 6, KIT = 7, KNOT = 8,
                   DUST = 9;
constexpr uint64_t KNIGHT = 100, SPELL = 200;

// Row 0 of several tables holds a decoy, 99 or 9, that would show in a sum which started one row
// too early. The training and promotion rows are found by the level or rarity to be reached, so a
// unit at level 1 pays row 2. The rows of spells and abilities are found by the level held, so row
// 0 of a spell is the price of unlocking it.
constexpr const char* RULES = R"({
    constants: [{
        unit_training_table: {training_material: 2, training_currency_item: 1,
            level_recipe: [{}, {}, {xp_amount: 10, currency_cost: 20}, {xp_amount: 30, currency_cost: 40}]},
        unit_promotion_table: {promotion_currency_item: 1, rarity_level_recipe: [{promotion_material_count: 99},
            {promotion_material_count: 10, currency_cost: 100}, {promotion_material_count: 15, currency_cost: 200},
            {promotion_material_count: 25, currency_cost: 300}]},
        collection_score: {unit_level: [9, 1, 2, 4], unit_rarity: [9, 10, 21], ability_level: [9, 100, 200],
            gear_tier: [9, 1000, 10000], unit_rarity_modifier: [{unit: 100, value: 1.5}]},
        gem_to_currency_conversions: {currency_items: [{item: 1, rates: [
            {currency_range_min: 1, currency_range_max: 100, gem_to_currency_scale: 0.25},
            {currency_range_min: 201, gem_to_currency_scale: 0.125}]}]}}],
    inventory_item: [{id: 1, type: Currency}, {id: 2, gem_convert_cost: 1.5}, {id: 3, type: UnitPromotionMaterial},
        {id: 4, type: UnitGear},
        {id: 5, type: UnitGear, recipe: {ingredients: [{item_id: 4, count: 2}]}},
        {id: 6, type: UnitGear, recipe: {ingredients: [{item_id: 5, count: 3}, {item_id: 1, count: 5}]}},
        {id: 7, recipe: {ingredients: [{item_id: 5, count: 2}, {item_id: 5, count: 1}]}},
        {id: 8, recipe: {ingredients: [{item_id: 8, count: 4000000000}]}}, {id: 9, type: SpellMaterial}],
    unit: [{id: 100, obtainable: true, promotion_material: 3, unlock_rarity: 2,
        gear_tiers: [{slot: [{gear_item: 6, required_unit_level: 2}]}, {slot: [{gear_item: 4}]}],
        abilities: [{levels: [{}, {recipe: {ingredients: [{item_id: 2, count: 5}]}, requirements: {level: 2}}]}]}],
    spell: [{id: 200, obtainable: true, levels: [
        {recipe: {ingredients: [{item_id: 9, count: 10}, {item_id: 1, count: 500}]}},
        {recipe: {ingredients: [{item_id: 5, count: 2}, {item_id: 5, count: 1}]}}]}]
})";

class InventoryRules : public PlayerFixture {
protected:
    using Stock = std::vector<std::pair<uint64_t, int>>;

    InventoryRules() { _gamedata->SetGamedata(GamedataFromJson(RULES)); }

    // Signing in replaces the whole record, so no stock carries over from an earlier call. The
    // items are appended to the text in the caller's record, which may be empty.
    void Own(const Stock& stock, std::string record = "") {
        for (const auto& [id, count] : stock) {
            record += " item_inventory {id: " + std::to_string(id) + " count: " + std::to_string(count) + "}";
        }
        SignIn(record);
    }

    // The leading space lets the text follow other fields. A level outside the braces is the
    // player's, one inside is the unit's.
    static std::string Knight(const std::string& fields) {
        return " unit_inventory {definition_id: 100 " + fields + "}";
    }

    // Gives the ids from the first missing ingredient down through the recipes that would make it.
    // An empty trace doesn't prove that the item can be crafted, as the sword without gold shows.
    std::vector<uint64_t> Trace(uint64_t itemId) const {
        std::vector<uint64_t> trace;
        _rules->GetFirstMissingRecipeIngredientTrace(_gamedata->GetInventoryItem(itemId), trace);
        return trace;
    }

    Ref<InventoryUtility> _rules = _container->Resolve<InventoryUtility>();
};

TEST_F(InventoryRules, TrainingNamesTheFirstObstacle) {
    // The order of the checks decides the answer when several things are lacking. With 9 tonics
    // and no gold the material is named, not the currency. A unit at level 3 has used up the table
    // and is reported so, although it also stands above the player's level 2. The two capped cases
    // own nothing, so the caps come before the stock.
    const std::tuple<std::string, Stock, Status> cases[] = {
        {"level: 2" + Knight("level: 1"), {{TONIC, 10}, {GOLD, 20}}, Status::CanTrain},
        {"level: 2" + Knight("level: 1"), {{TONIC, 10}, {GOLD, 19}}, Status::InsufficientCurrency},
        {"level: 2" + Knight("level: 1"), {{TONIC, 9}}, Status::InsufficientTrainingMats},
        {"level: 2" + Knight("level: 2"), {}, Status::CappedAtPlayerLevel},
        {"level: 2" + Knight("level: 3"), {}, Status::UnitMaxLevel},
        {"level: 2", {}, Status::InvalidUnit}};
    for (const auto& [record, stock, status] : cases) {
        Own(stock, record);
        EXPECT_EQ(_rules->GetUnitTrainingStatus(KNIGHT), status) << record;
    }
}

TEST_F(InventoryRules, UnlockingPaysEveryRaritysShardsAndOnePrice) {
    // Unlocking at rarity 2 takes the shards of rows 1 and 2, 10 + 15 = 25, but just the gold of
    // row 2, 200 and not 300. To the top it is 10 + 15 + 25 = 50. From rarity 1 the next step is
    // 15 and the rest 15 + 25 = 40; at rarity 3 nothing is left.
    const std::tuple<std::string, uint32_t, uint32_t, uint32_t> cases[] = {
        {"", 25, 200, 50}, {Knight("rarity: 1"), 15, 200, 40}, {Knight("rarity: 3"), 0, 0, 0}};
    for (const auto& [record, shards, gold, shardsToMax] : cases) {
        // The stock is exactly the price, so the count of promotable units below also checks that
        // an equal amount is enough.
        Own({{SHARDS, shards}, {GOLD, gold}}, record);
        EXPECT_EQ(_rules->GetNextGoalCount(SHARDS), shards);
        EXPECT_EQ(_rules->GetPromotionCurrencyCost(KNIGHT), gold);
        // The maximum is the whole need up to the last rarity, with the shards in hand not taken
        // off: it is 50 while 25 are owned.
        EXPECT_EQ(_rules->GetMaxCount(SHARDS), shardsToMax);
        EXPECT_EQ(_rules->HasMaxItemCount(SHARDS), shardsToMax == 0);
        EXPECT_EQ(_rules->GetCountOfPromotableUnits(), shards != 0 ? 1 : 0);
    }
    // One shard short of the 25, with enough gold, so the shards alone hold the unlock back.
    Own({{SHARDS, 24}, {GOLD, 200}});
    EXPECT_FALSE(_rules->AnyUnitCanBeUnlocked());
}

// Ability level 1 pays row 1: 5 tonics, at unit level 2. The cases then take away one condition at
// a time. At ability level 2 the two rows are used up, so the tonics buy nothing.
TEST_F(InventoryRules, AnAbilityNeedsItsIngredientsALevelAndRoomToGrow) {
    // At level 0 the ability is locked: its first level has no recipe, so nothing is bought for it yet.
    const std::tuple<std::string, int, bool> cases[] = {{"level: 2 ability_level: 0", 5, false},
                                                        {"level: 2 ability_level: 1", 5, true},
                                                        {"level: 2 ability_level: 1", 4, false},
                                                        {"level: 1 ability_level: 1", 5, false},
                                                        {"level: 2 ability_level: 2", 5, false}};
    for (const auto& [fields, tonics, expected] : cases) {
        Own({{TONIC, tonics}}, Knight(fields));
        EXPECT_EQ(_rules->CanUpgradeAbility(KNIGHT), expected) << fields;
    }
}

// The xp of the last level has no room; a level at the end of 64 bits is past the last, not before the first.
TEST_F(InventoryRules, XpHasNoRoomAtTheLastLevelHoweverFarTheLevel) {
    // Level 1 gets the item's cap of 500, not the xp of a row. Level 2 is the last row and leaves
    // no room. The largest 64-bit level would become 0 if one were added to it, and so look like a
    // level before the first.
    _gamedata->SetGamedata(GamedataFromJson(R"({
        constants: [{player_level_table: {xp_inventory_item: 40, levels: [{}, {xp_required: 10}, {xp_required: 20}]},
                     item_caps: [{item: 40, cap: 500}], currency_ids: {}}],
        inventory_item: [{id: 40}]})"));
    const std::pair<std::string, uint32_t> cases[] = {
        {"level: 1", 500}, {"level: 2", 0}, {"level: 18446744073709551615", 0}};
    for (const auto& [record, room] : cases) {
        SignIn(record);
        EXPECT_EQ(_rules->GetMaxCount(40), room) << record;
    }
}

TEST_F(InventoryRules, AShortfallIsCraftedFromItsOwnRecipe) {
    // The sword lists 3 ingots and 5 gold. One ingot is owned, and the other two take 2 ore each,
    // so 4 ore are just enough.
    Own({{INGOT, 1}, {ORE, 4}, {GOLD, 5}});
    EXPECT_TRUE(_rules->CanCraftItem(SWORD, 1));
    // With the last argument false the same stock fails, because the two missing ingots are not
    // made up from ore.
    EXPECT_FALSE(_rules->CanCraftItem(_gamedata->GetInventoryItem(SWORD), 1, false));

    Own({{INGOT, 1}, {ORE, 3}, {GOLD, 5}});
    EXPECT_FALSE(_rules->CanCraftItem(SWORD, 1));
    // With 3 ore for the 4 needed, the trace goes from the ingot that is short to the ore that is
    // short beneath it.
    EXPECT_THAT(Trace(SWORD), ElementsAre(INGOT, ORE));

    // All three ingots are there and just the gold is missing. The craft fails, yet the trace
    // stays empty: a lack of currency is not traced.
    Own({{INGOT, 3}});
    EXPECT_FALSE(_rules->CanCraftItem(SWORD, 1));
    EXPECT_THAT(Trace(SWORD), IsEmpty());

    // The answer is the 2 ore on the ingot's own line, not multiplied by the 3 ingots that the
    // sword takes.
    EXPECT_EQ(_rules->GetItemCountInRecipe(SWORD, ORE), 2u);
    // The knot's recipe lists the knot itself, so a walk down the recipes has to notice the loop,
    // or it would not end. Such an item can't be crafted, and no ore is found in it.
    EXPECT_FALSE(_rules->CanCraftItem(KNOT, 1));
    EXPECT_EQ(_rules->GetItemCountInRecipe(KNOT, ORE), 0u);
}

TEST_F(InventoryRules, StockThatFellShortIsNotCountedAgain) {
    // Three ingots are listed, one is owned, and two ore make another.
    for (const int ore : {2, 4}) {
        Own({{INGOT, 1}, {ORE, ore}}, "spell_inventory {definition_id: 200 level: 1}");
        // The kit lists ingots on two lines, 2 and then 1. The first line uses the owned ingot and
        // needs 2 ore for its second; the other line needs 2 more, 4 in all. If the owned ingot
        // served both lines, 2 ore would wrongly pass. The spell's second row has the same two
        // lines, so it must give the same answer.
        EXPECT_EQ(_rules->CanCraftItem(KIT, 1), ore == 4);
        EXPECT_EQ(Trace(KIT).empty(), ore == 4);
        EXPECT_EQ(_rules->CanUpgradeSpell(SPELL), ore == 4);
    }
}

TEST_F(InventoryRules, ASpellsGoalCountsItsMaterialAlone) {
    Own({{DUST, 10}, {GOLD, 500}});
    // The first row also asks for 500 gold, which has no part in the goal of the dust.
    EXPECT_EQ(_rules->GetNextGoalCount(DUST), 10u);
    EXPECT_TRUE(_rules->AnySpellCanBeUnlocked());
    // Level 2 is past the spell's two rows. Nine ingots would pay for the row before it, so the
    // end of the table is what stops the upgrade.
    Own({{INGOT, 9}}, "spell_inventory {definition_id: 200 level: 2}");
    EXPECT_EQ(_rules->GetCountOfUpgradeableSpells(), 0);
}

// The record's levels and rarities are 64 bits: one past 32 bits is past every table, never the early row
// that its low bits would name, so nothing more can be trained, promoted or upgraded.
TEST_F(InventoryRules, ALevelOrRarityPastThirtyTwoBitsIsPastEveryTable) {
    // This is 4294967297, which cut to 32 bits is 1, and the stock below could pay for the steps
    // from level or rarity 1. The player's level is set higher still, so that the cap at the
    // player's level can't be what stops the training.
    const std::string far = std::to_string((uint64_t{1} << 32) + 1);
    const Stock plenty = {{TONIC, 1000}, {GOLD, 100000}, {SHARDS, 1000}, {INGOT, 100}, {DUST, 100}};
    Own(plenty, "level: 99999999999" + Knight("level: " + far + " rarity: " + far) +
                    " spell_inventory {definition_id: 200 level: " + far + "}");
    EXPECT_EQ(_rules->GetUnitTrainingStatus(KNIGHT), Status::UnitMaxLevel);
    EXPECT_EQ(_rules->GetPromotionCurrencyCost(KNIGHT), 0u);
    EXPECT_EQ(_rules->GetMaxCount(SHARDS), 0u);
    EXPECT_EQ(_rules->GetCountOfPromotableUnits(), 0);
    EXPECT_FALSE(_rules->CanUpgradeSpell(SPELL));
    EXPECT_EQ(_rules->GetCountOfUpgradeableSpells(), 0);
}

// Counts summed over a downloaded table stand at the top of their range rather than wrap to a small one.
TEST_F(InventoryRules, SummedMaterialCountsDoNotWrap) {
    // Two rows of 3000000000 make 6000000000, above the largest 32-bit count of 4294967295. A sum
    // that wrapped would come out as 1705032704 and look like a real price.
    _gamedata->SetGamedata(GamedataFromJson(R"({
        constants: [{unit_promotion_table: {rarity_level_recipe: [{}, {promotion_material_count: 3000000000},
            {promotion_material_count: 3000000000}]}}],
        inventory_item: [{id: 3, type: UnitPromotionMaterial}, {id: 9, type: SpellMaterial}, {id: 4, type: UnitGear},
            {id: 6, type: UnitGear, recipe: {ingredients: [{item_id: 4, count: 2147483648},
                                                          {item_id: 4, count: 2147483648}]}}],
        unit: [{id: 100, obtainable: true, promotion_material: 3, unlock_rarity: 2}],
        spell: [{id: 200, obtainable: true, levels: [{recipe: {ingredients: [{item_id: 9, count: 3000000000}]}},
            {recipe: {ingredients: [{item_id: 9, count: 3000000000}]}}]}]})"));
    Own({});
    EXPECT_EQ(_rules->GetPromotionMaterialRequiredCount(KNIGHT), UINT32_MAX);
    EXPECT_EQ(_rules->GetSpellPromotionMaterialRequiredForMaxCount(SPELL), UINT32_MAX);
    // Twice 2^31 of ore: a sum that wrapped would say that the sword takes none.
    EXPECT_EQ(_rules->GetItemCountInRecipe(SWORD, ORE), UINT32_MAX);
}

TEST_F(InventoryRules, AGearSlotIsEquippedOwnedOrCraftable) {
    using enum UnitGearSlotState;
    // The slot asks for a sword and unit level 2. Six ore make 3 ingots, which with 5 gold make
    // the sword, so it counts as craftable. Below level 2 the same stock gives the states that
    // fail the requirements. A craftable sword doesn't yet count as one that can be equipped. The
    // equipped case is true because the tier's one slot is filled and the unit can move up a tier.
    const std::tuple<std::string, Stock, UnitGearSlotState, bool> cases[] = {
        {"level: 2 gear_slot_equipped: true", {}, Equipped, true},
        {"level: 2 gear_slot_equipped: false", {{SWORD, 1}}, CanEquip, true},
        {"level: 1 gear_slot_equipped: false", {{SWORD, 1}}, CanEquipFailsRequirements, false},
        {"level: 2 gear_slot_equipped: false", {{ORE, 6}, {GOLD, 5}}, CanCraft, false},
        {"level: 1 gear_slot_equipped: false", {{ORE, 6}, {GOLD, 5}}, CanCraftFailsRequirements, false},
        {"level: 2 gear_slot_equipped: false", {}, Unequipped, false}};
    // The record's gear tier 1 is the first entry of the list, whose slot 0 takes the sword.
    const auto* tier = List(_gamedata->GetUnitDefinition(KNIGHT)->GearTiers()).front();
    for (const auto& [fields, stock, state, canEquipOrTierUp] : cases) {
        Own(stock, Knight("gear_tier: 1 " + fields));
        EXPECT_EQ(_rules->GetGearSlotState(_playerDC->GetUnit(KNIGHT), tier, 0), state) << fields;
        EXPECT_EQ(_rules->CanEquipGear(KNIGHT), canEquipOrTierUp) << fields;
    }

    // The last record of the loop still holds: a knight with an empty slot and no stock. Ore
    // counts as useful to the knight without being owned. The second argument names a unit to
    // leave out, so the count drops to 0 for the knight. Gold is in the sword's recipe too, but it
    // is a currency and not gear.
    _rules->UpdateUseableGearIds();
    EXPECT_EQ(_rules->GetCountOfUnitsThatCanUseGear(ORE, 0), 1);
    EXPECT_EQ(_rules->GetCountOfUnitsThatCanUseGear(ORE, KNIGHT), 0);
    EXPECT_FALSE(_rules->AnyUnitCanUseGear(GOLD));
}

TEST_F(InventoryRules, TheCollectionScoreAddsItsFourParts) {
    const auto unit = FromText<Serverproto::Unit>(
        "definition_id: 100 level: 3 rarity: 2 ability_level: [2, 0] gear_tier: 2 gear_slot_equipped: [true, "
        "false, true]");
    // Level 3 adds 1 + 2 + 4 = 7. Rarity 2 adds 10 + 21 = 31, times the knight's 1.5 is 46.5, cut
    // to 46. The ability at level 2 adds 100 + 200, and the one at level 0 nothing. The finished
    // first tier counts six slots of 1000, the current one its two equipped slots of 10000.
    EXPECT_EQ(CollectionScoreUtility::GetUnitScore(*unit, _gamedata->Constants().CollectionScore()),
              7u + 46 + 300 + 6 * 1000 + 2 * 10000);
}

// A record's level, rarity or tier past 32 bits, or past any signed number, has reached every step of the
// table; cut short, it would read as an early step or as none.
TEST_F(InventoryRules, TheCollectionScoreOfStepsPastTheTableCountsThemAll) {
    // The first value turns negative as a signed 32-bit number, the second is 1 when cut to 32
    // bits, and the third is -1 as a signed 64-bit number and becomes 0 when one is added.
    for (const uint64_t far : {uint64_t{1} << 31, (uint64_t{1} << 32) + 1, UINT64_MAX}) {
        const auto unit =
            FromText<Serverproto::Unit>(Format("definition_id: 100 level: {0} rarity: {0} ability_level: "
                                               "[{0}] gear_tier: {0} gear_slot_equipped: "
                                               "[true, true]",
                                               far));
        // A tier past the table has finished both tiers, so each counts six slots, whatever the
        // two equipped flags say.
        EXPECT_EQ(CollectionScoreUtility::GetUnitScore(*unit, _gamedata->Constants().CollectionScore()),
                  7u + 46 + 300 + 6 * 1000 + 6 * 10000)
            << far;
    }
}

TEST_F(InventoryRules, GemPricesDropFractionsButAreNeverFree) {
    // One gold at 0.25 would round down to 0 and is raised to 1, while 99 give 24.75, cut to 24. A
    // shortfall of 150 falls between the two ranges and has no rate, and ore has no gem price; for
    // these 0 means that there is no price, not that the item is free. 800 gold use the second
    // rate, and 3 tonics at 1.5 make 4.5, cut to 4.
    const std::tuple<uint64_t, uint32_t, uint32_t> cases[] = {
        {GOLD, 1, 1}, {GOLD, 99, 24}, {GOLD, 150, 0}, {GOLD, 800, 100}, {TONIC, 3, 4}, {ORE, 3, 0}};
    for (const auto& [itemId, missing, gems] : cases) {
        // The call takes the count needed and the count held, and the price must follow their
        // difference alone, so 10 is added to both.
        EXPECT_EQ(
            GemToCurrencyConversionUtility::CalculateGemPurchaseCost(*_gamedata, itemId, missing + 10, 10),
            gems);
    }
}

// What the unit screens offer, the sandbox takes, and what they hold back it refuses: a unit that unlocks at
// rarity 0 or below takes no shards and is never unlocked, nor is a rarity promoted whose step takes none,
// nor an ability's level bought that has no ingredients.
using UnitRulesAndTheSandbox = PlayerFixture;

TEST_F(UnitRulesAndTheSandbox, TakesJustTheStepsThatTheRulesAllow) {
    const struct {
        const char* What;
        std::string Gamedata;
    } data[] = {
        {"the sample data", ""},
        {"units that unlock at no rarity, below none and past the last, and a step of no shards",
         "{unit: [{id: 1001, unlock_rarity: 0}, {id: 1002, unlock_rarity: -1}, {id: 1003, unlock_rarity: "
         "99}],"
         " unit_promotion_table: [{id: 172, rarity_level_recipe: [{}, {promotion_material_count: 10, "
         "currency_cost: 500}, {currency_cost: 1000}, {promotion_material_count: 25}]}]}"},
    };
    SteppedClock clock;
    Sandbox::Server server(Folders::Data(), TAVIOLO_BUILD_DIR);
    const auto rules = _container->Resolve<InventoryUtility>();
    for (const auto& each : data) {
        // An empty text leaves the data of both sides as it stands. Otherwise both must get the
        // same change, or a difference between the tables would be reported as a disagreement
        // between the rules.
        if (!each.Gamedata.empty()) {
            _gamedata->SetGamedata(SampleGamedataWith(each.Gamedata));
            server.SetGamedata(SampleGamedataFileWith(each.Gamedata));
        }
        // The callback hands a player of the sandbox to the client as a new record, so that the
        // rules judge the same state as the server. The copy gives the client a message of its
        // own, which the action can hold by reference while the sandbox goes on with its player.
        const std::vector<std::string> findings =
            EligibilityDisagreements(server, *rules, [&](const serverproto::Player& player) {
                const auto record = NewMessage<Serverproto::Player>();
                record->CopyFrom(player);
                _dispatch->Dispatch(DPlayerChangeAction{record});
            });
        EXPECT_THAT(findings, IsEmpty()) << each.What;
    }
}

}  // namespace
}  // namespace Taviolo
