/*
 * Feeds small JSON data sets to the gamedata controller and checks what its lookups, derived lists
 * and variants then answer. Load swaps in one set, LoadVariants applies variant ids to a shared
 * set, and tests that start with neither read the data the fixture has already loaded. Logged
 * errors pile up until TakeErrors collects them, so the order of lookups and TakeErrors calls is
 * part of what a test asserts. LoadCounter listens on the dispatcher and tells a completed load
 * from one that was refused or threw.
 */
#include <gmock/gmock.h>
#include <sanitizer/allocator_interface.h>

#include <functional>
#include <tuple>

#include "gamedata/gamedata_actions.h"
#include "gamedata/missing_records.h"
#include "support/gamedata_fixture.h"

namespace Taviolo {
namespace {

using Gamedata::LockableFeature;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

// Keeps the order of the list, so a matcher can assert order as well as membership. Each pointer
// is dereferenced to read its id, so the list must hold no null.
template <class Table>
std::vector<uint64_t> IdsOf(const std::vector<const Table*>& tables) {
    std::vector<uint64_t> ids;
    std::ranges::transform(tables, std::back_inserter(ids), &Table::Id);
    return ids;
}

// Counts announcements from the moment it is registered. Loads made before that, such as the
// fixture's own, leave the count at 0.
class LoadCounter final : public Object, public Handles<DGamedataDomainLoadedAction> {
public:
    void HandleDispatchAction(DGamedataDomainLoadedAction) override { ++Loads; }

    int Loads = 0;
};

class GamedataLookups : public GamedataFixture {
protected:
    // Applies no variants. An exception from SetGamedata passes through to the caller, which the
    // tests that expect a failed load rely on.
    void Load(std::string_view json) { _gamedata->SetGamedata(GamedataFromJson(json)); }

    // The set is parsed once and shared by every call, so applying a variant must not write into
    // it: otherwise a call with {99} after one with {10} could not read the base name again.
    void LoadVariants(std::vector<uint64_t> variantIds) {
        static const Gamedata::StaticGamedata* const data = GamedataFromJson(R"({
            constants: [{friend_list_size: 50, club_max_roster_size: 30, color_ids: [{id: 1, color: {r: 9}}]}],
            stamps: [{stamp_config: [{type: Gold, item_count: 3}, {type: Silver, item_count: 1}]}],
            unit: [{id: 1, obtainable: true}, {id: 2, obtainable: true, name_key: "base"}],
            variant_static: [
                {id: 10, data: {unit: [{id: 3, obtainable: true}, {id: 2, obtainable: true, name_key: "A"}]}},
                {id: 20, data: {unit: [{id: 2, name_key: "B"}]}},
                {id: 30},
                {id: 30, data: {constants: [{friend_list_size: 5, color_ids: [{id: 2, color: {}}]}]}},
                {id: 30, data: {stamps: [{stamp_config: [{type: Gold, item_count: 4}, {type: Bronze, item_count: 7}]}]}}]
        })");
        _gamedata->SetGamedata(data, variantIds);
    }
};

// Precedence follows the list of ids passed in, not the order of the variants in the data: {20,
// 10} gives "A" although 20 stands after 10 there.
TEST_F(GamedataLookups, TheVariantListedLastWins) {
    // Variant 10 names unit 2 "A" and variant 20 names it "B". In {10, 20, 10} the repeated id
    // counts at its last place, giving "A". Id 99 matches no variant, which is no error and leaves
    // the base row.
    const std::pair<std::vector<uint64_t>, std::string_view> cases[] = {
        {{10}, "A"}, {{10, 20}, "B"}, {{20, 10}, "A"}, {{10, 20, 10}, "A"}, {{99}, "base"}};
    for (const auto& [variantIds, name] : cases) {
        LoadVariants(variantIds);
        EXPECT_EQ(Str(_gamedata->GetUnitDefinition(2)->NameKey()), name);
    }
}

TEST_F(GamedataLookups, VariantsReachTheDerivedListsAndLeaveWithTheNextLoad) {
    // Bound once and read again after each load. The controller must refill the same list object,
    // since callers may hold on to the reference.
    const auto& obtainable = _gamedata->GetObtainableUnitDefinitions();
    LoadVariants({10});
    EXPECT_THAT(IdsOf(obtainable), ElementsAre(1, 2, 3));
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 50u);

    LoadVariants({20});
    // A variant's unit row replaces the base row whole. Variant 20's row for unit 2 does not set
    // obtainable, so unit 2 drops out, and unit 3 came with variant 10, which is no longer
    // applied.
    EXPECT_THAT(IdsOf(obtainable), ElementsAre(1));
    EXPECT_EQ(_gamedata->GetUnitDefinition(3, false), nullptr);
}

// Three entries of the data share id 30. The one without data is passed over, and the other two
// both apply, one bringing constants and the other stamps.
TEST_F(GamedataLookups, AVariantReplacesConstantsWholeButMergesStampCounts) {
    LoadVariants({30});
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 5u);
    // The variant's constants do not set this field, so it reads 0 and not the base's 30. Color 1
    // disappears for the same reason.
    EXPECT_EQ(_gamedata->Constants().ClubMaxRosterSize(), 0u);
    EXPECT_EQ(_gamedata->GetColorId(1), nullptr);
    EXPECT_NE(_gamedata->GetColorId(2), nullptr);
    // Stamp counts merge by type: Gold takes the variant's 4 in place of 3, not the sum 7, and
    // Silver keeps the base's 1.
    EXPECT_EQ(_gamedata->GetStampCountForType(Gamedata::StampType::Gold), 4u);
    EXPECT_EQ(_gamedata->GetStampCountForType(Gamedata::StampType::Silver), 1u);

    LoadVariants({});
    // Bronze exists in variant 30 alone, so a count of 0 shows that the merge did not outlast the
    // load it was made for.
    EXPECT_EQ(_gamedata->GetStampCountForType(Gamedata::StampType::Bronze), 0u);
}

TEST_F(GamedataLookups, OnlyACompleteLoadIsAnnounced) {
    const Ref<LoadCounter> counter = New<LoadCounter>();
    _dispatch->Register(counter.Get());

    // Null data is logged and otherwise ignored: the fixture's data stays in use and nothing is
    // announced.
    _gamedata->SetGamedata(nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Gamedata was null!")));
    EXPECT_TRUE(_gamedata->IsUnitObtainable(Sample::BRINDLE));
    // Data without a constants row throws, while a single empty constants row, as below, is enough
    // for a load to complete.
    EXPECT_THROW(Load("{unit: [{id: 1}]}"), NullReferenceError);
    EXPECT_EQ(counter->Loads, 0);

    Load("{constants: [{}]}");
    EXPECT_EQ(counter->Loads, 1);
}

// A failed load must look as if it had never begun, both to new lookups and to callers who kept a
// reference from before it.
TEST_F(GamedataLookups, DataThatCannotBeAppliedLeavesThePreviousLoadWhole) {
    const auto& obtainable = _gamedata->GetObtainableUnitDefinitions();
    LoadVariants({10});
    const Ref<LoadCounter> counter = New<LoadCounter>();
    _dispatch->Register(counter.Get());

    // The rebuild fails part way, after it has emptied the constants and before it reaches the units.
    EXPECT_THROW(Load("{unit: [{id: 4, obtainable: true}], stamps: [{stamp_config: [{type: Gold}]}]}"),
                 NullReferenceError);
    EXPECT_EQ(counter->Loads, 0);
    EXPECT_EQ(_gamedata->Constants().FriendListSize(), 50u);
    EXPECT_NE(_gamedata->GetColorId(1), nullptr);
    EXPECT_EQ(_gamedata->GetStampCountForType(Gamedata::StampType::Gold), 3u);
    EXPECT_EQ(_gamedata->GetUnitDefinition(4, false), nullptr);
    // "A" is variant 10's name for the unit, so what is restored is the previous load with its
    // variants, not its base data alone.
    EXPECT_EQ(Str(_gamedata->GetUnitDefinition(2)->NameKey()), "A");
    // Checked through the reference taken before the failure and through a fresh one: restoring
    // the contents into a different list object would pass the second check and fail the first.
    EXPECT_THAT(IdsOf(obtainable), ElementsAre(1, 2, 3));
    EXPECT_THAT(IdsOf(_gamedata->GetObtainableUnitDefinitions()), ElementsAre(1, 2, 3));

    // The failure leaves nothing behind that blocks a later load, and the old reference follows
    // that load too.
    Load("{constants: [{}], unit: [{id: 4, obtainable: true}]}");
    EXPECT_EQ(counter->Loads, 1);
    EXPECT_THAT(IdsOf(obtainable), ElementsAre(4));
}

TEST_F(GamedataLookups, AMissIsLoggedOncePerTableAndIdUnlessAskedNotTo) {
    // Passing false keeps a miss silent and does not mark the id as reported, so the first
    // ordinary lookup of 42 below is still logged.
    EXPECT_EQ(_gamedata->GetUnitDefinition(42, false), nullptr);
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // Three misses of the same id leave one error. Id 43, and an id in another table, are
    // remembered separately and get their own.
    for (int lookup = 0; lookup < 3; ++lookup) {
        EXPECT_EQ(_gamedata->GetUnitDefinition(42), nullptr);
    }
    EXPECT_EQ(_gamedata->GetUnitDefinition(43), nullptr);
    EXPECT_EQ(_gamedata->GetInventoryItem(424242), nullptr);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(EndsWith("Could not find Gamedata.Unit with ContentId: 42"),
                            EndsWith("Could not find Gamedata.Unit with ContentId: 43"),
                            EndsWith("Could not find Gamedata.InventoryItem with ContentId: 424242")));

    // A new load may lack it anew.
    Load("{constants: [{}]}");
    EXPECT_EQ(_gamedata->GetUnitDefinition(42), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Could not find Gamedata.Unit with ContentId: 42")));
}

TEST_F(GamedataLookups, TablesThatScreensNeedAreNamedOnceWhenMissing) {
    // The promotion table's reference, 7, matches no row, so its error names that id. The other
    // tables are missing without a reference to quote, and their errors name the table alone.
    Load("{constants: [{unit_promotion_table_ref: 7}]}");
    const std::pair<std::function<bool()>, std::string_view> cases[] = {
        {[&] { return _gamedata->GetUnitPromotionTable() == nullptr; },
         "Could not find Gamedata.UnitPromotionTable with ContentId: 7"},
        {[&] { return _gamedata->GetUnitTrainingTable() == nullptr; },
         "Could not find Gamedata.UnitTrainingTable"},
        {[&] { return _gamedata->GetVipPerks() == nullptr; }, "Could not find Gamedata.VipPerks"},
        {[&] { return _gamedata->GetRaidConstants() == nullptr; }, "Could not find Gamedata.RaidConstants"},
        {[&] { return ReportIfMissing(_gamedata->Constants().TutorialBattle()) == nullptr; },
         "Could not find Gamedata.TutorialBattle"},
    };
    for (const auto& [lookUp, error] : cases) {
        SCOPED_TRACE(error);
        // Looked up twice before the errors are taken: both calls must return null, and the second
        // must add no error.
        EXPECT_TRUE(lookUp());
        EXPECT_TRUE(lookUp());
        EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith(error)));
    }
}

// Ids of the energies that map none of them: each energy has no rules, as one whose row is missing.
TEST_F(GamedataLookups, AnEnergyThatTheIdsDoNotMapHasNoRules) {
    // The row with id 150 is present, but without a mapping no energy can reach it.
    Load("{constants: [{energy_ids: {}}], energy_constants: [{id: 150}]}");

    EXPECT_EQ(_gamedata->GetPveEnergyConstants(), nullptr);
    EXPECT_EQ(_gamedata->GetGrandCampaignEnergyConstants(), nullptr);
    EXPECT_EQ(_gamedata->GetExpeditionEnergyConstants(), nullptr);
    // Three energies were asked for, yet what is missing is the one mapping they share, so it is
    // named once.
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Could not find Gamedata.EnergyIdMapping")));

    Load("{constants: [{energy_ids: {pve: {energy_constants: 150}}}], energy_constants: [{id: 150}]}");
    EXPECT_EQ(OrEmpty(_gamedata->GetPveEnergyConstants()).Id(), 150u);
}

#if __has_feature(address_sanitizer)
// Compares a count of heap allocations before and after two lookups, one that finds its row and
// one that misses.
TEST_F(GamedataLookups, ALookupAllocatesNothing) {
    // Static, because the hooks are plain function pointers and their lambdas can capture nothing.
    // Thread-local, so that allocations on other threads do not disturb the count.
    static thread_local int s_allocations = 0;
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++s_allocations; },
                                              [](const volatile void*) {});

    const int before = s_allocations;
    // Results go into locals and are asserted at the end, because the assertions themselves may
    // allocate.
    const bool isFound = _gamedata->GetUnitRole(_gamedata->GetUnitDefinition(Sample::BRINDLE)) != nullptr;
    const bool isMissed = _gamedata->GetInventoryItem(999'999, false) == nullptr;
    const int afterLookups = s_allocations;
    // The control: copying a list has to allocate, so the counter must move here. Without it,
    // hooks that never fire would let the test pass.
    const auto copied = _gamedata->GetSortedPvpRanks(true);

    EXPECT_GT(s_allocations, afterLookups);
    EXPECT_EQ(afterLookups, before);
    EXPECT_TRUE(isFound && isMissed);
}
#endif

TEST_F(GamedataLookups, AHiddenUnitIsNotListedButKeepsItsShards) {
    // Looked up before the data changes, so that the failed lookup at the end is known to come
    // from the change.
    EXPECT_EQ(_gamedata->TryGetUnitSkinFromItemId(Sample::BRINDLE_WINTER_SKIN)->UnitDef->Id(),
              Sample::BRINDLE);
    const int count = _gamedata->GetObtainableUnitCount();

    _gamedata->SetGamedata(
        SampleGamedataWith("{unit: [{id: 1001, is_hidden: true}, {id: 1002, obtainable: false}]}"));

    // Two fewer: one unit is now hidden and the other is not obtainable, and either is enough to
    // keep a unit off the list.
    EXPECT_EQ(_gamedata->GetObtainableUnitCount(), count - 2);
    // The random list must hold the same units as the ordered one, none lost or repeated, whatever
    // order it comes in.
    EXPECT_THAT(_gamedata->GetObtainableUnitDefinitionsRandomly(),
                testing::UnorderedElementsAreArray(_gamedata->GetObtainableUnitDefinitions()));
    // Leaving the list does not make the unit unobtainable: the lookup by id still says yes, and
    // its shards still lead to it, while its skin item no longer does.
    EXPECT_TRUE(_gamedata->IsUnitObtainable(Sample::BRINDLE));
    EXPECT_EQ(_gamedata->TryGetUnitDefIdFromPromotionMaterial(Sample::ShardsOf(Sample::BRINDLE)),
              Sample::BRINDLE);
    EXPECT_FALSE(_gamedata->TryGetUnitSkinFromItemId(Sample::BRINDLE_WINTER_SKIN));
}

// The order that matters is that of the unit's own category list. Role 11 stands before 10 there,
// so 11 is the role although the category table lists 10 first.
TEST_F(GamedataLookups, TheFirstCategoryOfATypeCounts) {
    Load(R"({constants: [{}], unit: [{id: 1, categories: [14, 11, 10, 12, 13]}], unit_category: [
        {id: 10, type: Role}, {id: 11, type: Role}, {id: 12, type: Affinity}, {id: 13, type: Primary}, {id: 14, type: Primary}]})");
    const Gamedata::Unit* unit = _gamedata->GetUnitDefinition(1);

    EXPECT_EQ(_gamedata->GetUnitRole(unit)->Id(), 11u);
    EXPECT_EQ(_gamedata->GetUnitAffinityCategoryId(1), 12u);
    EXPECT_EQ(_gamedata->GetUnitOriginCategory(unit), nullptr);
    // Primary categories are the exception: each one is returned, in the unit's order, so 14 comes
    // before 13.
    EXPECT_THAT(IdsOf(_gamedata->GetUnitPrimaryCategories(unit)), ElementsAre(14, 13));

    Serverproto::BattleLib_Bootstrap::Unit battleUnit;
    battleUnit.add_category_ids(99);
    battleUnit.add_category_ids(10);
    // Id 99 has no category row. It is logged and skipped, and the search goes on to 10.
    EXPECT_EQ(_gamedata->GetUnitRole(battleUnit.category_ids())->Id(), 10u);
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("ContentId: 99")));
}

TEST_F(GamedataLookups, ItemsAreSortedIntoListsAndMaterials) {
    Load(R"({constants: [{}],
        spell: [{id: 8, levels: [{}, {recipe: {ingredients: [{item_id: 1}, {item_id: 2}]}}]}],
        inventory_item: [{id: 1}, {id: 2, type: SpellMaterial}, {id: 3, type: LimitedPin}, {id: 4, type: SeasonalPassportPin},
                         {id: 5, type: Emote}, {id: 6, type: Emote, sub_data_type: EmoteSubData, sub_data: {}}]})");

    // Taken before any lookup, so the error comes from the load itself, which checks each emote's
    // sub data while it builds the lists.
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Expected EmoteSubData for Emote [5]")));
    // Of the recipe's two ingredients, item 2 has the SpellMaterial type and is chosen over item
    // 1, which is listed first. The same link is then read backwards, from item to spell.
    EXPECT_EQ(_gamedata->GetSpellMaterialId(8), 2u);
    EXPECT_EQ(_gamedata->TryGetSpellDefIdFromPromotionMaterial(2), 8u);
    EXPECT_THAT(IdsOf(_gamedata->GetLimitedPins()), ElementsAre(3));
    EXPECT_THAT(IdsOf(_gamedata->GetSeasonalPassportPins()), ElementsAre(4));
    // Emote 5, which lacks sub data, is kept off the list but can still be found by its id. Item 1
    // exists but is no emote, so TryGetEmote gives null.
    EXPECT_THAT(IdsOf(_gamedata->GetEmotes()), ElementsAre(6));
    EXPECT_NE(_gamedata->TryGetEmote(5), nullptr);
    EXPECT_EQ(_gamedata->TryGetEmote(1), nullptr);
}

TEST_F(GamedataLookups, ItemOrderAndCaps) {
    Load(
        R"({constants: [{item_sort_order: [{item_type: Energy}, {item_id: 1, item_type: Energy}, {item_type: Energy}],
                item_caps: [{item: 1, cap: 9}, {item: 1, cap: 8}, {item: 3, cap: 7}],
                currency_ids: {club_currencies: [{item_id: 2, max_club_total: 500}, {item_id: 3, max_club_total: 600}]}}],
        inventory_item: [{id: 1, type: Energy}, {id: 2, type: Energy}, {id: 3, is_club_inventory_exclusive: true}]})");

    // Counting entries from 0, item 1 takes the place of the entry that names it, 1, over the
    // earlier entry for its type. Item 2 takes 2, the last entry for its type. Item 3 matches none
    // and sorts behind all three.
    EXPECT_EQ(_gamedata->GetInventoryItemSortOrder(1), 1);
    EXPECT_EQ(_gamedata->GetInventoryItemSortOrder(2), 2);
    EXPECT_EQ(_gamedata->GetInventoryItemSortOrder(3), 3);

    // The first of two caps for the same item wins, 9 over 8. Item 2 has no cap of its own and
    // gets its club total, 500.
    EXPECT_EQ(_gamedata->GetItemCap(1), 9u);
    EXPECT_EQ(_gamedata->GetItemCap(2), 500u);
    EXPECT_EQ(_gamedata->GetItemCap(4), GamedataDomainController::NO_LIMIT);
    // Given the item and not just its id, the club total depends on the item's flag: item 2 is not
    // exclusive to the club inventory and has no limit, while item 3 is, and gets 600 rather than
    // its ordinary cap of 7.
    EXPECT_EQ(_gamedata->GetItemCap(_gamedata->GetInventoryItem(2)), GamedataDomainController::NO_LIMIT);
    EXPECT_EQ(_gamedata->GetItemCap(_gamedata->GetInventoryItem(3)), 600u);
}

// Training reference 6 finds its row, which wins over the embedded table 1. Promotion reference 7
// finds none, so the embedded table 2 is used.
TEST_F(GamedataLookups, ReferencesFallBackToTheConstantsOwnTables) {
    Load(R"({lockable_features: [{id: 5}], unit_training_table: [{id: 6}], constants: [{
        lockable_features_ref: 5, unit_training_table_ref: 6, unit_promotion_table_ref: 7,
        unit_training_table: {id: 1}, unit_promotion_table: {id: 2},
        lockable_features_legacy: [{locked_short_description_key: "NONE"},
            {feature: Koth, locked_short_description_key: "FIRST"}, {feature: Koth}]}]})");

    EXPECT_EQ(_gamedata->GetUnitTrainingTable()->Id(), 6u);
    EXPECT_EQ(_gamedata->GetUnitPromotionTable()->Id(), 2u);
    // The referenced table 5 holds no features, so the legacy list answers, and the first of its
    // two Koth entries counts.
    EXPECT_EQ(_gamedata->GetLockableFeatureShortDescriptionKey(LockableFeature::Koth), "FIRST");
    // INVALID gives an empty text, not the "NONE" of the entry that names no feature.
    EXPECT_EQ(_gamedata->GetLockableFeatureShortDescriptionKey(LockableFeature::INVALID), "");
    EXPECT_EQ(_gamedata->GetLockableFeatureEntry(LockableFeature::Pvp), nullptr);
}

TEST_F(GamedataLookups, CampaignNavigation) {
    Load(R"({constants: [{}], campaign: [{id: 7, analytics_name: "main", maps: [
        {reward_player_activity_id: 70, nodes: [{battles: [{ruleset: StandardPve}]}, {}, {battles: [{}, {ruleset: Tower}]}]},
        {nodes: [{}, {}]}]}]})");

    // Addresses read campaign, map, node, battle. A step keeps the battle index, moves from a
    // map's last node to the first of the next map, and stays put at the campaign's last node or
    // when the map index is negative.
    const std::pair<DCampaignAddress, DCampaignAddress> steps[] = {{{7, 0, 1, 4}, {7, 0, 2, 4}},
                                                                   {{7, 0, 2}, {7, 1, 0}},
                                                                   {{7, 1, 1}, {7, 1, 1}},
                                                                   {{7, -1, 0}, {7, -1, 0}}};
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(_gamedata->GetNextNode(from), to) << from.ToString();
    }
    // One past the end in turn for map, node and battle, then a negative battle: each gives null
    // rather than reading outside the lists.
    for (const DCampaignAddress& nowhere : {DCampaignAddress{7, 2}, {7, 0, 3}, {7, 0, 2, 2}, {7, 0, 0, -1}}) {
        EXPECT_EQ(_gamedata->GetCampaignBattleNode(nowhere.ToProto()), nullptr) << nowhere.ToString();
    }
    EXPECT_EQ(_gamedata->GetGameMode({7, 0, 0, 0}), Gamedata::GameMode::GAME_MODE_CAMPAIGN);
    EXPECT_EQ(_gamedata->GetGameMode({7, 0, 2, 1}), Gamedata::GameMode::GAME_MODE_INVALID);
    // The map's reward belongs to its last node, so node 2 of 0 to 2 yields 70 and node 1 yields
    // 0.
    EXPECT_EQ(_gamedata->GetCampaignNodeRewardPlayerActivityId({7, 0, 2}), 70u);
    EXPECT_EQ(_gamedata->GetCampaignNodeRewardPlayerActivityId({7, 0, 1}), 0u);
    // The campaign holds three battles, one in the first node and two in the third, at three stars
    // each: 3 * 3 = 9. Nodes without battles add nothing.
    EXPECT_EQ(_gamedata->GetTotalCampaignStars(7), 9);
    EXPECT_EQ(_gamedata->GetPlayerPrefsKey(_gamedata->GetCampaign(7)), "LAST_MAIN_BATTLE_ID");
    // A null campaign is accepted and counts as one with an empty name, hence the two underscores.
    EXPECT_EQ(_gamedata->GetPlayerPrefsKey(nullptr), "LAST__BATTLE_ID");
}

TEST_F(GamedataLookups, LaddersAndSeasonsAreSorted) {
    Load(R"({constants: [{}],
        pvp_rank: [{id: 2, min_score: 500}, {id: 1}, {id: 3, min_score: 1500}],
        koth_rank: [{id: 3, koth_rank_min: 6}, {id: 1, koth_rank_min: 1}, {id: 2, koth_rank_min: 2}],
        passport_season: [{id: 1, begin_timestamp: 100}, {id: 3, begin_timestamp: 300}, {id: 2, begin_timestamp: 200}]})");

    // The rows are given out of order on purpose. The flag asks for ascending order, and seasons
    // come with the latest start first.
    EXPECT_THAT(IdsOf(_gamedata->GetSortedPvpRanks(false)), ElementsAre(3, 2, 1));
    EXPECT_THAT(IdsOf(_gamedata->GetSortedKothRanks(true)), ElementsAre(1, 2, 3));
    EXPECT_THAT(IdsOf(_gamedata->GetPassportSeasons()), ElementsAre(3, 2, 1));
    // A rank begins at its minimum score: 499 is still rank 1, whose unset minimum is 0, and 500
    // is already rank 2.
    EXPECT_EQ(_gamedata->GetPvpRankFromScore(499)->Id(), 1u);
    EXPECT_EQ(_gamedata->GetPvpRankFromScore(500)->Id(), 2u);
    EXPECT_EQ(_gamedata->GetKothReward(5)->Id(), 2u);
    // Cut down to 32 bits, this rank would become 0 and earn nothing. A real 0 lies below the
    // lowest minimum, 1, and gives null.
    EXPECT_EQ(_gamedata->GetKothReward(uint64_t{1} << 32)->Id(), 3u);
    EXPECT_EQ(_gamedata->GetKothReward(0), nullptr);
}

TEST_F(GamedataLookups, StampsShowUnlessKilledOrAgeGated) {
    struct Case {
        std::string_view stamps;
        bool doesAadcApply;
        bool isShown;
    };
    // The text is what goes inside the list: "" means no stamps row at all, which hides the
    // feature, while "{}" is a row with defaults, which shows it.
    for (const Case& each : {Case{"", false, false},
                             {"{}", true, true},
                             {"{kill_switch: true}", false, false},
                             {"{is_feature_age_gated: true}", false, true},
                             {"{is_feature_age_gated: true}", true, false}}) {
        Load(fmt::format("{{constants: [{{}}], stamps: [{}]}}", each.stamps));
        // Set after the load, so the age gate has to be evaluated when the question is asked and
        // not stored while loading.
        _aadcStatus->Applies = each.doesAadcApply;
        EXPECT_EQ(_gamedata->IsShowStampsFeature(), each.isShown) << each.stamps;
    }
}

TEST_F(GamedataLookups, TheFirstRunningOfferWallSpecialCounts) {
    Load(R"({constants: [{offer_wall_specials: [
        {special_text_key: "OVER", end_timestamp_s: 2000},
        {special_text_key: "COMING", start_timestamp_s: 9000000000, end_timestamp_s: 9000000001},
        {special_text_key: "RUNNING", end_timestamp_s: 9000000000}, {end_timestamp_s: 9000000000}]}]})");

    // The first special has ended and the second has not begun. The third sets no start and counts
    // as started; the fourth is running too but comes later. The far timestamps do not fit in 32
    // bits.
    EXPECT_EQ(Str(_gamedata->GetOfferWallSpecial()->SpecialTextKey()), "RUNNING");
}

TEST_F(GamedataLookups, DisplayValuesAtTheirThresholds) {
    Load(
        R"({constants: [{gear_tier_colors: [{r: 255}, {g: 255}], unit_health_high: 0.6, unit_health_medium: 0.3,
        unit_health_color_high: {g: 255}, unit_health_color_medium: {b: 255}, unit_health_color_low: {r: 255, a: 0.5},
        pip_info: {pc_health_thresholds: [1000, 3000], npc_health_thresholds: [-1, 9000]}}]})");

    // A unit's tier is 64 bits: one past 32 bits, or past any signed number, is past the list, not near its
    // top.
    const std::tuple<int64_t, uint64_t, Color> tiers[] = {
        {-1, 0, Color{1, 0, 0, 0}},
        {0, 1, Color{1, 0, 0, 0}},
        {2, 2, Color{0, 1, 0, 0}},
        {9, (uint64_t{1} << 32) + 1, Color{0, 1, 0, 0}},
        {INT64_MAX, UINT64_MAX, Color{0, 1, 0, 0}},
    };
    // Tiers count from 1 and are clamped to the two colours: -1, 0 and 1 give the first, 2 and
    // above the second. Narrowed to 32 bits, the fourth row's unsigned tier would become 1 and
    // give the wrong one.
    for (const auto& [signedTier, unsignedTier, color] : tiers) {
        EXPECT_EQ(_gamedata->GetGearTierColor(signedTier), color) << signedTier;
        EXPECT_EQ(_gamedata->GetGearTierColor(unsignedTier), color) << unsignedTier;
    }
    // A threshold belongs to the band above it: exactly 0.6 is high and exactly 0.3 is medium.
    // Red, green and blue are scaled from 255 to 1, while alpha is taken as it stands.
    EXPECT_EQ(_gamedata->GetHealthBarColor(0.6f).g, 1.0f);
    EXPECT_EQ(_gamedata->GetHealthBarColor(0.3f).b, 1.0f);
    EXPECT_EQ(_gamedata->GetHealthBarColor(0.29f), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // A mark counts once health exceeds it, so 1000 does not pass the mark at 1000, and 3001
    // passes both 1000 and 3000. Self and Ally use the pc marks, Enemy the npc ones, where 3001
    // passes -1 but not 9000.
    EXPECT_EQ(_gamedata->GetNumOfPipsHealthBar(1000, BattleUnitOwnership::Self), 0u);
    EXPECT_EQ(_gamedata->GetNumOfPipsHealthBar(3001, BattleUnitOwnership::Ally), 2u);
    EXPECT_EQ(_gamedata->GetNumOfPipsHealthBar(3001, BattleUnitOwnership::Enemy), 1u);
}

TEST_F(GamedataLookups, HealthBarsWithoutTheirColoursOrMarksAreDrawnWhiteAndBare) {
    Load(
        R"({constants: [{unit_health_high: 0.6, unit_health_medium: 0.3, unit_health_color_medium: {b: 255}}]})");

    EXPECT_EQ(_gamedata->GetHealthBarColor(0.9f), Color::White());
    EXPECT_EQ(_gamedata->GetHealthBarColor(0.4f), (Color{0, 0, 1, 0}));
    EXPECT_EQ(_gamedata->GetHealthBarColor(0.1f), Color::White());
    EXPECT_EQ(_gamedata->GetNumOfPipsHealthBar(5000, BattleUnitOwnership::Enemy), 0u);
    // The errors follow the order of the lookups above, and the medium colour, which exists,
    // causes none.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("UnitHealthColorHigh"), HasSubstr("UnitHealthColorLow"),
                                          HasSubstr("PipInfo")));
}

}  // namespace
}  // namespace Taviolo
